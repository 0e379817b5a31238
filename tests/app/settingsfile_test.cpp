/*
 * Checks that the client's state survives being written to velmar.ini at shutdown and read at the
 * next start-up. The round-trip tests change values in one client, shut it down and give the bytes
 * of its file to a second client with a folder of its own. Other tests start from ini text written
 * by hand to fix how single values are read, or compare the written bytes with golden files. The
 * file may be read only after shutdown, which writes it. Paths below the program folder differ
 * from client to client, so byte comparisons replace that folder first.
 */
#include "app/settingsfile.h"

#include <gtest/gtest.h>

#include <QFile>

#include "app/client.h"
#include "chat/poster.h"
#include "dcc/dccreceive.h"
#include "irc/ownnicks.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "irc/servertree.h"
#include "platform/inifile.h"
#include "scripts/scriptfiles.h"
#include "support/testclient.h"

TEST(SettingsFile, EveryValueWrittenAtShutdownIsReadAtTheNextStart) {
  TestClient t;
  t->startup();
  Settings& s = t->settings();
  // The blanks around this and the texts below show after the round trip which values are trimmed
  // and which are kept as typed.
  s.misc.Edit10 = " Title ";
  s.misc.RadioButton9 = true;
  s.misc.RadioButton10 = false;
  s.misc.Edit21 = " /opt/browser ";
  // Assigning a whole struct sets the fields that are not named back to their member defaults, so
  // what earlier lines put there is lost.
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
  // The comma after "two" ends that nick and adds no empty third one. The second argument is the
  // nick to select.
  t->ownnicks().loadnicks("one,two,", "two");
  t->posters().settileframecolor(0x102030);
  t->posters().CheckBox13 = true;
  t->shutdown();

  // Only the ini file goes across, so whatever the second client knows of the first was stored in
  // it.
  TestClient again({{"velmar.ini", t.readFile("velmar.ini")}});
  again->startup();
  const Settings& r = again->settings();
  // One stored title fills both this field and the edit field.
  EXPECT_EQ(r.itwasthecat, "Title");
  EXPECT_EQ(r.misc.Edit10, "Title");
  EXPECT_TRUE(r.misc.RadioButton9);
  EXPECT_FALSE(r.misc.RadioButton10);
  EXPECT_EQ(r.misc.Edit21, "/opt/browser");
  // The first run set only the fields in you; these three are filled at start-up from the same
  // stored values.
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
  EXPECT_EQ(again->serverlink().mynick(), "two");
  EXPECT_EQ(again->posters().tileframecolor(), ColorValue(0x102030));
  EXPECT_TRUE(again->posters().CheckBox13);
}

namespace {

// A golden file with the program folder written as "@APPDIR@".
QByteArray golden(const char* name, const QString& appdir) {
  QFile f(QStringLiteral(VELMAR_TEST_DATA "/app/golden/") + name);
  // ASSERT cannot be used in a function that returns a value. If the file does not open, the
  // result is empty and the caller's comparison fails as well.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll().replace("@APPDIR@", appdir.toUtf8());
}

// Writes what the file holds beside the golden file when VELMAR_WRITE_GOLDEN is set, to review.
void compare(const QByteArray& written, const char* name, const QString& appdir) {
  // With the variable set, the golden file takes the new bytes first, so the comparison at the end
  // is made with those same bytes.
  if (qEnvironmentVariableIsSet("VELMAR_WRITE_GOLDEN")) {
    QFile f(QStringLiteral(VELMAR_TEST_DATA "/app/golden/") + name);
    // A failed ASSERT leaves only this function; the test that called it goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // replace changes the array it is called on, so it works on a copy and the comparison below
    // still gets the original bytes.
    f.write(QByteArray(written).replace(appdir.toUtf8(), "@APPDIR@"));
  }
  EXPECT_EQ(written, golden(name, appdir)) << written.toStdString();
}

}  // namespace

TEST(SettingsFile, AFreshFileHasEveryKeyWithItsDefaultInTheShutdownOrder) {
  // No ini file is given, so what shutdown writes comes from the defaults alone.
  TestClient t;
  t->startup();
  t->shutdown();
  compare(t.readFile("velmar.ini"), "defaults.ini", t.folder());
}

