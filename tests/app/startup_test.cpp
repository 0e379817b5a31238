/*
 * Takes a Client through startup() and shutdown() in a scratch folder and checks what it reads,
 * what it reports and what it leaves on disk. Files a test needs are handed to the TestClient
 * constructor or put in its folder before startup(), which reads them; settings are then changed
 * in memory, and shutdown() writes them out. `t->` reaches the client itself, while `t.` reaches
 * the test's folder and file helpers. The StatusList test works on the list alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "platform/inifile.h"
#include "support/testclient.h"

TEST(Startup, PhasesRunOnceInOrder) {
  TestClient t;
  QStringList phases;
  // Connected before startup(), since phases announced earlier than the connection would be
  // missing from the list.
  QObject::connect(&t.client(), &Client::phasebegun, [&](const QString& p) { phases << p; });
  t->startup();
  // The second call must announce nothing: a repeated phase would add entries and break the exact
  // comparison below.
  t->startup();
  EXPECT_EQ(phases, QStringList({"program folder", "poster", "picker frame", "constants and connection state",
                                 "settings window", "welcome", "bitmaps", "run-time lists", "browser link",
                                 "server messages view", "filters and lists", "settings file", "menu mod",
                                 "server list", "settings page", "window placement"}));
  // Emptied so that the next comparison sees the closing phases alone.
  phases.clear();
  t->shutdown();
  t->shutdown();
  EXPECT_EQ(phases, QStringList({"closing", "raw log", "quit", "dcc chats", "transfers", "server list",
                                 "settings file", "free lists", "close windows"}));
}

TEST(Startup, FirstRunWithoutSettingsFileStartsWithDefaults) {
  TestClient t;
  t->startup();
  EXPECT_FALSE(t->closing());
  WindowList& w = t->windows();
  // ASSERT rather than EXPECT, because at(0) below needs a list that is not empty.
  ASSERT_EQ(w.size(), 6);
  EXPECT_EQ(w.at(0)->caption, "Settings");
  EXPECT_EQ(w.at(0)->state, 2);  // the Settings window is the shown one
  EXPECT_EQ(t->status().newest(), "Welcome to VelmarIRC!");
  ASSERT_NE(t->servermsgview(), nullptr);
  // The leading space separates the user's title from the program name. With no title it stays;
  // with itwasthecat=Cat the caption becomes "Cat VelmarIRC v2.20b1".
  EXPECT_EQ(t->caption(), " VelmarIRC v2.20b1");
  EXPECT_NE(t->settings().winstate, "0");  // maximised
  EXPECT_EQ(t->appdir(), t.folder());
}

TEST(Startup, TitleCaptionAndSavedPlacementAreRead) {
  // winstate=0 matters here: the four placement numbers are taken from the file for a normal
  // window, not for a maximised one.
  TestClient t({{"velmar.ini",
                 "[MISC]\r\nitwasthecat=Cat\r\nwinstate=0\r\nwinx=10\r\nwiny=20\r\n"
                 "winwidth=640\r\nwinheight=480\r\n"}});
  t->startup();
  EXPECT_EQ(t->caption(), "Cat VelmarIRC v2.20b1");
  const Settings& s = t->settings();
  EXPECT_EQ(s.winstate, "0");
  EXPECT_EQ(QList<int>({s.winx, s.winy, s.winwidth, s.winheight}), QList<int>({10, 20, 640, 480}));
}

TEST(Startup, PlacementIsReadOnlyForANormalWindow) {
  TestClient t({{"velmar.ini", "[MISC]\r\nwinstate=1\r\nwinx=10\r\n"}});
  t->startup();
  // The file says winx=10, but winstate=1 means the number is not taken over, so the default of
  // 100 remains.
  EXPECT_EQ(t->settings().winx, 100);
}

TEST(Shutdown, WritesTheSettingsFileForTheOwnerAloneAndKeepsUnknownKeys) {
  TestClient t({{"velmar.ini", "[MISC]\r\nitwasthecat=Cat\r\nmine=kept\r\n"}});
  t->startup();
  // Edit10 is the setting stored under itwasthecat. The outer spaces are gone when the value is
  // read back, while the space inside "New Title" stays.
  t->settings().misc.Edit10 = "  New Title ";
  t->shutdown();
  EXPECT_TRUE(t->closing());
  // The status list outlives the shutdown, unlike the window list, which is emptied.
  EXPECT_EQ(t->status().newest(), "Shutting Down...");
  EXPECT_EQ(t->windows().size(), 0);
  const IniFile ini(t.folder() + "velmar.ini");
  EXPECT_EQ(ini.readString("MISC", "itwasthecat"), "New Title");
  // No setting belongs to this key, so it survives only if saving updates the existing contents
  // instead of starting from an empty file.
  EXPECT_EQ(ini.readString("MISC", "mine"), "kept");
  const auto perms = QFileInfo(t.folder() + "velmar.ini").permissions();
  EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST(Shutdown, WhatWasWrittenIsReadBackTheSame) {
  TestClient t;
  t->startup();
  Settings& s = t->settings();
  s.misc.Edit10 = "Title";
  // "0" makes this a normal window; otherwise the second start would pass over the size and the
  // check for 700 would fail.
  s.winstate = "0";
  s.winx = 5;
  s.winy = 6;
  s.winwidth = 700;
  s.winheight = 500;
  t->shutdown();
  // The bytes of the first exit become the input of a second run. Comparing the two outputs at the
  // end shows that a read followed by a write alters nothing, neither values nor key order nor
  // line ends.
  const QByteArray first = t.readFile("velmar.ini");

  TestClient again({{"velmar.ini", first}});
  again->startup();
  EXPECT_EQ(again->caption(), "Title VelmarIRC v2.20b1");
  EXPECT_EQ(again->settings().winwidth, 700);
  again->shutdown();
  EXPECT_EQ(again.readFile("velmar.ini"), first);
}

TEST(StatusList, KeepsEveryLineUntilClearedAndReportsTheNewest) {
  StatusList list;
  int changes = 0;
  QObject::connect(&list, &StatusList::newestChanged, [&] { ++changes; });
  for (int i = 0; i < 1000; ++i) list.addstatusline(QString::number(i));
  EXPECT_EQ(list.count(), 1000);
  EXPECT_EQ(list.line(0), "0");
  EXPECT_EQ(list.newest(), "999");
  // Each added line gives one signal and clear() gives one more, hence 1000 and then 1001.
  EXPECT_EQ(changes, 1000);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(changes, 1001);
}

TEST(CreditFile, ReadsEveryNonEmptyLineAndWritesEveryLineBack) {
  // A blank line in the middle loses nothing after it.
  TestClient t({{"fileserver/creditinfo.dat", "alice,100\r\nbob,200\r\n\r\ncarol,300\r\n"}});
  t->startup();
  // Reading drops the blank line, so four lines in the file give three entries.
  EXPECT_EQ(t->settings().fileserver.Memo1, QStringList({"alice,100", "bob,200", "carol,300"}));
  // An empty entry added in memory is not dropped on writing: it becomes a bare line end, and five
  // entries give five lines.
  t->settings().fileserver.Memo1 << ""
                                 << "dave,5";
  t->shutdown();
  EXPECT_EQ(t.readFile("fileserver/creditinfo.dat"),
            QByteArray("alice,100\r\nbob,200\r\ncarol,300\r\n\r\ndave,5\r\n"));
}

TEST(CreditFile, AMissingFileGivesNoCreditsAndNoStatusLine) {
  TestClient t;
  t->startup();
  EXPECT_TRUE(t->settings().fileserver.Memo1.isEmpty());
  // The single line is the welcome. A missing credit file is a normal first start, unlike one that
  // exists but cannot be opened.
  EXPECT_EQ(t->status().count(), 1);
  EXPECT_EQ(t->status().newest(), "Welcome to VelmarIRC!");
}

TEST(CreditFile, IsWrittenOwnerOnlyAlsoWhenItWasReadableByOthers) {
  // Covers both ways to the same result: a file created at shutdown, and an existing one whose
  // wider permissions have to be narrowed.
  for (bool existed : {false, true}) {
    TestClient t;
    const QString path = t.folder() + "fileserver/creditinfo.dat";
    if (existed) {
      t.writeFile("fileserver/creditinfo.dat", "alice,1\r\n");
      QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    }
    t->startup();
    t->settings().fileserver.Memo1 << "bob,2";
    t->shutdown();
    // Qt reports the rights of the owner and those of the current user as separate flags, so both
    // pairs are expected. Equality, not a mask, makes any extra group or other right fail.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
  }
}

TEST(CreditFile, AFileThatCannotBeOpenedIsReported) {
  TestClient t;
  QDir(t.folder()).mkpath("fileserver/creditinfo.dat");  // a folder in the file's place
  t->startup();
  EXPECT_TRUE(t->status().lines().contains("Can't Open creditinfo.dat"));
  EXPECT_TRUE(t->settings().fileserver.Memo1.isEmpty());
}

// Files the program could not read at start-up are left as they are at exit, not replaced by what
// it holds (defaults, no credits). A link that loops stands for an unreadable file, also for root.
TEST(Shutdown, FilesThatCouldNotBeReadAreNotOverwritten) {
  for (const QString name : {"velmar.ini", "fileserver/creditinfo.dat", "velsrvs.txt"}) {
    TestClient t;
    // Creating a link fails when the name is taken, so a file already there has to go first;
    // removing a missing one does no harm. The parent folder must exist too, hence the mkpath.
    QFile::remove(t.folder() + name);
    QDir(t.folder()).mkpath("fileserver");
    const QString path = t.folder() + name;
    ASSERT_TRUE(QFile::link(path, path));
    t->startup();
    t->shutdown();
    // Saving by replacing the file would leave a regular file where the link was.
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << name.toStdString();
    const QString file = QFileInfo(path).fileName();
    // The message names the file without its folder, so "fileserver/creditinfo.dat" is reported as
    // "creditinfo.dat".
    EXPECT_TRUE(t->status().lines().contains(file + " was not written: it could not be read."))
        << t->status().lines().join('\n').toStdString();
  }
}
