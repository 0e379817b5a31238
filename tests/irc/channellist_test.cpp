/*
 * Tests the channel list from its text form to the page that shows it: writing and reading archive
 * lines, filtering rows, receiving a list from a fake server, and loading or deleting archives.
 * The fixture logs in, asks for the list and plays the replies back, then waits until the list is
 * no longer busy. Received rows are stored apart from the shown ones, so changing a control and
 * filtering again can bring back rows without asking the server.
 */
#include "irc/channellist.h"

#include <gtest/gtest.h>

#include "irc/favourites.h"
#include "ircfixture.h"
#include "support/qtprint.h"

namespace {

Chanrow row(const QString& name, const QString& users, const QString& topic) {
  // The count is derived from the text, so a row can carry users that are no number, such as
  // "many".
  return {name, users, topic, usercountof(users)};
}

struct ChannelListFixture : IrcFixture {
  ChannelList& list() { return t->channellist(); }
  // Reads the rows in display order, so comparing the result checks the filter and the sorting
  // together.
  QStringList shownnames() {
    QStringList out;
    for (int i = 0; i < list().rowCount(); ++i) out << list().shownrow(i).name;
    return out;
  }
  // Logged in, LIST asked, the replies played back; returns once the list is ready.
  bool receive(const QList<QByteArray>& entries) {
    if (!login()) return false;
    // Without this an earlier line could satisfy the wait for LIST.
    server.clearLines();
    list().ToolButton8Click();
    if (!server.waitForLine("LIST")) return false;
    // 321 opens the list, each 322 carries one channel and 323 ends it.
    server.send(":irc.fake.test 321 me Channel :Users  Name");
    for (const QByteArray& e : entries) server.send(":irc.fake.test 322 me " + e);
    server.send(":irc.fake.test 323 me :End of /LIST");
    return waitUntil([&] { return !list().busy(); });
  }
};

}  // namespace

TEST(ChannelFilter, LinesKeepNamesAndCountsWholeAndReadBack) {
  const QString name30 = "#" + QString(29, 'n');
  const Chanrow long_ = row(name30, "123456", " a topic");
  const QString line = chanlistline(long_);
  // Two blanks follow the name and three follow the count. The fourth blank belongs to the topic,
  // which is why it reads back as " a topic".
  EXPECT_EQ(line, name30 + "  123456    a topic");
  const Chanrow back = parsechanlistline(line);
  EXPECT_EQ(back.name, name30);
  EXPECT_EQ(back.users, "123456");
  EXPECT_EQ(back.usercount, 123456);
  EXPECT_EQ(back.topic, " a topic");
  // The padded form, as every archive has it.
  const Chanrow shortrow = parsechanlistline(chanlistline(row("#a", "7", "hi there")));
  EXPECT_EQ(shortrow.name, "#a");
  EXPECT_EQ(shortrow.users, "7");
  EXPECT_EQ(shortrow.topic, "hi there");
  // A line with no count gives the notanumber mark, which keeps it apart from a channel with 0
  // users.
  EXPECT_EQ(parsechanlistline(QStringLiteral("#nocount")).usercount, Chanrow::notanumber);
}