namespace {

// A state in which every value of the file differs from its default; the client has the script
// file of the state.
const QByteArray knownscript = "[DATA]\r\nmaxobject=-1\r\n";

// Call it after start-up, which fills the settings itself and would read over these values.
void setknownstate(Client& c) {
  Settings& s = c.settings();
  c.scripts().loadscript("my.set.sct");
  IniFile recent;
  // The recent servers live in an object of their own and not in Settings, so they are loaded from
  // ini text held in memory.
  recent.loadBytes(
      "[servers]\r\nrecent0=Net\r\nrecenthost0=irc.net\r\nrecentport0=6667\r\nrecentcommand0=/join #a\r\n");
  c.recentservers().load(recent);
  s.fileserver = {.Memo1 = {"nick,100"},
                  .Edit22 = "/srv/root",
                  .Edit23 = "!files",
                  .CheckBox16 = true,
                  .UpDown4 = 7,
                  .Edit28 = "/srv/up",
                  .Edit30 = "1000",
                  .UpDown2 = 4,
                  .UpDown3 = 11,
                  .UpDown5 = 61,
                  .Edit20 = "good.txt",
                  .Edit26 = "no.txt",
                  .Edit27 = "greet.txt",
                  .Edit13 = "timed.txt",
                  .Edit17 = "#files",
                  .UpDown1 = 12,
                  .CheckBox12 = true};
  s.misc.Edit10 = "Title";
  // Start-up fills both title fields from one stored value, so both must hold the same text here
  // or the comparison after the restart fails. The same goes for the name, email and ident pairs
  // below.
  s.itwasthecat = "Title";
  s.modname = "my.mod";
  s.receiving.filterlist = {"*.txt /docs", "*.ogg /music"};
  // The empty alias at the end must survive the file as a line of its own.
  s.misc.aliaslist = {"/hi /msg <nick> hi", ""};
  s.winstate = "0";
  s.winx = 10;
  s.winy = 20;
  s.winwidth = 800;
  s.winheight = 600;
  c.posters().settileframecolor(0x112233);
  c.posters().CheckBox13 = true;
  s.misc.RadioButton9 = true;
  s.misc.RadioButton10 = false;
  s.misc.Edit21 = "/opt/browser";
  s.sound.CheckBox15 = true;
  s.sound.CheckBox14 = true;
  // The first row has a sound linked and is checked; the last row, 34, is only checked. Together
  // they cover both ends of the list and a row without a sound.
  s.sound.soundlist[0] = {"You Connecting to Server - /snd/hello.wav", true};
  s.sound.soundlist[34].checked = true;
  s.sound.pdefaultsoundpath = "/snd/";
  s.sound.sounddialogpath = "/snd/dialog/";
  s.sound.psounddialogpath = "/snd/p/";
  c.ownnicks().loadnicks("one,two,", "two");
  s.toolbar = {.ToolButton4 = true, .ToolButton7 = true};
  s.you.nametext = s.realname = "Real Name";
  s.you.emailtext = s.email = "me@example.org";
  s.you.identdtext = s.identd = "ident";
  s.ignore = {.ComboBox1 = 7, .CheckBox3 = true, .SpinEdit2 = 20, .permanent = {"pest", "troll"}};
  // Each group of three buttons is stored as one number, so just one may be on: RadioButton4 in
  // the first group and RadioButton8 in the second.
  s.dcc = {.RadioButton3 = false,
           .RadioButton4 = true,
           .RadioButton5 = false,
           .RadioButton8 = true,
           .RadioButton7 = false,
           .RadioButton6 = false};
  c.dccreceives().filesavefolder = "/dl/";
  s.notify = {.channelsbutton = false, .versionbutton = false, .notifies = {"ann", "bob"}};
  s.display = {.recent = "night", .themeuses = {"#a,night", "bob,day"}};
  s.you.Edit2 = "quit";
  s.you.Edit7 = "leave";
  s.you.Edit12 = "time";
  s.you.Edit11 = "version";
  s.you.Edit15 = "ping";
  s.you.Edit14 = "away";
  s.you.CheckBox6 = s.you.CheckBox2 = s.you.CheckBox4 = s.you.CheckBox8 = s.you.CheckBox9 = s.you.CheckBox5 =
      true;
  // The second favourite has a channel alone, so empty fields go through the file too.
  s.ListView1 = {{"#a", "first", "key", "http://a.example", "/mode #a +n"}, {"#b"}};
  s.you.CheckBox1 = s.you.CheckBox10 = s.privatechat.CheckBox11 = true;
}

}  // namespace

