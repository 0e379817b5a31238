/*
 * Runs the object editors and the small script dialogs as real widgets and checks what they hand
 * back. A fields record is shown in the dialog, an action clicks and types while the dialog is
 * open, and Okay writes the widgets back into the record. Because an open dialog blocks its
 * caller, each action has to be scheduled before the dialog is shown. Lists grow through a second
 * dialog, nested inside the editor, so the same scheduling is needed there again.
 */
#include "scripts/ui/objecteditors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/ui/qtdialogs.h"
#include "scripts/ui/scriptdialogs.h"
#include "support/scripteddialogs.h"
#include "support/ui/rundialog.h"

namespace {

// The editor shown through one seam with the entry dialog, as the program holds them.
template <class Fields>
bool runeditor(FieldDialog& d, Fields& fields, const std::function<void(Tsoenterform&)>& action) {
  // The entry dialog is registered beside the editor because the Add button asks for it through
  // the same QtDialogs. Both live for one run only, while the editor belongs to the test and can
  // be shown again.
  Tsoenterform enter;
  QtDialogs dialogs;
  dialogs.add(&d);
  dialogs.add(&enter);
  // execDialog blocks until the dialog closes, so the action is put in the event queue first and
  // runs once the dialog's own loop is turning. An action that closes nothing would leave the test
  // hanging.
  QTimer::singleShot(0, &d, [&] { action(enter); });
  return dialogs.execDialog(fields);
}

// One item typed into the entry dialog that the Add button opens.
void additem(Tsoenterform& enter, QPushButton* add, const QString& text, QString* caption = nullptr) {
  // add->click() does not return until the entry dialog has closed, so the typing must be
  // scheduled before it. The edit has to be empty at each opening, or the previous item would show
  // up again.
  QTimer::singleShot(0, &enter, [&enter, text, caption] {
    EXPECT_TRUE(enter.edit1->text().isEmpty());
    if (caption) *caption = enter.windowTitle();
    enter.edit1->setText(text);
    enter.Button2->click();
  });
  add->click();
}

void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  // sendEvent delivers the key before it returns and does not take the event over, so an event on
  // the stack is enough. It reaches the widget directly, whichever one has the focus.
  QKeyEvent press(QEvent::KeyPress, k, mods, text);
  QApplication::sendEvent(w, &press);
}

QStringList numbered(const QString& stem, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << stem + QString::number(i);
  return out;
}

}  // namespace

TEST(ObjectEditors, GreetShowsStoresAndEditsItsList) {
  Tsoautogreet& d = *static_cast<Tsoautogreet*>(createsoautogreet(nullptr));
  // The factory is called without a parent, so the test has to delete the editor. The reference
  // stays valid as long as this owner lives.
  std::unique_ptr<FieldDialog> owner(&d);
  EXPECT_EQ(d.windowTitle(), "Channel Auto-Greeter");
  TsoautogreetFields fields;
  fields.Edit1 = "#a";
  fields.Memo1 = "hi <nick>";
  fields.sendto = 1;
  fields.ListBox1 = {"bob", "carl"};
  fields.sendas = 3;
  QString caption;
  EXPECT_TRUE(runeditor(d, fields, [&](Tsoenterform& enter) {
    EXPECT_EQ(d.Edit1->text(), "#a");
    EXPECT_EQ(d.Memo1->toPlainText(), "hi <nick>");
    // Button numbers do not follow the stored values: sendto 1 is RadioButton5 and sendas 3 is
    // RadioButton4. The click on RadioButton7 below makes sendas 4.
    EXPECT_TRUE(d.RadioButton5->isChecked());
    EXPECT_TRUE(d.RadioButton4->isChecked());
    additem(enter, d.list.Button1, "BOB", &caption);  // held already, in other letters
    additem(enter, d.list.Button1, "amy");
    // "BOB" was refused, so the list is bob, carl, amy at this point. Removing row 0 leaves carl
    // and amy.
    d.list.ListBox1->setCurrentRow(0);
    d.list.Button2->click();
    key(d.Memo1, Qt::Key_Return);  // no line break, and the dialog stays open
    d.RadioButton7->click();
    // The blanks around the channel are cut off when the fields are stored.
    d.Edit1->setText("  #b ");
    d.Button4->click();
  }));
  EXPECT_EQ(caption, "Enter Nickname");
  EXPECT_EQ(fields.Edit1, "#b");
  EXPECT_EQ(fields.Memo1, "hi <nick>");
  EXPECT_EQ(fields.ListBox1, QStringList({"carl", "amy"}));
  EXPECT_EQ(fields.sendto, 1);
  EXPECT_EQ(fields.sendas, 4);

  // A stored value of no button leaves the group as it was shown last; Cancel hands nothing back.
  TsoautogreetFields again;
  again.Edit1 = "#c";
  EXPECT_FALSE(runeditor(d, again, [&](Tsoenterform&) {
    // The same editor is shown again with both radio values unset, so the buttons checked here
    // come from the first run.
    EXPECT_TRUE(d.RadioButton7->isChecked());
    EXPECT_TRUE(d.RadioButton5->isChecked());
    d.Edit1->setText("#changed");
    d.Button3->click();
  }));
  EXPECT_EQ(again.Edit1, "#c");
  EXPECT_EQ(again.sendas, noradiobutton);
}

