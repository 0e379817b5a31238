/*
 * Runs the file selection dialog with scripted answers and follows the chosen files to their
 * offers and to a real download. A queued answer fills in the dialog and accepts it; with none
 * queued the dialog counts as cancelled. The recorded calls show what each dialog was opened with,
 * which is how the remembered nick and folder are checked.
 */
#include "dcc/fileselect.h"

#include <gtest/gtest.h>

#include "dcc/dccdialogs.h"
#include "dcc/dccsend.h"
#include "irc/ircfixture.h"
#include "support/dccpeers.h"

TEST(FileSelect, SendAFileOffersTheChosenFilesAndKeepsNickAndFolder) {
  IrcFixture f;
  const int floor = freeportfloor();
  f.t->dccsends().dccportfloor = floor;
  ASSERT_TRUE(f.login("me"));
  f.server.clearLines();
  const QByteArray one = randombytes(3000), two = randombytes(10);
  f.t.writeFile("pics/One.JPG", one);
  f.t.writeFile("pics/two.txt", two);
  FileSelect& s = f.t->fileselect();
  EXPECT_EQ(s.fileselectfolder, f.t.folder() + "Received Files/");

  const QString pics = f.t.folder() + "pics/";
  f.t.dialogs().queue<TfileselectformFields>(true, [&](TfileselectformFields& d) {
    d.fileselectnick = "bob";
    d.fileselectfolder = pics;
    d.fileselection = {"One.JPG", "two.txt"};
  });
  s.ToolButton6Click();
  // The record holds the fields as the dialog opened, before the answer changed them: the default
  // folder and no nick.
  const auto& asked = f.t.dialogs().calls().last().as<TfileselectformFields>();
  EXPECT_EQ(asked.DirectoryListBox1, f.t.folder() + "Received Files/");
  EXPECT_EQ(asked.Edit1, "");
  // The files are offered in the order chosen, so when the second offer is in, the first is too.
  ASSERT_TRUE(
      f.server.waitForLine("PRIVMSG bob :\x01"
                           "DCC SEND two.txt"));
  EXPECT_TRUE(
      f.server.lines().contains("PRIVMSG bob :\x01"
                                "DCC SEND One.JPG 2130706433 " +
                                QByteArray::number(floor + 1) + " 3000\x01"));
  ClassicReceiver peer;
  peer.connectTo(quint16(floor + 1));
  ASSERT_TRUE(waitUntil([&] { return peer.data().size() == one.size(); }));
  EXPECT_EQ(peer.data(), one);

  // Cancelled: nothing is offered; the nick and the folder stay for the next use, also the chat
  // menu's, which writes its nick into the dialog.
  f.server.clearLines();
  s.ToolButton6Click();
  s.sendfilesto("carol");
  const QList<ScriptedDialogs::Call>& calls = f.t.dialogs().calls();
  // The last two records are the two cancelled dialogs: first the button's, then the one for
  // carol.
  EXPECT_EQ(calls[calls.size() - 2].as<TfileselectformFields>().Edit1, "bob");
  EXPECT_EQ(calls[calls.size() - 2].as<TfileselectformFields>().DirectoryListBox1, pics);
  EXPECT_EQ(calls.last().as<TfileselectformFields>().Edit1, "carol");
  EXPECT_TRUE(s.fileselection.isEmpty());
  // A marker line: if it is the only one the server got, neither dialog sent an offer.
  f.link().sendtoserver("ZZMARK");
  ASSERT_TRUE(f.server.waitForLine("ZZMARK"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"ZZMARK"}));
}
