#include "dcc/ui/dccpages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/client.h"
#include "app/ui/settingsbinder.h"
#include "app/ui/startrow.h"
#include "dcc/dccchat.h"

namespace {

// A group of radio buttons, each bound to its value.
QGroupBox* radiogroup(QWidget* parent, const QString& title, SettingsBinder& binder,
                      std::initializer_list<std::tuple<const char*, const char*, bool*>> buttons) {
  auto* group = new QGroupBox(title, parent);
  auto* rows = new QVBoxLayout(group);
  for (const auto& [name, caption, value] : buttons) {
    auto* b = new QRadioButton(caption, group);
    b->setObjectName(name);
    rows->addWidget(b);
    binder.check(b, value);
  }
  return group;
}

}  // namespace

void builddccchatpage(QWidget* page, Client& client, SettingsBinder& binder) {
  Settings& s = client.settings();
  auto* layout = new QVBoxLayout(page);
  const auto [Edit19, Button14] = startrow(page, layout, "Start a DCC Chat with", "Edit19", "Button14");
  layout->addWidget(radiogroup(page, "When a User Requests a DCC Chat", binder,
                               {{"RadioButton8", "Prompt", &s.dcc.RadioButton8},
                                {"RadioButton7", "Ignore it", &s.dcc.RadioButton7},
                                {"RadioButton6", "Accept without Prompt", &s.dcc.RadioButton6}}));
  layout->addStretch();
  binder.edit(Edit19, &s.dcc.Edit19);
  QObject::connect(Button14, &QPushButton::clicked, page,
                   [&client, &s] { client.dccchats().Button14Click(s.dcc.Edit19); });
}

void buildfilepage(QWidget* page, Client& client, SettingsBinder& binder) {
  Settings& s = client.settings();
  auto* PageControl1 = new QTabWidget(page);
  PageControl1->setObjectName("PageControl1");
  (new QVBoxLayout(page))->addWidget(PageControl1);
  auto* TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, "Receiving");
  auto* layout = new QVBoxLayout(TabSheet1);
  layout->addWidget(radiogroup(TabSheet1, "On an Inbound File:", binder,
                               {{"RadioButton5", "Get File without Prompt", &s.dcc.RadioButton5},
                                {"RadioButton3", "Prompt", &s.dcc.RadioButton3},
                                {"RadioButton4", "Ignore It", &s.dcc.RadioButton4}}));
  auto* filterlist = new QPlainTextEdit(TabSheet1);
  filterlist->setObjectName("filterlist");
  filterlist->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(filterlist, 1);
  binder.memo(filterlist, &s.receiving.filterlist);
}
