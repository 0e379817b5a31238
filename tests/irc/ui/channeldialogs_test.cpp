/*
 * Runs each channel dialog through rundialog, which takes a fields struct, runs the given action
 * while the dialog is up and leaves the result in the same struct. The tests type or click in that
 * action, then read the result field once the dialog has closed. Dialog and struct are reused for
 * several runs, so a result still holds the value of the run before unless the next one writes it.
 * The last test goes through QtDialogs itself to check which fields a dialog accepts.
 */
#include "irc/ui/channeldialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "app/ui/qtdialogs.h"
#include "support/ui/rundialog.h"

namespace {

// Fields that name the nick dialog but are not its own.
struct OtherNickFields {
  // This name equals that of the dialog added in the last test, so a match on the name alone would
  // open it. Only the struct type differs.
  static constexpr const char* classname = "Tnickform";
  QString nickformresult = "kept";
};

}  // namespace

TEST(ChannelDialogs, KeyDialogReturnsTheTrimmedKeyOrTheRemoveMark) {
  Tchanpword d;
  TchanpwordFields fields{.caption = "Enter Password for #a", .Edit1 = "  sesame "};
  EXPECT_TRUE(rundialog(d, fields, [&] { d.Button2->click(); }));
  EXPECT_EQ(d.windowTitle(), "Enter Password for #a");
  EXPECT_EQ(d.Edit1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(fields.chanpwordresult, "sesame");
  // With the edit empty, Button3 still returns the single character QChar(1), so removing the key
  // stays distinct from the empty result of Button1.
  fields.Edit1 = "";
  rundialog(d, fields, [&] { d.Button3->click(); });
  EXPECT_EQ(fields.chanpwordresult, QString(QChar(1)));  // still asks to remove the key
  rundialog(d, fields, [&] { d.Button1->click(); });
  EXPECT_EQ(fields.chanpwordresult, "");
}

TEST(ChannelDialogs, UserLimitKeepsThePresetWhenClosedAndFollowsTheTrackBar) {
  Tsetuserlimit d;
  TsetuserlimitFields fields{.TrackBar1 = 42};
  rundialog(d, fields, [&] { d.Button1->click(); });
  EXPECT_EQ(fields.userlimitresult, 42);
  rundialog(d, fields, [&] {
    d.TrackBar1->setValue(300);
    EXPECT_EQ(d.Label1->text(), "300");
    d.Button3->click();
  });
  // Button3 wins over the track bar: the bar stands at 300, yet the result is -2, which marks a
  // choice and not a limit.
  EXPECT_EQ(fields.userlimitresult, -2);
  // Replaces the -2 of the last run, so the check below shows that reject() leaves the caller's
  // value alone.
  fields.userlimitresult = -1;
  rundialog(d, fields, [&] { d.reject(); });  // the close box
  EXPECT_EQ(fields.userlimitresult, -1);
}

TEST(ChannelDialogs, TopicAndBanListResults) {
  Tsettopicform topic;
  TsettopicformFields fields{.Edit1 = " new topic  "};
  rundialog(topic, fields, [&] { topic.Button2->click(); });
  EXPECT_EQ(fields.topicresult, "new topic");
  rundialog(topic, fields, [&] { topic.Button1->click(); });
  EXPECT_EQ(fields.topicresult, "");

  Tbanwindow bans;
  TbanwindowFields list{.ListBox1 = {"*!*@a", "*!*@b"}, .channelvar = "#c"};
  rundialog(bans, list, [&] {
    bans.ListBox1->item(1)->setSelected(true);
    bans.Button1->click();
  });
  // A mask is followed by QChar(1) even when it is the only one, so a reader must expect a
  // trailing separator.
  EXPECT_EQ(list.unbanlist, QString("*!*@b") + QChar(1));
  EXPECT_EQ(bans.channelvar, "#c");
  list.unbanlist = "";
  rundialog(bans, list, [&] { bans.Button2->click(); });
  EXPECT_EQ(list.unbanlist, "");
}

TEST(ChannelDialogs, NickDialogStaysOpenWhenEmptyAndTrimsTheNick) {
  Tnickform d;
  TnickformFields fields{.caption = "Add Nickname", .Label1 = "prompt"};
  bool stayed = false;
  rundialog(d, fields, [&] {
    d.Button2->click();  // empty: nothing happens
    // Must be read inside the action, because the dialog is hidden by the time rundialog returns.
    stayed = d.isVisible();
    d.Edit1->setText("  nick ");
    emit d.Edit1->returnPressed();  // Enter acts as Okay
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(d.windowTitle(), "Add Nickname");
  EXPECT_EQ(fields.nickformresult, "nick");
  EXPECT_EQ(d.Label1->text(), "prompt");
  EXPECT_EQ(d.Edit1->maxLength(), 30);
  fields.Edit1 = "   ";
  EXPECT_TRUE(rundialog(d, fields, [&] { d.Button2->click(); }));
  EXPECT_EQ(fields.nickformresult, "");  // only blanks: closes with an empty result
  rundialog(d, fields, [&] { d.Button1->click(); });
  EXPECT_EQ(fields.nickformresult, "");
}

TEST(ChannelDialogs, ADialogIsNotShownForFieldsOfAnotherDialog) {
  Tnickform d;
  QtDialogs dialogs;
  dialogs.add(&d);
  OtherNickFields other;
  // The timer fires only if an event loop runs, so a dialog opened by mistake gets closed and does
  // not hang the test. With d as its context, the call is dropped when d is destroyed.
  QTimer::singleShot(0, &d, [&] { d.Button1->click(); });  // closes it should it open
  EXPECT_FALSE(dialogs.execDialog(other));
  EXPECT_EQ(other.nickformresult, "kept");
  EXPECT_FALSE(d.isVisible());
  TsettopicformFields unknown;  // no dialog of that class was added
  EXPECT_FALSE(dialogs.execDialog(unknown));
}
