/*
 * Drives the notify list through its buttons, ISON replies and a fake server, and checks rows,
 * events and status lines. A reply is compared with the state the rows kept from the reply before;
 * a nick that came or went gives an event and a status line, and one that came online also asks
 * for a radar refresh. Login sends the first poll, the timer repeats it, and a disconnect sets the
 * rows back to offline. The recorded events and refreshes pile up during a test, so they are
 * cleared where a later step is to be checked alone.
 */
#include "irc/notifylist.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "irc/dialogfields.h"
#include "ircfixture.h"
#include "scripts/events.h"

namespace {

// A client whose notify list and events are recorded; started, not connected.
struct Notify : IrcFixture {
  QStringList fired;
  QStringList refreshed;
  // The base class is built first, so whatever the client fires while starting is not recorded.
  // The files go to the base for the same reason: the settings are read during its start.
  explicit Notify(const QMap<QString, QByteArray>& files = {}) : IrcFixture(files) {
    QObject::connect(&t->events(), &Events::fired,
                     [this](Tpickeritem*, const QString& name, QStringList texts) {
                       while (!texts.isEmpty() && texts.last().isEmpty()) texts.removeLast();
                       fired.append((QStringList{name} + texts).join('|'));
                     });
    QObject::connect(&list(), &NotifyList::radarrefreshasked,
                     [this](const QString& nick) { refreshed.append(nick); });
  }
  NotifyList& list() { return t->notifylist(); }
  // Adds the nicks one at a time, as the user would. The last one added ends up selected, which
  // later button clicks rely on.
  void add(const QStringList& nicks) {
    for (const QString& n : nicks) list().addnotifynick(n);
  }
  QStringList online() {
    QStringList out;
    for (int row = 0; row < list().size(); ++row)
      if (list().isonline(row)) out << list().nick(row);
    return out;
  }
  // Hands the line to the link directly, so its effects can be checked without waiting for the
  // socket.
  void feed(const QString& line) { link().processserverline(line); }
};

}  // namespace

TEST(NotifyList, ProposedNickFollowsTheLargestNumberUpTo100) {
  // Case is ignored and the rest of the nick must be a number: "newnick7x" does not count, so 3 is
  // the largest and 4 follows. A number over 100 is skipped, which is why 101 leads back to 1,
  // while 100 itself still counts and gives 101.
  const std::pair<QStringList, QString> cases[] = {
      {{}, "NewNick1"},
      {{"NewNick1", "newnick5"}, "NewNick6"},
      {{"NewNick0"}, "NewNick1"},
      {{"newnick101", "bob"}, "NewNick1"},
      {{"NEWNICK100"}, "NewNick101"},
      {{"newnick7x", "newnick3"}, "NewNick4"},
  };
  for (const auto& [nicks, proposal] : cases) {
    // Each case needs a new list, or the nicks of earlier cases would raise the number.
    Notify f;
    f.add(nicks);
    EXPECT_EQ(f.list().proposednick(), proposal) << nicks.join(',').toStdString();
  }
}

