/*
 * Checks the list of recently used servers: how an entry is split, how logins reorder the list,
 * how it goes to the ini file and back, and how a menu item connects. A login is imitated by
 * setting the link's current server and calling addrecentserver, so the tests of the list need no
 * socket; the menu test uses the fake server.
 */
#include "irc/recentservers.h"

#include <gtest/gtest.h>

#include "base/statuslist.h"
#include "irc/serverlink.h"
#include "ircfixture.h"
#include "platform/inifile.h"
#include "support/testclient.h"

namespace {

const QChar sep(1);

// Puts a server on the list as a login would, without connecting. The current server has to be set
// first, since addrecentserver takes no arguments and works from the link's state.
void loggedin(Client& c, const QString& title, const QString& host, int port, const QString& commands = {}) {
  ServerLink& link = c.serverlink();
  link.setcurrentserver({host, QString::number(port), {}, commands, title}, port);
  c.recentservers().addrecentserver();
}

}  // namespace

// The first three separators divide the fields and the rest belongs to the commands, so a
// separator inside them stays. Missing fields come out empty.
TEST(RecentServers, EntriesSplitIntoTheirFourFields) {
  const struct {
    QString entry;
    RecentEntry fields;
  } cases[] = {
      {"", {}},
      {QString("Net - a") + sep + "irc.a" + sep + "6667" + sep + "/join #x" + sep + "more",
       {"Net - a", "irc.a", "6667", QString("/join #x") + sep + "more"}},
      {QString("only") + sep + "host", {"only", "host", "", ""}},
  };
  for (const auto& c : cases) {
    const RecentEntry e = parserecententry(c.entry);
    EXPECT_EQ(QStringList({e.description, e.host, e.port, e.commands}),
              QStringList({c.fields.description, c.fields.host, c.fields.port, c.fields.commands}));
  }
}

TEST(RecentServers, ALoginMovesItsServerOnTopAndTheEleventhPushesTheOldestOut) {
  TestClient t;
  t->startup();
  int builds = 0;
  QObject::connect(&t->recentservers(), &RecentServers::buildrecentmenu, [&] { ++builds; });
  loggedin(*t, "N - a", "irc.a", 6667);
  loggedin(*t, "N - b", "irc.b", 6667);
  loggedin(*t, "N - a", "irc.a", 6667);  // the same again: moved to the top, not doubled
  // A reference to the live list, so the checks below see the logins that follow.
  const QStringList& r = t->recentservers().recentservers();
  EXPECT_EQ(parserecententry(r[0]).host, "irc.a");
  EXPECT_EQ(parserecententry(r[1]).host, "irc.b");
  EXPECT_TRUE(r[2].isEmpty());
  loggedin(*t, "N - a", "irc.a", 7000);  // another port is another entry
  EXPECT_EQ(parserecententry(r[1]).port, "6667");
  // Ten new hosts fill the ten places: both irc.a entries and irc.b drop out, and x0, the first
  // one added, ends at the bottom.
  for (int i = 0; i < 10; ++i) loggedin(*t, "N - x", "irc.x" + QString::number(i), 6667);
  EXPECT_EQ(r.size(), 10);
  EXPECT_EQ(parserecententry(r[0]).host, "irc.x9");
  EXPECT_EQ(parserecententry(r[9]).host, "irc.x0");
  // Three logins, the one with another port and ten in the loop make 14 signals, so a login that
  // merely moves an entry rebuilds the menu too.
  EXPECT_EQ(builds, 14);
}

TEST(RecentServers, TheListSurvivesARestartAndClearingSavesTenEmptyEntries) {
  TestClient t;
  t->startup();
  loggedin(*t, "N - a", "irc.a", 6667, "/join #a");
  t->shutdown();
  const IniFile ini(t.folder() + "velmar.ini");
  EXPECT_EQ(ini.readString("servers", "recent0"), "N - a");
  EXPECT_EQ(ini.readString("servers", "recenthost0"), "irc.a");
  EXPECT_EQ(ini.readString("servers", "recentport0"), "6667");
  EXPECT_EQ(ini.readString("servers", "recentcommand0"), "/join #a");
  EXPECT_TRUE(ini.valueExists("servers", "recent9"));

  TestClient again({{"velmar.ini", t.readFile("velmar.ini")}});
  again->startup();
  EXPECT_EQ(again->recentservers().recentservers()[0],
            QString("N - a") + sep + "irc.a" + sep + "6667" + sep + "/join #a");
  again->recentservers().ToolButton2Click();
  again->shutdown();
  const IniFile cleared(again.folder() + "velmar.ini");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(cleared.readString("servers", "recent" + QString::number(i), "x"), "");
}

TEST(RecentServers, AMenuItemConnectsWithoutAPasswordAndABadPortStartsNothing) {
  IrcFixture f;
  // The ini text is built here because the fake server's port is known at run time only.
  f.t->recentservers().load([&] {
    IniFile ini;
    ini.loadBytes("[servers]\r\nrecent0=Local - fake\r\nrecenthost0=127.0.0.1\r\nrecentport0=" +
                  QByteArray::number(f.server.port()) + "\r\nrecent1=Broken\r\n");
    return ini;
  }());
  f.t->recentservers().recClick(1);  // port "empty"
  EXPECT_FALSE(f.link().connecting());
  EXPECT_TRUE(f.link().controls().connectbuttonconnect);
  f.t->recentservers().recClick(0);
  EXPECT_TRUE(f.server.waitForClient());
  EXPECT_TRUE(f.server.waitForLine("USER "));
  // The stored entry has no field for a password, so the login begins without PASS. Waiting for
  // USER first ensures that a PASS sent before it would be in the list.
  for (const QByteArray& line : f.server.lines()) EXPECT_FALSE(line.startsWith("PASS"));
  EXPECT_TRUE(f.t->status().lines().contains("Looking up Local - fake..."));
}
