#include "irc/ui/channeldialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Shows the dialog modally as the seam does and runs the action once it is up.
bool run(FieldDialog& d, QVariantMap& fields, const std::function<void()>& action) {
  d.loadFields(fields);
  QTimer::singleShot(0, &d, action);
  const bool accepted = d.exec() == QDialog::Accepted;
  d.storeFields(fields);
  return accepted;
}

}  // namespace

TEST(ChannelDialogs, KeyDialogReturnsTheTrimmedKeyOrTheRemoveMark) {
  Tchanpword d;
  QVariantMap fields{{"caption", "Enter Password for #a"}, {"Edit1", "  sesame "}};
  EXPECT_TRUE(run(d, fields, [&] { d.Button2->click(); }));
  EXPECT_EQ(d.windowTitle(), "Enter Password for #a");
  EXPECT_EQ(d.Edit1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(fields["chanpwordresult"], "sesame");
  fields["Edit1"] = "";
  run(d, fields, [&] { d.Button3->click(); });
  EXPECT_EQ(fields["chanpwordresult"], QString(QChar(1)));  // still asks to remove the key
  run(d, fields, [&] { d.Button1->click(); });
  EXPECT_EQ(fields["chanpwordresult"], "");
}

TEST(ChannelDialogs, UserLimitKeepsThePresetWhenClosedAndFollowsTheTrackBar) {
  Tsetuserlimit d;
  QVariantMap fields{{"TrackBar1", 42}, {"userlimitresult", -1}};
  run(d, fields, [&] { d.Button1->click(); });
  EXPECT_EQ(fields["userlimitresult"], 42);
  run(d, fields, [&] {
    d.TrackBar1->setValue(300);
    EXPECT_EQ(d.Label1->text(), "300");
    d.Button3->click();
  });
  EXPECT_EQ(fields["userlimitresult"], -2);
  fields["userlimitresult"] = -1;
  run(d, fields, [&] { d.reject(); });  // the close box
  EXPECT_EQ(fields["userlimitresult"], -1);
}

TEST(ChannelDialogs, TopicAndBanListResults) {
  Tsettopicform topic;
  QVariantMap fields{{"Edit1", " new topic  "}};
  run(topic, fields, [&] { topic.Button2->click(); });
  EXPECT_EQ(fields["topicresult"], "new topic");
  run(topic, fields, [&] { topic.Button1->click(); });
  EXPECT_EQ(fields["topicresult"], "");

  Tbanwindow bans;
  QVariantMap list{{"ListBox1", QStringList({"*!*@a", "*!*@b"})}, {"channelvar", "#c"}, {"unbanlist", ""}};
  run(bans, list, [&] {
    bans.ListBox1->item(1)->setSelected(true);
    bans.Button1->click();
  });
  EXPECT_EQ(list["unbanlist"], QString("*!*@b") + QChar(1));
  EXPECT_EQ(bans.channelvar, "#c");
  list["unbanlist"] = "";
  run(bans, list, [&] { bans.Button2->click(); });
  EXPECT_EQ(list["unbanlist"], "");
}

TEST(ChannelDialogs, NickDialogStaysOpenWhenEmptyAndTrimsTheNick) {
  Tnickform d;
  QVariantMap fields{{"caption", "Add Nickname"}, {"Label1", "prompt"}, {"Edit1", ""}};
  bool stayed = false;
  run(d, fields, [&] {
    d.Button2->click();  // empty: nothing happens
    stayed = d.isVisible();
    d.Edit1->setText("  nick ");
    emit d.Edit1->returnPressed();  // Enter acts as Okay
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(fields["nickformresult"], "nick");
  EXPECT_EQ(d.Label1->text(), "prompt");
  EXPECT_EQ(d.Edit1->maxLength(), 30);
  fields["Edit1"] = "   ";
  EXPECT_TRUE(run(d, fields, [&] { d.Button2->click(); }));
  EXPECT_EQ(fields["nickformresult"], "");  // only blanks: closes with an empty result
  run(d, fields, [&] { d.Button1->click(); });
  EXPECT_EQ(fields["nickformresult"], "");
}