TEST(ObjectEditors, ListsKeepEveryItem) {
  Tsoautoopform& op = *static_cast<Tsoautoopform*>(createsoautoopform(nullptr));
  std::unique_ptr<FieldDialog> owner(&op);
  TsoautoopformFields fields;
  // 150 items plus the empty one added below must come back as 151, in their old order and with
  // nothing cut off.
  fields.ListBox1 = numbered("*!*@host", 150);
  QString caption;
  runeditor(op, fields, [&](Tsoenterform& enter) {
    additem(enter, op.list.Button1, "", &caption);  // an empty text is an item like any other
    op.Button4->click();
  });
  EXPECT_EQ(caption, "Enter Address");
  ASSERT_EQ(fields.ListBox1.size(), 151);
  EXPECT_EQ(fields.ListBox1.mid(0, 150), numbered("*!*@host", 150));

  Tsoautotext& text = *static_cast<Tsoautotext*>(createsoautotext(nullptr));
  std::unique_ptr<FieldDialog> textowner(&text);
  TsoautotextFields words;
  words.Memo2 = numbered("w", 150);
  words.messageoption = 5;
  runeditor(text, words, [&](Tsoenterform&) {
    // The value 5 belongs to RadioButton6, and Okay has to turn the button back into 5.
    EXPECT_TRUE(text.RadioButton6->isChecked());
    text.Button4->click();
  });
  EXPECT_EQ(words.Memo2, numbered("w", 150));
  EXPECT_EQ(words.messageoption, 5);
}

// Each Ctrl key inserts one control character into the words, and the plain "h" goes in as usual.
// The result is a single line in typing order: B gives 02, U 1f, R 16, K 03 and O 0f.
TEST(ObjectEditors, ControlKeysInTheWordsAreTheTextCodes) {
  Tsoautotext& d = *static_cast<Tsoautotext*>(createsoautotext(nullptr));
  std::unique_ptr<FieldDialog> owner(&d);
  TsoautotextFields fields;
  runeditor(d, fields, [&](Tsoenterform&) {
    d.Memo2->setFocus();
    key(d.Memo2, Qt::Key_B, Qt::ControlModifier);
    key(d.Memo2, Qt::Key_H, Qt::NoModifier, "h");
    key(d.Memo2, Qt::Key_U, Qt::ControlModifier);
    key(d.Memo2, Qt::Key_R, Qt::ControlModifier);
    key(d.Memo2, Qt::Key_K, Qt::ControlModifier);
    key(d.Memo2, Qt::Key_O, Qt::ControlModifier);
    d.Button4->click();
  });
  EXPECT_EQ(fields.Memo2, QStringList({QString("\x02h\x1f\x16\x03\x0f")}));
}

