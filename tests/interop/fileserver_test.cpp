// A user of ours asks another client of ours for its file server on a real server: the trigger in
// a channel, the chat, a listing, a folder, a file fetched whole, and the goodbye.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "dcc/dccchat.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "dcc/fileserver.h"
#include "irc/serverlink.h"
#include "ircd.h"
#include "support/dccpeers.h"
#include "support/fakeircserver.h"

IRCD_SUITE(InteropFileServer);

TEST_P(InteropFileServer, ATriggeredChatListsChangesFolderFetchesAFileAndQuits) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  VelmarClient sharer{"sharer,", "sharer"};
  VelmarClient user{"user,", "user"};
  const QByteArray data = randombytes(200 * 1024 + 3);
  sharer.t.writeFile("share/readme.txt", "hello");
  // The name has capitals and a space. The user later asks for it in lower case and receives it as
  // Song_One.mp3, so this one file covers both the lookup and the renaming.
  sharer.t.writeFile("share/Music/Song One.mp3", data);
  Settings::FileServer& f = sharer.t->settings().fileserver;
  f.Edit22 = sharer.t.folder() + "share";
  f.RadioButton1 = true;
  user.t->settings().dcc.RadioButton7 = false;
  user.t->settings().dcc.RadioButton6 = true;  // chats accepted without a prompt
  user.t->settings().dcc.RadioButton3 = false;
  user.t->settings().dcc.RadioButton5 = true;  // files too
  // The sharer is in the channel before the user connects. Each step is awaited, because a JOIN
  // sent before the login is complete would be refused.
  for (VelmarClient* c : {&sharer, &user}) {
    c->t->dccsends().dccportfloor = freeportfloor();
    c->connect(server.port());
    ASSERT_TRUE(c->waitStatus("Ready."));
    c->link().sendtoserver("JOIN #share");
    ASSERT_TRUE(waitUntil([&] { return c->t->windows().findchannelitem("#share"); }));
  }
  EXPECT_TRUE(sharer.t->status().lines().contains("FileServer is On."));
  // Two rows mean that the sharer has seen the user join, so the trigger below comes from someone
  // already in its nick list.
  ASSERT_TRUE(waitUntil([&] {
    return sharer.t->windows().findchannelitem("#share")->channelstate->nicklist.rowCount() == 2;
  }));

  user.link().sendtoserver("PRIVMSG #share :!FileServe");
  // The shared folder was set without a slash at the end, but the chat shows it with one.
  const QString root = sharer.t.folder() + "share/";
  ASSERT_TRUE(user.dccchatshows("sharer", "<sharer> " + root));
  EXPECT_TRUE(user.dccchatshows("sharer", "<sharer>  [Music]"));
  // The 5 is the size of the file in bytes, the length of "hello".
  EXPECT_TRUE(user.dccchatshows("sharer", "<sharer>   readme.txt  -         5"));
  Tpickeritem* chat = user.dccchat("sharer");
  ASSERT_TRUE(chat);

  // Each command waits for its answer before the next is sent. The song is in Music and not in the
  // root, so "get" depends on "cd" having been carried out.
  user.t->dccchats().write(*chat, "cd music\n");
  ASSERT_TRUE(user.dccchatshows("sharer", "<sharer> " + root + "Music/"));
  user.t->dccchats().write(*chat, "get song one.mp3\n");
  ASSERT_TRUE(user.dccchatshows("sharer", "<sharer> Sending Song One.mp3"));
  ASSERT_TRUE(user.waitStatus("sharer is Sending you Song_One.mp3."));
  const auto& ins = user.t->dccreceives().dccfileins();
  // The reference follows the live list, so the wait first checks that an entry is there before it
  // looks at the front one.
  ASSERT_TRUE(waitUntil([&] { return !ins.empty() && ins.front()->status == tfilein::State::done; }, 20000));
  EXPECT_EQ(QCryptographicHash::hash(user.t.readFile("Received Files/Song_One.mp3"), QCryptographicHash::Sha256),
            QCryptographicHash::hash(data, QCryptographicHash::Sha256));

  user.t->dccchats().write(*chat, "quit\n");
  FileServer& fs = sharer.t->fileserver();
  // The quit line has to be in the sharer's window before the timer is fired by hand, because the
  // window is checked right after that tick with no further wait.
  ASSERT_TRUE(waitUntil([&] {
    Tpickeritem* w = sharer.dccchat("user");
    return w && w->chattext->lineText(w->chattext->lineCount() - 1) == "<user> quit";
  }));
  fs.fsheart.fire();
  EXPECT_FALSE(sharer.dccchat("user"));
  EXPECT_TRUE(sharer.t->status().lines().contains("FileServer for user Terminated."));
  // The user learns of the end over the chat connection, so this side is awaited while the
  // sharer's was checked at once.
  EXPECT_TRUE(user.dccchatshows("sharer", "DCC Chat has been Terminated."));
}
