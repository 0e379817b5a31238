/*
 * Checks the user's own nicknames: sorting, the step to the next nick, the form in the settings
 * file, and the actions that add, edit, delete and use a nick. The list is one thing and the
 * current nick, kept by the link, another; loading or deleting can change the current nick, while
 * editing does not. On a live connection, choosing a nick sends a request, and the current nick
 * stays until the server answers.
 */
#include <gtest/gtest.h>

#include "irc/dialogfields.h"
#include "ircfixture.h"
#include "platform/inifile.h"

namespace {

// Sets the marked rows for a delete, clearing the old marks first. They are separate from the item
// index, which names the row to edit or use.
void select(OwnNicks& n, std::initializer_list<int> rows) {
  n.selection().clearSelection();
  for (int r : rows) n.selection().select(n.mynicklistbox().index(r), QItemSelectionModel::Select);
}

}  // namespace

TEST(OwnNicks, NextNicknameWraps) {
  IrcFixture f;
  f.nicks().loadnicks("gamma,Alpha,beta,", "beta");
  EXPECT_EQ(f.nicks().nicks(), QStringList({"Alpha", "beta", "gamma"}));
  // The step goes to the next row and from the last one back to the first. Unlike the sorting, the
  // search respects case, so "alpha" counts as unknown and gets the first nick.
  EXPECT_EQ(f.nicks().nextnickname("Alpha"), "beta");
  EXPECT_EQ(f.nicks().nextnickname("gamma"), "Alpha");
  EXPECT_EQ(f.nicks().nextnickname("alpha"), "Alpha");  // exact: not listed
  f.nicks().loadnicks("", "x");
  // With an empty list there is nothing to step to, and callers get an empty text.
  EXPECT_EQ(f.nicks().nextnickname("x"), "");
}

TEST(OwnNicks, SettingsFileLoadsAndSavesTheNicks) {
  // With no comma at the end, "two" is lost on loading. The last nick used is then not in the
  // list, so the first one becomes current.
  IrcFixture f({{"velmar.ini", "[USER]\r\nnicks=one,two\r\nlastnick=two\r\n"}});
  // The text after the last comma is no nick.
  EXPECT_EQ(f.nicks().nicks(), QStringList({"one"}));
  EXPECT_EQ(f.link().mynick(), "one");
  EXPECT_EQ(f.nicks().Panel6, "Your Nickname is: one");

  IrcFixture g({{"velmar.ini", "[USER]\r\nnicks=one,two,\r\nlastnick=two\r\n"}});
  EXPECT_EQ(g.link().mynick(), "two");
  EXPECT_EQ(g.nicks().itemindex(), 1);
  g.t->shutdown();
  const IniFile ini(g.t.folder() + "velmar.ini");
  // The comma at the end is written back, or "two" would be missing after the next start.
  EXPECT_EQ(ini.readString("USER", "nicks"), "one,two,");
  EXPECT_EQ(ini.readString("USER", "lastnick"), "two");

  IrcFixture none;
  EXPECT_EQ(none.link().mynick(), "Yournick");
  EXPECT_EQ(none.nicks().itemindex(), -1);
}

TEST(OwnNicks, UsingANickWhileConnectedAsksTheServer) {
  IrcFixture f;
  f.nicks().loadnicks("me,other,", "me");
  ASSERT_TRUE(f.login("me"));
  f.server.clearLines();
  f.nicks().usenickname("me");  // the current nick: nothing
  f.nicks().setitemindex(1);
  f.nicks().mynicklistboxDblClick();
  // The setting is changed before the click because the handler acts on its value.
  f.t->settings().you.CheckBox10 = true;
  f.nicks().CheckBox10Click();
  // Waits for the last line expected, so that the comparison below sees all of them. It also shows
  // that choosing the current nick sent nothing.
  ASSERT_TRUE(f.server.waitForLine("MODE"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"NICK other", "MODE me +i"}));
  EXPECT_EQ(f.status().last(), "Trying to your change Nickname to other.");
  EXPECT_EQ(f.link().mynick(), "me");  // changes when the server's NICK comes back
}

TEST(OwnNicks, DeleteKeepsOneNickAndMakesTheSelectedOneCurrent) {
  IrcFixture f;
  f.nicks().loadnicks("a,b,c,", "b");
  select(f.nicks(), {0, 1, 2});
  // All three rows are marked, but the delete stops at one nick. The current nick b is gone, so
  // the remaining c takes its place.
  f.nicks().ToolButton38Click();
  EXPECT_EQ(f.nicks().nicks(), QStringList({"c"}));
  EXPECT_EQ(f.link().mynick(), "c");
  f.nicks().ToolButton38Click();  // one entry: nothing
  EXPECT_EQ(f.nicks().nicks(), QStringList({"c"}));

  f.nicks().loadnicks("a,b,c,", "a");
  select(f.nicks(), {2});
  f.nicks().ToolButton38Click();
  EXPECT_EQ(f.nicks().nicks(), QStringList({"a", "b"}));
  // Here the deleted row was not the current nick, so a stays current.
  EXPECT_EQ(f.link().mynick(), "a");
  EXPECT_EQ(f.nicks().itemindex(), 0);
}

TEST(OwnNicks, AddAndEditGoThroughTheNickDialog) {
  IrcFixture f;
  f.nicks().loadnicks("bob,dave,", "bob");
  ScriptedDialogs& d = f.t.dialogs();
  d.queue<TnickformFields>(true, [](auto& r) { r.nickformresult = "carl"; });
  f.nicks().ToolButton37Click();
  EXPECT_EQ(f.nicks().nicks(), QStringList({"bob", "carl", "dave"}));
  const auto& asked = d.calls().last().as<TnickformFields>();
  EXPECT_EQ(asked.caption, "Add Nickname");
  EXPECT_EQ(asked.Edit1, "");
  EXPECT_TRUE(asked.Label1.startsWith("Most Servers allow a max of 9 characters"));

  d.queue<TnickformFields>(false, [](auto& r) { r.nickformresult = ""; });  // cancelled
  f.nicks().ToolButton37Click();
  EXPECT_EQ(f.nicks().nicks().size(), 3);

  // Row 2 is dave, since adding carl put him between bob and dave.
  f.nicks().setitemindex(2);
  d.queue<TnickformFields>(true, [](auto& r) { r.nickformresult = "aaron"; });
  f.nicks().ToolButton29Click();
  EXPECT_EQ(d.calls().last().as<TnickformFields>().Edit1, "dave");
  EXPECT_EQ(d.calls().last().as<TnickformFields>().caption, "Edit Nickname");
  EXPECT_EQ(f.nicks().nicks(), QStringList({"bob", "carl", "aaron"}));  // replaced in place
  EXPECT_EQ(f.nicks().itemindex(), 2);
  EXPECT_EQ(f.link().mynick(), "bob");  // editing does not change the current nick
}
