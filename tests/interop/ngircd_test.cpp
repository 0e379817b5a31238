/*
 * Drives the program's client against a real ngircd: login and quit, nick collision, ping replies,
 * a start without settings, and text typed in a channel window. Each test starts a server of its
 * own and is skipped when ngircd is not installed. Where the effect has to be seen from outside, a
 * raw peer logs in as a second user and checks what the server passed on.
 */
#include "ngircd.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "commands/commands.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "support/fakeircserver.h"
#include "support/testclient.h"

TEST(Ngircd, LoginReachesReadyAndQuitReachesTheServer) {
  Ngircd server;
  // The macro leaves the calling function on a skip or a failed start, so it has to stand in the
  // test body itself.
  START_NGIRCD(server);
  VelmarClient c("velmar1,", "velmar1");
  // Ticked, so the text in Edit2 goes out with the QUIT.
  c.t->settings().you.CheckBox6 = true;
  c.t->settings().you.Edit2 = "see you";
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready.")) << c.t->status().lines().join('\n').toStdString();
  EXPECT_EQ(c.link().mynick(), "velmar1");
  // The name is kept with the colon that starts the server's prefix.
  EXPECT_EQ(c.link().servername(), ":irc.velmar.test");
  Tchattext* view = c.t->servermsgview();
  ASSERT_TRUE(waitUntil([&] {
    for (int i = 0; i < view->lineCount(); ++i)
      if (view->lineText(i).contains("Velmar interop MOTD")) return true;
    return false;
  }));

  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  ASSERT_TRUE(peer.login("watcher"));
  c.link().sendtoserver("JOIN #velmar");
  peer.send("JOIN #velmar");
  ASSERT_TRUE(peer.waitFor("JOIN"));
  ASSERT_TRUE(peer.waitFor(" 366 "));
  // The two joins travel on separate connections, so velmar1 may show up in the names reply or in
  // a later JOIN. Either line will do.
  ASSERT_TRUE(waitUntil([&] {
    for (const QByteArray& l : peer.lines())
      if (l.contains("velmar1")) return true;
    return false;
  }));
  c.link().connectbuttondisconnectClick();
  // ngircd quotes the quit text it passes on.
  // ngircd passes the quit text on in quotes.
  EXPECT_TRUE(peer.waitFor("QUIT :\"see you\"")) << peer.lines().join("\n").toStdString();
  EXPECT_EQ(c.t->status().newest(), "Disconnected.");
}

TEST(Ngircd, NickCollisionRotatesToTheNextOwnNick) {
  Ngircd server;
  START_NGIRCD(server);
  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  ASSERT_TRUE(peer.login("taken"));
  // The peer already holds the first nick of this list, so the server refuses it and the client
  // has to move on to the second.
  VelmarClient c("taken,velmar2,", "taken");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready.")) << c.t->status().lines().join('\n').toStdString();
  EXPECT_TRUE(c.t->status().lines().contains("taken is already in use, trying velmar2 instead..."));
  EXPECT_EQ(c.link().mynick(), "velmar2");
  EXPECT_EQ(c.t->ownnicks().Panel6, "Your Nickname is: velmar2");
}

TEST(Ngircd, PingIsAnsweredSoTheLinkOutlivesThePingTimeOut) {
  Ngircd server(5);  // ngircd's smallest ping and pong time-outs
  START_NGIRCD(server);
  VelmarClient c("velmar3,", "velmar3");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  // The server pings after its time-out of silence; unanswered it would drop us one more
  // time-out later.
  ASSERT_TRUE(waitUntil([&] { return !c.link().pongreply().isEmpty(); }, (server.pingTimeout() + 5) * 1000));
  EXPECT_EQ(c.link().pongreply(), "PONG :irc.velmar.test");
  QElapsedTimer since;
  since.start();
  // The result is dropped on purpose: the wait is expected to run its full 5 + 1 = 6 seconds, and
  // a disconnect would end it early.
  waitUntil([&] { return !c.link().isconnected(); }, (server.pingTimeout() + 1) * 1000);
  // More than 5000 ms without a drop outlasts the server's wait for a pong, so the reply was
  // accepted.
  EXPECT_GT(since.elapsed(), server.pingTimeout() * 1000);
  EXPECT_TRUE(c.link().isconnected());
  EXPECT_TRUE(c.link().loggedin());
  EXPECT_FALSE(c.t->status().lines().contains("Disconnected."));
}

TEST(Ngircd, AFirstStartWithDefaultSettingsLogsIn) {
  Ngircd server;
  START_NGIRCD(server);
  TestClient t;  // no velmar.ini: no nicks, no e-mail, no real name
  t->startup();
  ServerLink& link = t->serverlink();
  link.setidentplace(QHostAddress::LocalHost, 0);
  link.connectToServer({"127.0.0.1", QString::number(server.port()), {}, {}, "ngircd"});
  ASSERT_TRUE(waitUntil([&] { return t->status().lines().contains("Ready."); }, 10000))
      << t->status().lines().join('\n').toStdString();
  EXPECT_EQ(link.mynick(), "Yournick");
}

TEST(Ngircd, TypingInAChannelWindowReachesTheOtherClient) {
  Ngircd server;
  START_NGIRCD(server);
  VelmarClient c("velmar1,", "velmar1");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  ASSERT_TRUE(peer.login("peer"));
  peer.send("JOIN #velmar");
  // The peer has to be in the channel before the client joins, or the server would not show it the
  // client's JOIN.
  ASSERT_TRUE(peer.waitFor(" 366 "));

  Commands& commands = c.t->commands();
  commands.processcommand(nullptr, 0, "/join #velmar", QString());
  ASSERT_TRUE(peer.waitFor(":velmar1!"));
  Tpickeritem* window = nullptr;
  // The lambda also stores the item found, which the commands below need.
  ASSERT_TRUE(waitUntil([&] { return (window = c.t->windows().findchannelitem("#velmar")) != nullptr; }));

  // The literal holds two backslashes and a b, the typed form of the bold code, which goes out as
  // the byte 0x02.
  commands.entertext(*window, "hello \\\\bthere");
  EXPECT_TRUE(peer.waitFor("PRIVMSG #velmar :hello \x02there")) << peer.lines().join("\n").toStdString();
  // The line break separates two commands, and both are carried out.
  commands.entertext(*window, "/me waves\n/msg peer psst");
  EXPECT_TRUE(
      peer.waitFor("PRIVMSG #velmar :\x01"
                   "ACTION waves\x01"));
  EXPECT_TRUE(peer.waitFor("PRIVMSG peer :psst"));
  commands.entertext(*window, "/leave");
  EXPECT_TRUE(peer.waitFor("PART #velmar"));
  // The item has left the window list, so window must not be used after /leave.
  EXPECT_EQ(c.t->windows().findchannelitem("#velmar"), nullptr);
}
