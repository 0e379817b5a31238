/*
 * Takes the client through login, a nick collision, pings, a server that stops answering and
 * typing in a channel, each against a real server. What the client shows is read from its own
 * status list and windows; what it sends is checked, where another user would see it, through a
 * raw peer on the same server. Such a peer has to be logged in, and in the channel where one is
 * used, before the action it is to witness. Long silences are played by firing the client's timer
 * by hand, while the ping test waits in real time.
 */
#include "ircd.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "commands/commands.h"
#include "irc/ownnicks.h"
#include "irc/rawwindow.h"
#include "irc/serverlink.h"
#include "support/fakeircserver.h"
#include "support/testclient.h"

IRCD_SUITE(InteropLink);

TEST_P(InteropLink, LoginReachesReadyAndQuitReachesTheServer) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  VelmarClient c("velmar1,", "velmar1");
  c.t->settings().you.CheckBox6 = true;
  c.t->settings().you.Edit2 = "see you";
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready.")) << c.t->status().lines().join('\n').toStdString();
  EXPECT_EQ(c.link().mynick(), "velmar1");
  // The name is kept with the colon that starts a server prefix, as ":irc.velmar.test".
  EXPECT_EQ(c.link().servername(), ":" + IrcdProcess::name());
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
  // 366 ends the list of names, so the peer is in the channel from here on.
  ASSERT_TRUE(peer.waitFor(" 366 "));
  // The client's nick may reach the peer in the list of names or in a later JOIN, so either order
  // of the two joins will do. Both have to be in, because a QUIT is passed on only to users who
  // share a channel.
  ASSERT_TRUE(waitUntil([&] {
    for (const QByteArray& l : peer.lines())
      if (l.contains("velmar1")) return true;
    return false;
  }));
  c.link().connectbuttondisconnectClick();
  // ngircd passes the quit text on in quotes, InspIRCd as it is.
  EXPECT_TRUE(peer.waitFor(GetParam() == Ircd::ngircd ? "QUIT :\"see you\"" : "QUIT :see you"))
      << peer.lines().join("\n").toStdString();
  EXPECT_EQ(c.t->status().newest(), "Disconnected.");
}

TEST_P(InteropLink, NickCollisionRotatesToTheNextOwnNick) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  // The peer holds the nick before the client connects, so the client's first choice is sure to be
  // refused.
  ASSERT_TRUE(peer.login("taken"));
  VelmarClient c("taken,velmar2,", "taken");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready.")) << c.t->status().lines().join('\n').toStdString();
  EXPECT_TRUE(c.t->status().lines().contains("taken is already in use, trying velmar2 instead..."));
  EXPECT_EQ(c.link().mynick(), "velmar2");
  EXPECT_EQ(c.t->ownnicks().Panel6, "Your Nickname is: velmar2");
}

TEST_P(InteropLink, PingIsAnsweredSoTheLinkOutlivesThePingTimeOut) {
  IrcdProcess server(GetParam(), 5);  // ngircd's smallest ping and pong time-outs
  START_IRCD(server);
  VelmarClient c("velmar3,", "velmar3");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  // The server pings after its time-out of silence; unanswered it would drop us one more
  // time-out later.
  ASSERT_TRUE(waitUntil([&] { return !c.link().pongreply().isEmpty(); }, (server.pingTimeout() + 5) * 1000));
  // The reply repeats the argument of the server's PING, here the server's name.
  EXPECT_EQ(c.link().pongreply(), "PONG :irc.velmar.test");
  QElapsedTimer since;
  since.start();
  // This wait is meant to run out. With a time-out of 5 it lasts up to 6 seconds, and a dropped
  // link would end it early; more than 5 seconds gone means that the link outlived the time-out.
  waitUntil([&] { return !c.link().isconnected(); }, (server.pingTimeout() + 1) * 1000);
  EXPECT_GT(since.elapsed(), server.pingTimeout() * 1000);
  EXPECT_TRUE(c.link().isconnected());
  EXPECT_TRUE(c.link().loggedin());
  EXPECT_FALSE(c.t->status().lines().contains("Disconnected."));
}

