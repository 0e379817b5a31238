/*
 * Lays out the page, ties its text field and checkbox to the settings through the binder, and
 * leaves starting a chat to ChatRequests. The button's handler passes no nick along.
 */
#include "irc/ui/privatechatpage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "base/ui/startrow.h"
#include "irc/chatrequests.h"

void buildprivatechatpage(QWidget* page, Settings& s, ChatRequests& requests, SettingsBinder& binder) {
  auto* layout = new QVBoxLayout(page);
  const auto [Edit18, Button13] = startrow(page, layout, "Start a Private Chat with", "Edit18", "Button13");
  auto* CheckBox11 = new QCheckBox("Ignore All Requests for Private Chat", page);
  CheckBox11->setObjectName("CheckBox11");
  layout->addWidget(CheckBox11);
  layout->addStretch();
  binder.edit(Edit18, &s.privatechat.Edit18);
  binder.check(CheckBox11, &s.privatechat.CheckBox11);
  // The page is the connection's context, so the connection ends with it. The lambda keeps a
  // reference, so requests must live at least as long as the page.
  QObject::connect(Button13, &QPushButton::clicked, page,
                   [&requests] { requests.Button13Click(); });
}
