#include "app/ui/youpage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/settings.h"
#include "app/ui/settingsbinder.h"
#include "irc/ownnicks.h"
#include "irc/ui/nickpage.h"

namespace {

QLineEdit* lineedit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

}  // namespace

YouPage::YouPage(Settings& s, OwnNicks& nicks, SettingsBinder& binder, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  auto* nametext = lineedit(this, "nametext");
  auto* emailtext = lineedit(this, "emailtext");
  auto* identdtext = lineedit(this, "identdtext");
  auto* Edit2 = lineedit(this, "Edit2");
  auto* CheckBox6 = new QCheckBox("Sent to Channels When you QUIT", this);
  CheckBox6->setObjectName("CheckBox6");
  auto* CheckBox10 = new QCheckBox("Invisible", this);
  CheckBox10->setObjectName("CheckBox10");
  auto* Edit7 = lineedit(this, "Edit7");
  auto* CheckBox2 = new QCheckBox("When leaving a Channel, Private or DCC Chat", this);
  CheckBox2->setObjectName("CheckBox2");
  form->addRow("Name", nametext);
  form->addRow("E-Mail", emailtext);
  form->addRow("Identd", identdtext);
  form->addRow("Quit Message", Edit2);
  form->addRow(QString(), CheckBox6);
  form->addRow("Leave Message", Edit7);
  form->addRow(QString(), CheckBox2);
  form->addRow(QString(), CheckBox10);

  binder.edit(nametext, &s.you.nametext, 30);
  binder.edit(emailtext, &s.you.emailtext, 200);
  binder.edit(identdtext, &s.you.identdtext, 20);
  binder.edit(Edit2, &s.you.Edit2, 200);
  binder.check(CheckBox6, &s.you.CheckBox6);
  binder.edit(Edit7, &s.you.Edit7, 200);
  binder.check(CheckBox2, &s.you.CheckBox2);
  binder.check(CheckBox10, &s.you.CheckBox10, [&nicks] { nicks.CheckBox10Click(); });

  layout->addWidget(new NickPage(nicks, this), 1);
}