TEST_P(InteropLink, TheOwnPingIsAnsweredAndAFrozenServerIsNoticed) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  VelmarClient c("velmar4,", "velmar4");
  ServerLink& link = c.link();
  link.silencetimer().setManual(true);
  // The raw window is opened before the connect because pongs() counts the lines in its text.
  link.raw().rawbuttonshowClick();
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  const auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) link.silencetimer().fire();
  };
  const auto pongs = [&] {
    int n = 0;
    // Bold lines are left out. The space before PONG asks for a prefix in front of it, the form of
    // a server's reply, as in ":irc.velmar.test PONG".
    for (const RawWindow::Line& l : link.raw().rawtext()) n += !l.bold && l.text.contains(" PONG ");
    return n;
  };
  ticks(1);  // the login's lines came before this tick
  // These ticks of silence make the client send its own ping. The real answer has to be in before
  // the next ticks, or they would count as a server that does not reply.
  ticks(ServerLink::silentticksbeforeping);
  ASSERT_TRUE(waitUntil([&] { return pongs() == 1; }));
  ticks(ServerLink::silentticksafterping);
  EXPECT_TRUE(link.isconnected());

  // Frozen, the server keeps the connection open and answers nothing.
  server.freeze(true);
  ticks(ServerLink::silentticksbeforeping);
  EXPECT_TRUE(link.isconnected());
  waitUntil([] { return false; }, 500);  // a live server's answer would have come by now
  ticks(ServerLink::silentticksafterping);
  server.freeze(false);
  EXPECT_EQ(pongs(), 1);
  const QStringList st = c.t->status().lines();
  // Only the last two entries are compared, so the reason has to stand directly before the
  // disconnect, with nothing after it.
  EXPECT_EQ(st.mid(st.size() - 2),
            QStringList({"The Server has not answered for 240 seconds: disconnecting.", "Disconnected."}));
  EXPECT_FALSE(link.isconnected());
}

TEST_P(InteropLink, AFirstStartWithDefaultSettingsLogsIn) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  // A plain TestClient is used because the constructor of VelmarClient fills in nicks, an e-mail
  // and a name, which this test needs to be missing.
  TestClient t;  // no velmar.ini: no nicks, no e-mail, no real name
  t->startup();
  ServerLink& link = t->serverlink();
  link.setidentplace(QHostAddress::LocalHost, 0);
  link.connectToServer({"127.0.0.1", QString::number(server.port()), {}, {}, "interop"});
  ASSERT_TRUE(waitUntil([&] { return t->status().lines().contains("Ready."); }, 10000))
      << t->status().lines().join('\n').toStdString();
  EXPECT_EQ(link.mynick(), "Yournick");
}

TEST_P(InteropLink, TypingInAChannelWindowReachesTheOtherClient) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  VelmarClient c("velmar1,", "velmar1");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  ASSERT_TRUE(peer.login("peer"));
  peer.send("JOIN #velmar");
  // The peer is in the channel first, so it is sent the client's JOIN, which the wait for
  // ":velmar1!" below picks up by its prefix.
  ASSERT_TRUE(peer.waitFor(" 366 "));

  Commands& commands = c.t->commands();
  commands.processcommand(nullptr, 0, "/join #velmar", QString());
  ASSERT_TRUE(peer.waitFor(":velmar1!"));
  Tpickeritem* window = nullptr;
  // The assignment inside the condition keeps the window for the calls below. The peer may see the
  // join before the client has handled its own copy, hence the wait.
  ASSERT_TRUE(waitUntil([&] { return (window = c.t->windows().findchannelitem("#velmar")) != nullptr; }));

  // In the C++ literal this is two typed backslashes and a b, which go out as the single control
  // byte 0x02.
  commands.entertext(*window, "hello \\\\bthere");
  EXPECT_TRUE(peer.waitFor("PRIVMSG #velmar :hello \x02there")) << peer.lines().join("\n").toStdString();
  // One entry with two lines runs as two commands: the first goes to the channel as an ACTION, the
  // second to the peer alone.
  commands.entertext(*window, "/me waves\n/msg peer psst");
  // The literal is split after \x01 because A is a hex digit and would otherwise be read as part
  // of the escape.
  EXPECT_TRUE(
      peer.waitFor("PRIVMSG #velmar :\x01"
                   "ACTION waves\x01"));
  EXPECT_TRUE(peer.waitFor("PRIVMSG peer :psst"));
  commands.entertext(*window, "/leave");
  // InspIRCd gives a PART without a reason its channel in trailing form.
  EXPECT_TRUE(peer.waitFor(GetParam() == Ircd::inspircd ? "PART :#velmar" : "PART #velmar"));
  // The channel window is gone by now, so the window pointer must not be used after the leave.
  EXPECT_EQ(c.t->windows().findchannelitem("#velmar"), nullptr);
}