TEST(SettingsFile, AKnownStateIsWrittenAsTheGoldenFileAndReadBackWhole) {
  TestClient t({{"scripts/my.set.sct", knownscript}});
  t->startup();
  setknownstate(*t);
  // The copy is taken before shutdown, so nothing the exit does to the settings can reach the
  // expected state.
  const Settings state = t->settings();
  t->shutdown();
  const QByteArray written = t.readFile("velmar.ini");
  compare(written, "knownstate.ini", t.folder());

  // The script file has to be supplied again, because the second client does not share the first
  // one's folder.
  TestClient again({{"velmar.ini", written}, {"scripts/my.set.sct", knownscript}});
  again->startup();
  // A copy that can be changed: the few fields that cannot match are made equal on it, so that one
  // comparison covers all the rest.
  Settings back = again->settings();
  back.misc.Edit21 = state.misc.Edit21;            // shows the browser in use
  back.fileserver.Memo1 = state.fileserver.Memo1;  // the credit file is the other folder's
  // No theme was open in the editor: the exit stores "f".
  EXPECT_EQ(back.display.recent, "f");
  back.display.recent = state.display.recent;
  EXPECT_TRUE(back == state);
  EXPECT_EQ(again->posters().tileframecolor(), ColorValue(0x112233));
  EXPECT_TRUE(again->posters().CheckBox13);
  EXPECT_EQ(again->ownnicks().nicks(), QStringList({"one", "two"}));
  EXPECT_EQ(again->serverlink().mynick(), "two");
  EXPECT_EQ(again->recentservers().recentservers(), t->recentservers().recentservers());
  EXPECT_EQ(again->scripts().currentscript, "my.set.sct");
  EXPECT_EQ(again->dccreceives().filesavefolder, "/dl/");
  EXPECT_EQ(again->wwwdde().browserpath(), "/opt/browser");
  again->shutdown();
  // A start and an exit without a change must give back the same bytes. Only paths below the
  // program folder may differ, hence the replacement.
  EXPECT_EQ(again.readFile("velmar.ini"),
            QByteArray(written).replace(t.folder().toUtf8(), again.folder().toUtf8()));
}

TEST(SettingsFile, ReadFormsOfSingleKeys) {
  TestClient t({{"velmar.ini",
                 "[FILESERVER]\r\nrationnum=500\r\nmaxusers=0\r\nroot=\r\n"
                 "[SOUND]\r\nraccept=x\r\nrprivate=0\r\npdefaultsoundpath=\r\n"
                 "[MISC]\r\nautolog=2\r\n"
                 "[servers]\r\nserverlistbookmark=-1\r\n"
                 "[IGNORE]\r\nignoretime=9\r\nfloodlines=1000\r\nfloodprotection=2\r\n"
                 "[DCC]\r\nfileinboundaction=7\r\nchatinboundaction=2\r\n"
                 "[MESSAGES]\r\nxtime=1\r\n"}});
  t->startup();
  const Settings& s = t->settings();
  // Values outside the range move to its nearer end: 500 comes down to 100, and the 0 of maxusers
  // goes up to 1.
  EXPECT_EQ(s.fileserver.UpDown4, 100);  // brought into the range
  EXPECT_EQ(s.fileserver.UpDown2, 1);
  EXPECT_EQ(s.fileserver.Edit22, "");  // a folder given empty stays empty
  // This folder has no key in the text. A missing key takes the default, unlike the empty root
  // above.
  EXPECT_EQ(s.fileserver.Edit28, t.folder() + "Received Files");
  EXPECT_TRUE(s.sound.CheckBox15);  // anything but "0" checks
  EXPECT_FALSE(s.sound.CheckBox14);
  // Here an empty value does not stay empty but becomes the program folder.
  EXPECT_EQ(s.sound.pdefaultsoundpath, t.folder());
  EXPECT_TRUE(s.toolbar.ToolButton7);
  EXPECT_EQ(t->servertree().serverlistbookmark, 1);
  // 9 matches no entry of the box, so none is selected.
  EXPECT_EQ(s.ignore.ComboBox1, -1);
  EXPECT_EQ(s.ignore.SpinEdit2, 100);
  // A 2 does not switch this on, while the sound boxes above take it for on: the flags do not
  // share one rule.
  EXPECT_FALSE(s.ignore.CheckBox3);
  EXPECT_TRUE(s.dcc.RadioButton3);  // another value leaves "Prompt"
  EXPECT_FALSE(s.dcc.RadioButton4 || s.dcc.RadioButton5);
  // chatinboundaction=2 turns on this button and leaves the other two of its group off.
  EXPECT_TRUE(s.dcc.RadioButton8);
  EXPECT_FALSE(s.dcc.RadioButton7 || s.dcc.RadioButton6);
  EXPECT_TRUE(s.you.CheckBox4);  // the VERSION box
  EXPECT_FALSE(s.you.CheckBox5);
}