TEST(ObjectEditors, ProtectAndFileSender) {
  Tsoautoprotectform& protect = *static_cast<Tsoautoprotectform*>(createsoautoprotectform(nullptr));
  std::unique_ptr<FieldDialog> owner(&protect);
  TsoautoprotectformFields p;
  p.Memo1 = "0";
  p.response = 0;
  runeditor(protect, p, [&](Tsoenterform&) {
    EXPECT_EQ(protect.Memo1->toPlainText(), "0");
    // RadioButton3 stands for response 2, while the untouched "0" in the message has to come back
    // as text.
    protect.RadioButton3->click();
    protect.Button4->click();
  });
  EXPECT_EQ(p.Memo1, "0");
  EXPECT_EQ(p.response, 2);

  Tsoautofilesender& send = *static_cast<Tsoautofilesender*>(createsoautofilesender(nullptr));
  std::unique_ptr<FieldDialog> sendowner(&send);
  ScriptedDialogs scripted;
  scripted.queueFileName("/home/you/list.txt");
  TsoautofilesenderFields s;
  s.Edit2 = "!list";
  s.useroption = 1;
  runeditor(send, s, [&](Tsoenterform&) {
    // The file question is sent to the scripted dialogs, so Button5 gets the queued path at once
    // and no file window has to be operated. The editor itself still runs in the real QtDialogs.
    send.dialogs = &scripted;
    send.Button5->click();
    EXPECT_EQ(send.Edit3->text(), "/home/you/list.txt");
    // The order is reversed here: RadioButton5 is useroption 1 and RadioButton6 is 0.
    EXPECT_TRUE(send.RadioButton5->isChecked());
    send.RadioButton6->click();
    send.Button4->click();
  });
  EXPECT_EQ(scripted.calls().last().caption, "Find File for AutoSend");
  EXPECT_EQ(s.Edit2, "!list");
  EXPECT_EQ(s.Edit3, "/home/you/list.txt");
  EXPECT_EQ(s.useroption, 0);
}

TEST(ScriptDialogs, AddRenameAndEnter) {
  Tsoaddobject add;
  // The record starts with an old file name to prove that Okay without a selection clears it.
  TsoaddobjectFields a{{"a.obj", "b.obj"}, "stale"};
  EXPECT_TRUE(rundialog(add, a, [&] { add.Button1->click(); }));
  EXPECT_EQ(a.filename, "");  // Okay without a choice
  rundialog(add, a, [&] {
    add.sobjectfilelist->setCurrentRow(1);
    // A double-click closes the dialog with the chosen file, so no button is pressed in this run.
    emit add.sobjectfilelist->itemDoubleClicked(add.sobjectfilelist->item(1));
  });
  EXPECT_EQ(a.filename, "b.obj");

  Tsorenameobject rename;
  TsorenameobjectFields r{"Selected Object Name is: a", {}};
  EXPECT_TRUE(rundialog(rename, r, [&] {
    EXPECT_EQ(rename.Label1->text(), "Selected Object Name is: a");
    rename.Edit1->setText(" hello ");
    key(rename.Edit1, Qt::Key_Return);  // Enter acts as Okay
  }));
  EXPECT_EQ(r.newname, "hello");
  EXPECT_FALSE(rundialog(rename, r, [&] {
    EXPECT_EQ(rename.Edit1->text(), " hello ");  // the edit keeps the last text typed
    rename.Button2->click();
  }));
  // The record still held "hello" from the first run. It is empty after Cancel, so the earlier
  // name cannot be taken for a new answer.
  EXPECT_EQ(r.newname, "");
}
