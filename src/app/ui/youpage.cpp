/*
 * Builds a settings page in its constructor and leaves the traffic between controls and values to
 * the binder. The controls are created and laid out first, then each is bound to its field in the
 * client's settings. Two check boxes also run an action when the user changes them. The page keeps
 * no members of its own, as the widgets belong to it through Qt's parent links.
 */
#include "app/ui/youpage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/client.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "base/ui/settingsbinder.h"
#include "irc/away.h"
#include "irc/ownnicks.h"
#include "irc/ui/nickpage.h"

namespace {

// The object name lets a control be found from outside the page, since no pointer to it is kept.
QLineEdit* lineedit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  return c;
}

}  // namespace

// The binder is handed pointers into the client's settings and callbacks that hold references to
// the client and its nicks, so these must stay alive as long as the controls can change. The
// constructor itself copies no stored value into a control; that is left to the binder's load().
YouPage::YouPage(Client& client, SettingsBinder& binder, QWidget* parent) : QWidget(parent) {
  Settings& s = client.settings();
  OwnNicks& nicks = client.ownnicks();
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
  // The empty label puts the box in the field column, under the text it belongs to.
  form->addRow(QString(), CheckBox6);
  form->addRow("Leave Message", Edit7);
  form->addRow(QString(), CheckBox2);
  form->addRow(QString(), CheckBox10);
  auto* Edit14 = lineedit(this, "Edit14");
  auto* CheckBox8 =
      check(this, "CheckBox8",
            "You are AWAY - Users will be given the message below when they attempt to Private Msg. you .");
  // The caption is wider than the page at the design size: it is cut there rather than widen the
  // settings, which would squeeze the picker whenever the settings show.
  CheckBox8->setSizePolicy(QSizePolicy::Ignored, CheckBox8->sizePolicy().verticalPolicy());
  form->addRow("Away Message", Edit14);
  form->addRow(QString(), CheckBox8);
  // The answers to the CTCP requests.
  auto* Edit11 = lineedit(this, "Edit11");
  auto* CheckBox4 = check(this, "CheckBox4", "VERSION");
  auto* Edit12 = lineedit(this, "Edit12");
  auto* CheckBox5 = check(this, "CheckBox5", "TIME");
  auto* Edit15 = lineedit(this, "Edit15");
  auto* CheckBox9 = check(this, "CheckBox9", "PING");
  // Here the check box itself takes the label's place, so each answer's switch stands beside its
  // text.
  form->addRow(CheckBox4, Edit11);
  form->addRow(CheckBox5, Edit12);
  form->addRow(CheckBox9, Edit15);

  // The last argument is the typing limit in characters: 30 for the name, 20 for the ident and 200
  // for the other texts.
  binder.edit(nametext, &s.you.nametext, 30);
  binder.edit(emailtext, &s.you.emailtext, 200);
  binder.edit(identdtext, &s.you.identdtext, 20);
  binder.edit(Edit2, &s.you.Edit2, 200);
  binder.check(CheckBox6, &s.you.CheckBox6);
  binder.edit(Edit7, &s.you.Edit7, 200);
  binder.check(CheckBox2, &s.you.CheckBox2);
  // The callback runs only after a change by the user, so loading the settings does not trigger
  // the action.
  binder.check(CheckBox10, &s.you.CheckBox10, [&nicks] { nicks.CheckBox10Click(); });
  binder.edit(Edit14, &s.you.Edit14, 200);
  // CheckBox8Click is a free function, so the callback gathers the server link, settings and
  // status list from the client at the moment of the click.
  binder.check(CheckBox8, &s.you.CheckBox8,
               [&client] { CheckBox8Click(client.serverlink(), client.settings(), client.status()); });
  binder.edit(Edit11, &s.you.Edit11, 200);
  binder.check(CheckBox4, &s.you.CheckBox4);
  binder.edit(Edit12, &s.you.Edit12, 200);
  binder.check(CheckBox5, &s.you.CheckBox5);
  binder.edit(Edit15, &s.you.Edit15, 200);
  binder.check(CheckBox9, &s.you.CheckBox9);

  // With stretch 1 the nick page takes the spare height, and the form above keeps its own.
  layout->addWidget(new NickPage(nicks, this), 1);
}
