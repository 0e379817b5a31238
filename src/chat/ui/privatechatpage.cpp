/*
 * Lays out the page's two rows and ties the nick field and the checkbox to the client's settings
 * through the binder, while the button calls the client's chat requests directly.
 */
#include "chat/ui/privatechatpage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/client.h"
#include "app/ui/settingsbinder.h"
#include "irc/chatrequests.h"

void buildprivatechatpage(QWidget* page, Client& client, SettingsBinder& binder) {
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Start a Private Chat with", page));
  auto* Edit18 = new QLineEdit(page);
  Edit18->setObjectName("Edit18");
  row->addWidget(Edit18);
  auto* Button13 = new QPushButton("Do", page);
  Button13->setObjectName("Button13");
  // Otherwise Enter in a dialog could press this button.
  Button13->setAutoDefault(false);
  row->addWidget(Button13);
  row->addStretch();
  layout->addLayout(row);
  auto* CheckBox11 = new QCheckBox("Ignore All Requests for Private Chat", page);
  CheckBox11->setObjectName("CheckBox11");
  layout->addWidget(CheckBox11);
  layout->addStretch();
  Settings& s = client.settings();
  binder.edit(Edit18, &s.privatechat.Edit18);
  binder.check(CheckBox11, &s.privatechat.CheckBox11);
  // The click captures the client by reference, so the client must outlive the page; with the page
  // as context the connection ends when the page goes.
  QObject::connect(Button13, &QPushButton::clicked, page,
                   [&client] { client.chatrequests().Button13Click(); });
}
