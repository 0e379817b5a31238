#include "commands/menumods.h"

#include <QDir>

#include "base/settings.h"
#include "commands/boxform.h"
#include "commands/chatmenu.h"
#include "commandsfixture.h"
#include "platform/inifile.h"

namespace {

using Bytes = QList<QByteArray>;

}  // namespace

// The prompts of a text, answered in order; an answer is never asked again.
TEST(ExpandBoxes, AsksEachPromptOnceLeftToRight) {
  struct Row {
    QString text;
    QStringList answers;
    QStringList asked;  // the captions shown
    QString result;
  } rows[] = {
      {"/msg [boxWho?] hi", {"bob"}, {"Who?"}, "/msg bob hi"},
      {"[boxOne][boxTwo] x", {"1", "2"}, {"One", "Two"}, "12 x"},
      // An answer holding a prompt is taken as written.
      {"a [boxQ] b", {"[boxAgain]"}, {"Q"}, "a [boxAgain] b"},
      {"a [boxQ] [boxR]", {"x]"}, {"Q", "R"}, "a x] y"},
      // Without a "]" the prompt's opening goes and the rest stays.
      {"say [boxnever closed", {}, {}, "say never closed"},
      {"[BOX upper]", {}, {}, "[BOX upper]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.toStdString());
    ScriptedDialogs d;
    QStringList answers = row.answers;
    if (row.text == "a [boxQ] [boxR]") answers << "y";
    for (const QString& a : answers) d.queue<TboxformFields>(true, [a](TboxformFields& f) { f.boxtext = a; });
    EXPECT_EQ(expandboxes(row.text, d), row.result);
    QStringList asked;
    for (const auto& c : d.calls()) asked << c.as<TboxformFields>().caption;
    EXPECT_EQ(asked, row.asked);
  }
  // A box closed without Enter (the window manager's close) cancels the whole text.
  ScriptedDialogs d;
  d.queue<TboxformFields>(true, [](TboxformFields& f) { f.boxtext = "1"; });
  EXPECT_EQ(expandboxes("[boxA] [boxB]", d), std::nullopt);
  EXPECT_EQ(d.count("Tboxform"), 2);
}

struct MenuModsFixture : CommandsFixture {
  MenuMods& mods() { return f.t->menumods(); }
  ChatMenu& menu() { return f.t->chatmenu(); }
  QString modpath(const QString& name) { return f.t.folder() + "Menu Mods/" + name; }
};

TEST_F(MenuModsFixture, FilesAreBoundedAndReadUpToTheFirstMissingKey) {
  f.t.writeFile("Menu Mods/huge.mod",
                "[MOD]\r\nmaxmod=2147483647\r\n0=Top\r\n1=.A:/raw A\r\n2=\r\n3=.B:/raw B\r\n"
                "5=.C:/raw C\r\n");
  EXPECT_EQ(readmenumodfile(modpath("huge.mod")), QStringList({"Top", ".A:/raw A", ".B:/raw B"}));
  f.t.writeFile("Menu Mods/bad.mod", "[MOD]\r\nmaxmod=lots\r\n0=Top\r\n");
  EXPECT_TRUE(readmenumodfile(modpath("bad.mod")).isEmpty());
  EXPECT_TRUE(readmenumodfile(modpath("missing.mod")).isEmpty());
  QDir().mkpath(modpath("folder.mod"));
  EXPECT_TRUE(readmenumodfile(modpath("folder.mod")).isEmpty());

  // Saving 3 lines over a file of 10 leaves the keys after them; loading reads up to maxmod.
  QByteArray ten = "[MOD]\r\nmaxmod=9\r\n";
  for (int i = 0; i < 10; ++i) ten += QByteArray::number(i) + "=old" + QByteArray::number(i) + "\r\n";
  f.t.writeFile("Menu Mods/ten.mod", ten);
  ASSERT_TRUE(writemenumodfile(modpath("ten.mod"), {"Mine", "", ".X:/raw X"}));
  const IniFile ini(modpath("ten.mod"));
  EXPECT_EQ(ini.readString("MOD", "maxmod"), "2");
  EXPECT_EQ(ini.readString("MOD", "1"), "");
  EXPECT_EQ(ini.readString("MOD", "9"), "old9");
  EXPECT_EQ(readmenumodfile(modpath("ten.mod")), QStringList({"Mine", ".X:/raw X"}));
}

TEST_F(MenuModsFixture, SaveLoadAndTheLabel) {
  Settings& s = f.t->settings();
  ScriptedDialogs& d = f.t.dialogs();
  mods().setmenupile({"Mine", ".Hi:/raw HI"});
  d.queueFileName(modpath("saved.mod"));
  mods().ToolButton74Click();
  EXPECT_EQ(d.calls().last().caption, "Save Menu Mod");
  EXPECT_EQ(s.modname, "saved.mod");
  EXPECT_EQ(mods().Label50(), "Current Menu Mod is :saved.mod");
  EXPECT_EQ(readmenumodfile(modpath("saved.mod")), QStringList({"Mine", ".Hi:/raw HI"}));
  EXPECT_TRUE(menu().menumod().present);  // compiled after saving

  // A file chosen in another folder is the file read.
  f.t.writeFile("elsewhere/other.mod", "[MOD]\r\nmaxmod=1\r\n0=Other\r\n1=.Go:/raw GO\r\n");
  f.t.writeFile("Menu Mods/other.mod", "[MOD]\r\nmaxmod=0\r\n0=Wrong\r\n");
  d.queueFileName(f.t.folder() + "elsewhere/other.mod");
  mods().ToolButton73Click();
  EXPECT_EQ(d.calls().last().caption, "Load Menu Mod");
  EXPECT_EQ(d.calls().last().folder, modpath("saved.mod"));
  EXPECT_EQ(s.modname, "other.mod");
  EXPECT_EQ(mods().menupile(), QStringList({"Other", ".Go:/raw GO"}));
  EXPECT_EQ(menu().menumod().caption, "Other");
  mods().ToolButton73Click();  // cancelled: nothing changes
  EXPECT_EQ(s.modname, "other.mod");
}

// The start-up loads the menu mod named in the settings, found ignoring case.
TEST(MenuModsStartup, LoadsAndCompilesTheNamedMod) {
  TestClient t({{"velmar.ini", "[MISC]\r\nmodname=Fun.mod\r\n"},
                {"Menu Mods/FUN.MOD", "[MOD]\r\nmaxmod=1\r\n0=Fun\r\n1=.Wave:/me waves\r\n"}});
  t->startup();
  EXPECT_EQ(t->menumods().menupile(), QStringList({"Fun", ".Wave:/me waves"}));
  EXPECT_EQ(t->chatmenu().menumod().caption, "Fun");
}

// A menu mod whose command asks a prompt runs against the server with the answer in its place.
TEST_F(MenuModsFixture, PromptedEntryRunsItsCommands) {
  mods().setmenupile({"Mine", ".Tell:/msg <nick> [boxSay what?]  /raw DONE <channel>"});
  mods().ToolButton43Click();
  chan->nicklist->setProperty("selectedentries", QStringList{"cplain"});
  f.t.dialogs().queue<TboxformFields>(true, [](TboxformFields& r) { r.boxtext = "hello there"; });
  const Bytes sent = wire([&] {
    f.t.popups().queue("Mine/Tell");
    menu().openfor(*chan, 1, PopupPlace{});
  });
  EXPECT_EQ(sent, (Bytes{"PRIVMSG plain :hello there", "DONE #chan"}));
  EXPECT_EQ(f.t.dialogs().calls().last().as<TboxformFields>().caption, "Say what?");
  // A cancelled prompt runs nothing.
  EXPECT_TRUE(wire([&] {
                f.t.popups().queue("Mine/Tell");
                menu().openfor(*chan, 1, PopupPlace{});
              }).isEmpty());
}

// "Compile and View Menu" shows the whole menu where it is asked for, and no item acts.
TEST_F(MenuModsFixture, PreviewActsOnNothing) {
  mods().setmenupile({"Mine", ".Hi:/raw HI"});
  chan->nicklist->setProperty("selectedentries", QStringList{"cplain"});
  menu().openfor(*priv, 2, PopupPlace{});  // the last pop-up hid the channel items
  QObject anchor;
  f.t.popups().queue("User/Give Ops");
  const Bytes sent = wire([&] { mods().ToolButton75Click(PopupPlace{&anchor, QPoint(0, 20), false}); });
  EXPECT_TRUE(sent.isEmpty());
  const auto& shown = f.t.popups().shown().last();
  EXPECT_EQ(shown.place.widget, &anchor);
  EXPECT_EQ(shown.place.point, QPoint(0, 20));
  EXPECT_EQ(menu().Tag, -1);
  const QStringList top = ScriptedPopups::captions(shown.items);
  for (const char* caption : {"Channel", "Private Chat", "DCC Chat", "Untile", "Server Messages", "Mine"})
    EXPECT_TRUE(top.contains(caption)) << caption;
}