TEST(SettingsFile, ErasedSectionsLoseWhatTheRunRemovedOthersKeepUnknownKeys) {
  // top is the index of the last filter, so 1 stands for two filters. stray is an unknown key in a
  // section that is written anew, future one in a section that is not.
  TestClient t({{"velmar.ini",
                 "[FILTERS]\r\ntop=1\r\n0=a\r\n1=b\r\nstray=1\r\n[MISC]\r\nfuture=kept\r\n"
                 "[CHANNELS]\r\ntopfav=0\r\nfav0=#a\r\n[Other]\r\nx=1\r\n"}});
  t->startup();
  EXPECT_EQ(t->settings().receiving.filterlist, QStringList({"a", "b"}));
  t->settings().receiving.filterlist.removeFirst();
  t->settings().ListView1.clear();
  t->shutdown();
  const IniFile ini(t.folder() + "velmar.ini");
  // The remaining filter moves from number 1 to 0. The old key 1 would stay behind if the section
  // were not erased before writing, and stray goes with it.
  EXPECT_EQ(ini.keys("FILTERS"), QStringList({"top", "0"}));
  EXPECT_EQ(ini.readString("FILTERS", "0"), "b");
  EXPECT_EQ(ini.keys("CHANNELS"), QStringList({"topfav"}));
  EXPECT_EQ(ini.readString("MISC", "future"), "kept");
  EXPECT_EQ(ini.readString("Other", "x"), "1");
  // An erased section keeps its place in the file when it is filled again.
  EXPECT_EQ(ini.sections().mid(0, 3), QStringList({"FILTERS", "MISC", "CHANNELS"}));
}

TEST(SettingsFile, WithNoPosterToRememberTheNoPosterNameIsWritten) {
  TestClient t({{"velmar.ini", "[MISC]\r\nlastposter=\r\n"}});
  t->startup();
  t->shutdown();
  EXPECT_EQ(IniFile(t.folder() + "velmar.ini").readString("MISC", "lastposter"), "fl2xfvc.dcm");
}

TEST(SettingsFile, StartUpReadsInItsOwnOrder) {
  // Rows are written in the shutdown's order and read in the start-up's steps.
  int last = -1;
  // Stays true if no row belongs to the settingsfile phase, so the check after the loop fails when
  // there was nothing to look at.
  bool poster = true;
  for (const settingsfile::Row& r : settingsfile::rows()) {
    if (r.phase == settingsfile::Phase::poster) {
      EXPECT_EQ(r.step, 0) << r.key;
    }
    if (r.phase != settingsfile::Phase::settingsfile) continue;
    poster = false;
    // The rows stand in writing order and their steps need not rise, so the highest step is
    // gathered over all of them.
    last = std::max(last, r.step);
  }
  EXPECT_FALSE(poster);
  // A start-up step added after the present last one changes this number.
  EXPECT_EQ(last, 22);
  // The nick list is read before the last nick, which selects in it.
  TestClient t({{"velmar.ini", "[user]\r\nlastnick=two\r\nnicks=one,two,\r\n"}});
  t->startup();
  // The text has lastnick before nicks, so reading in the order of the file would look for "two"
  // in a list without it.
  EXPECT_EQ(t->serverlink().mynick(), "two");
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
  // "left" is no number and gives the default 100, while the blanks around the 7 of winy do no
  // harm.
  EXPECT_EQ(s.winx, 100);
  EXPECT_EQ(s.winy, 7);
  EXPECT_FALSE(s.misc.RadioButton9);  // only "1" picks the own browser; its path is then not read
  EXPECT_TRUE(s.misc.RadioButton10);
  EXPECT_NE(s.misc.Edit21, "/x");
  // The word "true" does not count as on for this box; the 1 of invisible does.
  EXPECT_FALSE(s.you.CheckBox6);
  EXPECT_TRUE(s.you.CheckBox10);
  EXPECT_TRUE(s.toolbar.ToolButton4 && s.toolbar.ToolButton7);  // toolbar toggles: down for all but "0"
}
