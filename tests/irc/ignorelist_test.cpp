#include "irc/ignorelist.h"

#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "ircfixture.h"
#include "support/qtprint.h"

namespace {

struct IgnoreFixture : IrcFixture {
  explicit IgnoreFixture(const QMap<QString, QByteArray>& files = {}) : IrcFixture(files) {
    ignore().ignoretimer.setManual(true);
  }
  IgnoreList& ignore() { return t->ignorelist(); }
  QStringList rows() {
    QStringList out;
    for (int i = 0; i < ignore().size(); ++i)
      out << ignore().nick(i) + "|" + ignore().address(i) + "|" + ignore().timeleft(i);
    return out;
  }
  // Logged in with a shown channel #c; returns the lines its view holds.
  Tpickeritem* joined() {
    if (!login()) return nullptr;
    server.send(":me!u@h JOIN :#c");
    waitUntil([&] { return t->windows().findchannelitem("#c") != nullptr; });
    return t->windows().findchannelitem("#c");
  }
  // Lines played back, then a marker; returns once the marker came through.
  void play(const QList<QByteArray>& lines) {
    for (const QByteArray& l : lines) server.send(l);
    const QByteArray mark = "mark" + QByteArray::number(++marks);
    server.send(":irc.fake.test NOTICE me :" + mark);
    waitUntil([&] { return !t->servermsgview() || lastserver() == mark; });
  }
  int marks = 0;
  QString lastserver() {
    Tchattext* v = t->servermsgview();
    return v && v->lineCount() > 0 ? v->lineText(v->lineCount() - 1) : QString();
  }
};

int linecount(Tpickeritem* item) { return item->chattext ? item->chattext->lineCount() : 0; }

}  // namespace

TEST(IgnoreList, RowsTimesAndTheirStatusLines) {
  IgnoreFixture f;
  IgnoreList& ig = f.ignore();
  f.t->settings().ignore.ComboBox1 = 1;  // "2 minutes"
  ig.addignore("Bob", "~b@host", -1);
  ig.addignore("al", "a@x", 1);
  ig.addignore("carl", "c@x", 0);
  EXPECT_EQ(f.rows(), QStringList({"al|a@x|1 minute", "Bob|~b@host|2 minutes", "carl|c@x|Permanent"}));
  EXPECT_EQ(f.status().last(), "Now Ignoring carl c@x");
  EXPECT_TRUE(ig.ignoretimer.isEnabled());
  EXPECT_TRUE(ig.buttonsenabled());
  EXPECT_EQ(f.t->settings().ignore.permanent, QStringList({"carl"}));

  // By nick or by address, ignoring case; a second add of the same user only says so.
  EXPECT_TRUE(ig.isignored("bob", "other@host"));
  EXPECT_TRUE(ig.isignored("someone", "C@X"));
  EXPECT_FALSE(ig.isignored("someone", "b@host"));
  ig.addignore("BOB", "z@z", 5);
  EXPECT_EQ(f.status().last(), "Already ignoring z@z (BOB).");
  EXPECT_EQ(ig.size(), 3);

  // Each tick counts the timed rows down once; a row at 0 leaves with its status line.
  ig.ignoretimer.fire();
  EXPECT_EQ(f.rows(), QStringList({"Bob|~b@host|1 minute", "carl|c@x|Permanent"}));
  EXPECT_TRUE(f.status().contains("al is now off the Ignore List"));
  ig.ignoretimer.fire();
  ig.ignoretimer.fire();  // no timed row is left: the timer stops
  EXPECT_EQ(f.rows(), QStringList({"carl|c@x|Permanent"}));
  EXPECT_FALSE(ig.ignoretimer.isEnabled());

  ig.setselected(0);
  ig.Button10Click();
  EXPECT_EQ(ig.size(), 0);
  EXPECT_FALSE(ig.buttonsenabled());
  EXPECT_TRUE(f.t->settings().ignore.permanent.isEmpty());
}

TEST(IgnoreList, AListIsBoundedAndLoadedRowsMatchByNickOnly) {
  IgnoreFixture f({{"velmar.ini", "[IGNORE]\r\ni0=loaded\r\ni1=other\r\n"}});
  IgnoreList& ig = f.ignore();
  EXPECT_EQ(f.rows(), QStringList({"loaded||Permanent", "other||Permanent"}));
  EXPECT_FALSE(ig.ignoretimer.isEnabled());
  // A "nick!" prefix gives an empty user@host: it matches no loaded row by address.
  EXPECT_FALSE(ig.isignored("x", ""));
  EXPECT_TRUE(ig.isignored("LOADED", ""));
  for (int i = 0; ig.size() < IgnoreList::maxrows; ++i) ig.addignore("n" + QString::number(i), {}, 5);
  ig.addignore("one-more", "o@m", 5);
  EXPECT_EQ(ig.size(), IgnoreList::maxrows);
  EXPECT_FALSE(ig.isignored("one-more", "o@m"));
  ig.Button4Click();
  EXPECT_EQ(ig.size(), 0);
  EXPECT_FALSE(ig.isignored("loaded", ""));
}