TEST(ChannelFilter, KeywordRangeAndAdultWords) {
  const Chanfilterwords words;
  Chanfilter f;  // keyword off, 1 to 500, adult topics shown
  struct Case {
    Chanrow r;
    Chanfilter filter;
    bool shown;
  };
  // The keyword ignores case and is looked for in the name as well as the topic: "LINUX" finds
  // "#linux" and "all about Linux".
  Chanfilter keyword = f;
  keyword.usekeyword = true;
  keyword.keyword = "LINUX";
  Chanfilter unticked = f;
  unticked.keyword = "nothing like it";
  Chanfilter spanning = keyword;
  // This matches only if the search runs over the padded line, since the name alone has no blanks
  // after it.
  spanning.keyword = "#x  ";  // the name and its padding
  Chanfilter adult = f;
  adult.removeadult = true;
  // Both ends of the range belong to it: 500 passes and 501 does not, while 0 falls below the
  // minimum of 1. Users that are no number fail the range as well.
  const Case cases[] = {
      {row("#chat", "10", "all about Linux"), keyword, true},
      {row("#linux", "10", ""), keyword, true},
      {row("#chat", "10", "windows"), keyword, false},
      {row("#chat", "10", "windows"), unticked, true},  // the keyword is off unless ticked
      {row("#x", "10", ""), spanning, true},
      {row("#chat", "500", ""), f, true},
      {row("#chat", "501", ""), f, false},
      {row("#chat", "0", ""), f, false},
      {row("#chat", "many", ""), f, false},
      {row("#school", "10", "our class"), adult, false},  // "ass" inside a word
      {row("#photo", "10", ""), adult, false},            // "hot"
      {row("#stud", "10", ""), adult, false},             // "stud " with the padding's blank
      {row("#studio", "10", ""), adult, true},            // "stud" without its blank
      {row("#music", "10", "jazz and rock"), adult, true},
      {row("#music", "10", "jazz and rock"), f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chanlistfilter(c.r, c.filter, words), c.shown) << chanlistline(c.r).toStdString();
}

TEST(ChannelList, ReceivesFiltersArchivesAndJoinsWholeNames) {
  ChannelListFixture f;
  const QByteArray name30 = "#" + QByteArray(29, 'n');
  // The literal is split after \x02 because the b of "bold" would otherwise be read as another hex
  // digit.
  ASSERT_TRUE(f.receive({"* 3 :hidden", "#b 5 :\x02" "bold\x02 topic", name30 + " 123456 :big", "#a 501 :too many",
                         "#nocolon 5", "#c 7 :", "#Beta 9 :second"}));
  // Hidden channels are neither counted nor kept; one without ":" is counted, not kept.
  EXPECT_EQ(f.list().chanlistcount(), 6);
  // Seven entries came. Without "*" six are counted, and without "#nocolon" five are stored.
  EXPECT_EQ(f.list().stored(), 5);
  // 123456 and 501 users are over the default maximum of 500; the rest sorted ignoring case.
  EXPECT_EQ(f.shownnames(), QStringList({"#b", "#Beta", "#c"}));
  EXPECT_EQ(f.list().shownrow(0).topic, "bold topic");
  EXPECT_TRUE(f.status().contains("Receiving Channel List..."));
  // The archive is named after the server's address, with underscores for the dots.
  EXPECT_TRUE(f.status().contains("Channel List Archived as 127_0_0_1.chn"));
  EXPECT_EQ(f.status().last(), "Channel List Ready (3 of 6 Channels shown).");
  EXPECT_EQ(f.list().Label3(), "Current List:  127_0_0_1.chn");
  EXPECT_EQ(f.list().archives(), QStringList({"127_0_0_1.chn"}));
  const QByteArray archive = f.t.readFile("logs/127_0_0_1.chn");
  // The first line holds the count of six, not the five rows stored. The rows follow in the order
  // they came, and the 123456-user channel is there although the filter hides it.
  EXPECT_TRUE(archive.startsWith("6\r\n" + chanlistline(row("#b", "5", "bold topic")).toUtf8() + "\r\n" + name30 +
                                 "  123456   big\r\n"));

  // Raising the maximum and re-filtering shows the large channels; joining takes the whole name.
  f.list().controls.SpinEdit3 = 200000;
  f.list().chanlistrefilter();
  EXPECT_EQ(f.shownnames(), QStringList({"#a", "#b", "#Beta", "#c", QString(name30)}));
  // After filtering again the total is the number of stored rows, so it says 5 where the first
  // message said 6.
  EXPECT_EQ(f.status().last(), "Channel List Ready (5 of 5 Channels shown).");
  f.server.clearLines();
  // Row 4 is the 30-character name, which has to reach the JOIN uncut.
  f.list().setselected(4);
  f.list().ToolButton21Click();
  EXPECT_TRUE(f.server.waitForLine("JOIN " + name30));

  // Added to the favourites with its topic as the description.
  f.list().setselected(0);
  f.list().ToolButton12Click();
  EXPECT_EQ(f.t->favourites().at(0), Settings::Favorite({"#a", "too many", "", "", ""}));
  EXPECT_EQ(f.status().last(), "#a added to Favorite Channels List.");
}

TEST(ChannelList, AsksTheBoundedFormAndGivesThePageBackOnRefusalOrDisconnect) {
  ChannelListFixture f;
  ASSERT_TRUE(f.login());
  f.list().controls.ToolButton41 = true;
  f.list().controls.SpinEdit1 = 20;
  f.list().controls.SpinEdit3 = 900;
  f.list().ToolButton8Click();
  // With ToolButton41 on, the two range controls go into the request, so the server does the
  // limiting.
  EXPECT_TRUE(f.server.waitForLine("LIST >20,<900"));
  EXPECT_TRUE(f.list().busy());
  // 334 stands for a refusal here: the page must become usable again without a 323.
  f.server.send(":irc.fake.test 334 me :LIST usage");
  ASSERT_TRUE(waitUntil([&] { return !f.list().busy(); }));
  EXPECT_EQ(f.status().last(), "Unable to get Channel List.  Enable 'Special Processing' then try again.");

  // A server that stops answering does not keep the page disabled past the connection, and the
  // rows that came stay for re-filtering.
  f.list().ToolButton8Click();
  f.server.send(":irc.fake.test 321 me Channel :Users  Name");
  f.server.send(":irc.fake.test 322 me #kept 3 :x");
  // Waits for the row to be stored first, as disconnecting right away could lose it.
  ASSERT_TRUE(waitUntil([&] { return f.list().stored() == 1; }));
  // No 323 was sent, so the disconnect itself has to end the busy state.
  f.link().connectbuttondisconnectClick();
  EXPECT_FALSE(f.list().busy());
  // #kept has 3 users, below the minimum of 20 set earlier, so it shows only once the minimum is
  // lowered.
  f.list().controls.SpinEdit1 = 1;
  f.list().chanlistrefilter();
  EXPECT_EQ(f.shownnames(), QStringList({"#kept"}));
}

TEST(ChannelList, ABoundedListSaysItWasCut) {
  ChannelListFixture f;
  f.list().maxrows = 3;
  ASSERT_TRUE(f.receive({"#a 1 :", "#b 1 :", "#c 1 :", "#d 1 :", "#e 1 :"}));
  // Rows past maxrows are dropped but still counted, hence 3 stored of 5.
  EXPECT_EQ(f.list().stored(), 3);
  EXPECT_EQ(f.list().chanlistcount(), 5);
  EXPECT_TRUE(f.status().contains("The Channel List was cut at 3 Channels."));
  EXPECT_EQ(f.status().last(), "Channel List Ready (3 of 5 Channels shown).");
}

TEST(ChannelList, LoadsAndDeletesArchivesFoundIgnoringCase) {
  // The first row is padded into columns and the second is not, so loading must not rely on fixed
  // positions. The upper-case extension has to be found too.
  TestClient t({{"logs/Old_Net.CHN", "2\r\n#one                       12     first\r\n#two  3   second\r\n"},
                {"logs/notes.txt", "x"}});
  t->startup();
  ChannelList& list = t->channellist();
  // Files with another extension, such as notes.txt, are left out.
  EXPECT_EQ(list.archives(), QStringList({"Old_Net.CHN"}));
  list.chanlistload("Old_Net.CHN");
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.shownrow(0).name, "#one");
  EXPECT_EQ(list.shownrow(1).topic, "second");
  EXPECT_EQ(list.gaugemax(), 2);
  EXPECT_EQ(list.Label3(), "Current List: Old_Net.CHN");
  EXPECT_EQ(t->status().lines().last(), "Archived Channel List Loaded.");

  list.chanlistload("gone.chn");
  // A file that cannot be opened gives a message and must not leave the page busy.
  EXPECT_EQ(t->status().lines().last(), "Can't Open gone.chn");
  EXPECT_FALSE(list.busy());
  list.chanlistdelete("Old_Net.CHN");
  EXPECT_TRUE(list.archives().isEmpty());
  EXPECT_FALSE(QFile::exists(t.folder() + "logs/Old_Net.CHN"));
}