TEST(NotifyList, RowsStaySortedAndStartOfflineWithEmptyColumns) {
  Notify f;
  f.add({"carl", "Bob", "alice", "bob"});
  // Sorting ignores case, but "Bob" and "bob" both stay as rows of their own.
  EXPECT_EQ(f.list().nicks(), QStringList({"alice", "Bob", "bob", "carl"}));
  EXPECT_EQ(f.list().selected(), 2);  // the row added last
  // A loaded list starts at its first row.
  f.list().loadnicks({"zed", "ann", "mo"});
  EXPECT_EQ(f.list().selected(), 0);
  for (int row = 0; row < f.list().size(); ++row) {
    EXPECT_EQ(f.list().imageindex(row), NotifyList::offline);
    // Starts at 1 because column 0 is the nick itself.
    for (int c = 1; c < NotifyList::columncount; ++c) EXPECT_TRUE(f.list().subitem(row, c).isEmpty());
  }
  EXPECT_FALSE(f.list().flags(f.list().index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_EQ(f.list().headerData(8, Qt::Horizontal).toString(), "Channels");
}

TEST(NotifyList, ButtonsFollowSelectionStateAndTheLimit) {
  Notify f;
  using B = NotifyList::Buttons;
  // Three levels show here: with no selection the first flag alone is set, a selected offline row
  // sets two more, and a selected online row sets all six.
  EXPECT_EQ(f.list().buttons(), (B{true, false, false, false, false, false}));
  f.add({"bob"});
  EXPECT_EQ(f.list().buttons(), (B{true, true, true, false, false, false}));
  f.list().isonreply("bob");
  EXPECT_EQ(f.list().buttons(), (B{true, true, true, true, true, true}));
  f.list().setselected(-1);
  EXPECT_EQ(f.list().buttons(), (B{true, false, false, false, false, false}));

  // Starts at 1 since bob already fills one row, so the list ends at exactly maxrows.
  for (int i = 1; i < NotifyList::maxrows; ++i) f.list().addnotifynick("n" + QString::number(i));
  EXPECT_FALSE(f.list().buttons().ToolButton5);
  // A click that comes all the same adds nothing.
  f.t.dialogs().queue<TnickformFields>(true, [](auto& r) { r.nickformresult = "extra"; });
  // An accepted answer is waiting in the queue, so a click that did ask would add "extra" and push
  // the size over the limit.
  f.list().ToolButton5Click();
  EXPECT_EQ(f.list().size(), NotifyList::maxrows);
  // Deleting one row frees a place, which enables the add button again.
  f.list().ToolButton19Click();
  EXPECT_TRUE(f.list().buttons().ToolButton5);
  EXPECT_EQ(f.list().selected(), f.list().size() - 1);
}

TEST(NotifyList, AddEditAndDeleteGoThroughTheNickDialog) {
  Notify f;
  ScriptedDialogs& d = f.t.dialogs();
  f.list().ToolButton18Click();  // nothing selected: nothing asked
  f.list().ToolButton19Click();
  EXPECT_TRUE(d.calls().isEmpty());

  // The answer must be queued before the click, because the dialog is run and answered inside it.
  d.queue<TnickformFields>(true, [](auto& r) { r.nickformresult = "dave"; });
  f.list().ToolButton5Click();
  const auto& asked = d.calls().last().as<TnickformFields>();
  EXPECT_EQ(asked.caption, "Add Nickname");
  EXPECT_EQ(asked.Edit1, "NewNick1");
  EXPECT_EQ(asked.Label1,
            "Most Servers allow a max of 9 characters for Nicknames.  Do not use any of these "
            "characters : ',.+<>!@#$%*:;");
  d.queue<TnickformFields>(false);  // cancelled
  f.list().ToolButton5Click();
  EXPECT_EQ(f.list().nicks(), QStringList({"dave"}));

  // An edit keeps the row's state and columns and moves it to its sorted place.
  f.add({"bob"});
  f.list().isonreply("dave bob");
  // Rows are found without regard to case, so "DAVE" fills the row of "dave".
  f.list().setsubitem("DAVE", 2, "d@host");
  // Row 1 is dave, behind bob. As "aaron" it sorts to row 0, and the selection has to follow it
  // there.
  f.list().setselected(1);
  d.queue<TnickformFields>(true, [](auto& r) { r.nickformresult = "aaron"; });
  f.list().ToolButton18Click();
  EXPECT_EQ(d.calls().last().as<TnickformFields>().caption, "Edit Nickname");
  EXPECT_EQ(d.calls().last().as<TnickformFields>().Edit1, "dave");
  EXPECT_EQ(f.list().nicks(), QStringList({"aaron", "bob"}));
  EXPECT_EQ(f.list().selected(), 0);
  EXPECT_TRUE(f.list().isonline(0));
  EXPECT_EQ(f.list().subitem(0, 2), "d@host");

  f.list().ToolButton19Click();
  EXPECT_EQ(f.list().nicks(), QStringList({"bob"}));
  // With aaron gone, bob moves up to row 0 and is selected, so repeated clicks can empty the list.
  // Only then does the selection become -1.
  EXPECT_EQ(f.list().selected(), 0);
  f.list().ToolButton19Click();
  EXPECT_EQ(f.list().selected(), -1);
}

TEST(NotifyList, IsonRepliesMarkRowsAndReportChanges) {
  Notify f;
  f.add({"Alice", "bob", "carl"});
  // Puts old text in a row that is still offline, to show that coming online empties its columns.
  f.list().setsubitem("bob", 1, "stale");
  f.list().isonreply("ALICE bob");
  EXPECT_EQ(f.online(), QStringList({"Alice", "bob"}));
  EXPECT_EQ(f.list().subitem(1, 1), "");
  EXPECT_EQ(f.refreshed, QStringList({"Alice", "bob"}));
  EXPECT_EQ(f.fired, QStringList({"a user on your notify list has joined irc|Alice",
                                  "a user on your notify list has joined irc|bob"}));
  // The first reply says "is on IRC", as these users may have been there for long. Later arrivals
  // are worded "has joined IRC".
  EXPECT_TRUE(f.status().contains("Alice is on IRC."));
  EXPECT_TRUE(f.status().contains("bob is on IRC."));

  // Later replies: only changes are reported; a nick must match whole.
  f.fired.clear();
  f.refreshed.clear();
  // Bob was online already and gives no report, "carlos" must not mark carl, and the blank at the
  // end must not count as a nick.
  f.list().isonreply("bob carlos carl ");
  EXPECT_EQ(f.online(), QStringList({"bob", "carl"}));
  EXPECT_TRUE(f.status().contains("Alice has Left IRC."));
  EXPECT_TRUE(f.status().contains("carl has joined IRC."));
  EXPECT_EQ(f.fired, QStringList({"a user on your notify list as left irc|Alice",
                                  "a user on your notify list has joined irc|carl"}));
  // A refresh is asked for arrivals alone: carl is here, while Alice, who left, is not.
  EXPECT_EQ(f.refreshed, QStringList({"carl"}));
  // An empty reply is a valid answer meaning that nobody is online, so it must clear the rows and
  // not be skipped.
  f.list().isonreply("");
  EXPECT_TRUE(f.online().isEmpty());
}

TEST(NotifyList, LoginPollsAtOnceThenEverySecondTickAndDisconnectResets) {
  Notify f;
  f.add({"bob", "carl"});
  // Set before the login so that no tick can come by itself; the ticks below are then the only
  // ones.
  f.link().lagisontimer().setManual(true);
  ASSERT_TRUE(f.login());
  EXPECT_TRUE(f.server.received("ISON bob carl"));
  f.server.clearLines();
  // The first tick after the login sends no ISON and the second does, so the poll runs at half the
  // timer's rate.
  f.link().lagisontimer().fire();
  EXPECT_FALSE(f.sent().contains("ISON bob carl"));
  f.link().lagisontimer().fire();
  EXPECT_TRUE(f.sent().contains("ISON bob carl"));

  f.feed(":irc.fake.test 303 me :bob");
  EXPECT_TRUE(f.status().contains("bob is on IRC."));
  f.list().setsubitem("bob", 8, "#chan");
  f.link().connectbuttondisconnectClick();
  EXPECT_TRUE(f.online().isEmpty());
  EXPECT_EQ(f.list().subitem(0, 8), "");
  EXPECT_TRUE(f.list().Tag);
  // The column is at its least width, 60. Even "#chan", at 5 x 8 + 15 = 55 pixels, would not have
  // widened it.
  EXPECT_EQ(f.list().columnwidths()[8], 45 + 15);
}

TEST(NotifyList, AnEmptyListSendsNoIson) {
  Notify f;
  // Keeps timer ticks out, so the login is the one moment at which a poll could have been sent.
  f.link().lagisontimer().setManual(true);
  ASSERT_TRUE(f.login());
  for (const QByteArray& line : f.server.lines()) EXPECT_FALSE(line.startsWith("ISON")) << line.toStdString();
}

TEST(NotifyList, ColumnsFitTheirWidestTextOrHide) {
  Notify f;  // characters 8 pixels wide
  f.add({"bob"});
  f.list().notifycolumnsfit();
  // These are the least widths. "bob" needs 3 x 8 + 15 = 39 pixels, far below the 115 of the first
  // column.
  EXPECT_EQ(f.list().columnwidths(), (std::array<int, 9>{115, 40, 50, 45, 35, 40, 40, 50, 60}));

  f.add({QString(20, 'x')});
  f.list().setsubitem("bob", 5, "1234");
  f.list().notifycolumnsfit();
  // Twenty characters of 8 pixels plus a margin of 15 give 175, which is over the least width. In
  // the same way "1234" needs 47, more than the 40 of its column.
  EXPECT_EQ(f.list().columnwidths()[0], 160 + 15);
  EXPECT_EQ(f.list().columnwidths()[5], 32 + 15);
  f.list().ToolButton19Click();  // the long nick was added last, so it is selected
  f.list().notifycolumnsfit();
  EXPECT_EQ(f.list().columnwidths()[0], 115);

  // The button toggles the column. Hiding it sets the width to 0 but keeps the text, so the second
  // click gets back to 47 without new data.
  f.list().columnbuttonClick(5);
  EXPECT_FALSE(f.t->settings().notify.pingbutton);
  EXPECT_EQ(f.list().columnwidths()[5], 0);
  f.list().columnbuttonClick(5);
  EXPECT_TRUE(f.t->settings().notify.pingbutton);
  EXPECT_EQ(f.list().columnwidths()[5], 47);
}

TEST(NotifyList, RefreshAsksAgainAndEmptiesTheColumns) {
  Notify f;
  f.add({"bob"});
  f.list().isonreply("bob");
  // Coming online has already asked for one refresh; without this the button's own request could
  // not be told apart from it.
  f.refreshed.clear();
  f.list().setsubitem("bob", 3, "irc.x");
  f.list().ToolButton23Click();
  EXPECT_EQ(f.refreshed, QStringList({"bob"}));
  EXPECT_EQ(f.list().subitem(0, 3), "");
  // A refresh empties the columns but leaves the online state, which changes with ISON replies and
  // not here.
  EXPECT_TRUE(f.list().isonline(0));
}

TEST(NotifyList, NicksComeFromTheSettingsFileAndGoBack) {
  // The empty entry between the two commas is dropped and the rest sorted. The fifth digit of
  // 11110111 is the 0, and it hides column 5.
  Notify f({{"velmar.ini", "[NOTIFY]\r\nnotifies=zed,amy,,bob\r\nnotifylimit=11110111\r\n"}});
  EXPECT_EQ(f.list().nicks(), QStringList({"amy", "bob", "zed"}));
  EXPECT_EQ(f.list().columnwidths()[5], 0);  // Ping is up
  f.list().addnotifynick("cy");
  // The nicks and the column digits are written on shutdown, so the file can be read only after
  // it.
  f.t->shutdown();
  const QByteArray ini = f.t.readFile("velmar.ini");
  EXPECT_TRUE(ini.contains("notifies=amy,bob,cy,zed")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("notifylimit=11110111")) << ini.toStdString();
}