TEST(IgnoreList, FloodRecordsCountFiveSecondsAndAreBounded) {
  FloodRecords r;
  // The default limit of 10: ten lines within five seconds are none, the eleventh is a flood.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(r.countline("a@h", 1000 + i * 100, 10)) << i;
  EXPECT_TRUE(r.countline("a@h", 2100, 10));
  EXPECT_EQ(r.size(), 0);  // the flood freed its record
  // One line a second for a minute is never a flood: the record goes once its first line is
  // more than five whole seconds old.
  for (int s = 0; s < 60; ++s) EXPECT_FALSE(r.countline("slow@h", 100000 + s * 1000, 10)) << s;
  EXPECT_LE(r.size(), 1);
  // Many senders at once: the oldest records go first, the count stays bounded.
  for (int i = 0; i < FloodRecords::maxrecords + 100; ++i) r.countline(QString::number(i), 200000, 10);
  EXPECT_EQ(r.size(), FloodRecords::maxrecords);
  EXPECT_EQ(r.count("0"), -1);
  EXPECT_EQ(r.count(QString::number(FloodRecords::maxrecords + 99)), 0);
}

TEST(IgnoreList, TheGateDropsIgnoredAndFloodingSendersBeforeAnyHandling) {
  IgnoreFixture f;
  Tpickeritem* chan = f.joined();
  ASSERT_TRUE(chan);
  f.ignore().addignore("pest", "p@h", 0);
  const int before = linecount(chan);
  f.play({":Pest!p@x PRIVMSG #c :by nick", ":other!P@H PRIVMSG #c :by address",
          ":pest!p@h PRIVMSG me :private", ":friend!f@h PRIVMSG #c :shown"});
  EXPECT_EQ(linecount(chan), before + 1);
  EXPECT_FALSE(f.t->windows().findprivateitem("pest"));

  // Flood protection: the eleventh line within five seconds ignores the sender.
  f.t->settings().ignore.CheckBox3 = true;
  QList<QByteArray> flood;
  for (int i = 0; i < 12; ++i) flood << ":loud!l@h PRIVMSG #c :line " + QByteArray::number(i);
  const int start = linecount(chan);
  f.play(flood);
  EXPECT_EQ(linecount(chan), start + 10);
  EXPECT_TRUE(f.status().contains("WARNING!  loud is Flooding you and has been placed on the Ignore List."));
  EXPECT_TRUE(f.ignore().isignored("loud", "l@h"));
  // A channel flood keeps the own nick.
  EXPECT_EQ(f.link().mynick(), "me");
}

TEST(IgnoreList, APrivateFloodChangesTheOwnNickAtMostOnceAMinute) {
  IgnoreFixture f;
  f.nicks().addnick("me");
  f.nicks().addnick("me2");
  ASSERT_TRUE(f.login());
  f.t->settings().ignore.CheckBox3 = true;
  f.t->settings().ignore.SpinEdit2 = 2;
  f.server.clearLines();
  f.play({":a!a@h PRIVMSG me :1", ":a!a@h PRIVMSG me :2", ":a!a@h PRIVMSG me :3"});
  EXPECT_TRUE(f.status().contains("WARNING!  Due to Flooding, your Nickname is being changed to me2."));
  EXPECT_TRUE(f.sent().contains("NICK me2"));
  // A second flooder within the minute: ignored, no further NICK.
  f.play({":b!b@h PRIVMSG me :1", ":b!b@h PRIVMSG me :2", ":b!b@h PRIVMSG me :3"});
  EXPECT_TRUE(f.ignore().isignored("b", "b@h"));
  EXPECT_EQ(f.sent().count("NICK me2"), 0);
  // Changing the limit forgets every count.
  f.play({":c!c@h PRIVMSG me :1", ":c!c@h PRIVMSG me :2"});
  f.ignore().SpinEdit2Change();
  f.play({":c!c@h PRIVMSG me :3"});
  EXPECT_FALSE(f.ignore().isignored("c", "c@h"));
}
