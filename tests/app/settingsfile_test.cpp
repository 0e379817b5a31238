#include "app/settingsfile.h"

#include <gtest/gtest.h>

#include "app/client.h"
#include "chat/poster.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "platform/inifile.h"
#include "support/testclient.h"

TEST(SettingsFile, EveryValueWrittenAtShutdownIsReadAtTheNextStart) {
  TestClient t;
  t->startup();
  Settings& s = t->settings();
  s.misc.Edit10 = " Title ";
  s.misc.RadioButton9 = true;
  s.misc.RadioButton10 = false;
  s.misc.Edit21 = " /opt/browser ";
  s.you = {.nametext = " Name ",
           .emailtext = " me@x ",
           .identdtext = " id ",
           .CheckBox6 = true,
           .Edit2 = " quit text ",
           .CheckBox10 = true,
           .CheckBox8 = true,
           .Edit14 = " away text ",
           .CheckBox2 = true,
           .Edit7 = " leave text "};
  s.winstate = "0";
  s.winx = 11;
  s.winy = 12;
  s.winwidth = 613;
  s.winheight = 414;
  t->ownnicks().loadnicks("one,two,", "two");
  t->posters().settileframecolor(0x102030);
  t->posters().CheckBox13 = true;
  t->shutdown();

  TestClient again({{"velmar.ini", t.readFile("velmar.ini")}});
  again->startup();
  const Settings& r = again->settings();
  EXPECT_EQ(r.itwasthecat, "Title");
  EXPECT_EQ(r.misc.Edit10, "Title");
  EXPECT_TRUE(r.misc.RadioButton9);
  EXPECT_FALSE(r.misc.RadioButton10);
  EXPECT_EQ(r.misc.Edit21, "/opt/browser");
  EXPECT_EQ(QStringList({r.realname, r.email, r.identd}), QStringList({"Name", "me@x", "id"}));
  EXPECT_EQ(QStringList({r.you.nametext, r.you.emailtext, r.you.identdtext}),
            QStringList({"Name", "me@x", "id"}));
  EXPECT_EQ(r.you.Edit2, " quit text ");  // the messages are written untrimmed
  EXPECT_EQ(r.you.Edit14, " away text ");
  EXPECT_EQ(r.you.Edit7, " leave text ");
  EXPECT_TRUE(r.you.CheckBox2);
  EXPECT_TRUE(r.you.CheckBox6 && r.you.CheckBox10 && r.you.CheckBox8);
  EXPECT_EQ(QList<int>({r.winx, r.winy, r.winwidth, r.winheight}), QList<int>({11, 12, 613, 414}));
  EXPECT_EQ(again->ownnicks().nicks(), QStringList({"one", "two"}));
  EXPECT_EQ(again->serverlink().mynick, "two");
  EXPECT_EQ(again->posters().tileframecolor(), ColorValue(0x102030));
  EXPECT_TRUE(again->posters().CheckBox13);
}

TEST(SettingsFile, AFreshFileHasItsKeysInTheShutdownOrder) {
  TestClient t;
  t->startup();
  t->shutdown();
  const IniFile ini(t.folder() + "velmar.ini");
  EXPECT_EQ(ini.sections(), QStringList({"MISC", "SCRIPTS", "servers", "user", "MESSAGES", "PRIVATECHAT"}));
  EXPECT_EQ(ini.keys("MISC"), QStringList({"itwasthecat", "winstate", "winx", "winy", "winwidth", "winheight",
                                           "tileframecolor", "lastposter", "useposter", "browseroverride",
                                           "browserpath", "autolog", "ignoretraffic"}));
  QStringList servers{"serverlistbookmark"};
  for (int i = 0; i < 10; ++i) {
    const QString n = QString::number(i);
    servers << "recent" + n << "recenthost" + n << "recentport" + n << "recentcommand" + n;
  }
  EXPECT_EQ(ini.keys("servers"), servers);
  EXPECT_EQ(ini.keys("SCRIPTS"), QStringList({"last"}));
  EXPECT_EQ(ini.keys("user"), QStringList({"nicks", "lastnick", "name", "email", "identd"}));
  EXPECT_EQ(ini.keys("MESSAGES"), QStringList({"quit", "leave", "away", "xquit", "xleave", "xversion",
                                               "joinoninvite", "invisible"}));
  EXPECT_EQ(ini.keys("PRIVATECHAT"), QStringList({"ignoreall"}));
}

TEST(SettingsFile, ChatWindowOptionsComeBack) {
  TestClient t;
  t->startup();
  Settings& s = t->settings();
  s.toolbar.ToolButton4 = true;
  s.toolbar.ToolButton7 = true;
  s.privatechat.CheckBox11 = true;
  s.you.CheckBox1 = true;
  t->shutdown();
  TestClient again({{"velmar.ini", t.readFile("velmar.ini")}});
  again->startup();
  const Settings& r = again->settings();
  EXPECT_TRUE(r.toolbar.ToolButton4 && r.toolbar.ToolButton7 && r.privatechat.CheckBox11 && r.you.CheckBox1);
}

TEST(SettingsFile, ValuesThatAreNoNumberOrFlagReadAsTheirDefaults) {
  TestClient t({{"velmar.ini",
                 "[MISC]\r\nwinstate=0\r\nwinx=left\r\nwiny= 7 \r\nbrowseroverride=yes\r\nbrowserpath=/x\r\n"
                 "ignoretraffic=2\r\nautolog=x\r\n[MESSAGES]\r\nxquit=true\r\ninvisible=1\r\n"}});
  t->startup();
  const Settings& s = t->settings();
  EXPECT_EQ(s.winx, 100);
  EXPECT_EQ(s.winy, 7);
  EXPECT_FALSE(s.misc.RadioButton9);  // only "1" picks the own browser; its path is then not read
  EXPECT_TRUE(s.misc.RadioButton10);
  EXPECT_NE(s.misc.Edit21, "/x");
  EXPECT_FALSE(s.you.CheckBox6);
  EXPECT_TRUE(s.you.CheckBox10);
  EXPECT_TRUE(s.toolbar.ToolButton4 && s.toolbar.ToolButton7);  // toolbar toggles: down for all but "0"
}
