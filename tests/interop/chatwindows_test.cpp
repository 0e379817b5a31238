// Our client and a raw peer meet in channels of a real server: what each does shows in the right
// window of ours with its exact text (read from the windows' chat logs, which keep every line as it
// was added).
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "irc/chatrequests.h"
#include "irc/modechanges.h"
#include "irc/serverlink.h"
#include "ircd.h"
#include "support/fakeircserver.h"
#include "support/qtprint.h"

namespace {

// One server with our client and a raw peer on it. Members are destroyed in reverse order, so the
// peer and the client go before the server they are connected to.
struct Meeting {
  IrcdProcess server;
  VelmarClient us{"velmar1,", "velmar1"};
  RawPeer peer;
  QByteArray peerprefix;  // nick!user@host as the server gives it

  explicit Meeting(Ircd kind) : server(kind) {}

  // Brings everything up in order and gives false at the first step that fails. Logging is
  // switched on before connecting, so that windows opened later have their log from the first
  // line.
  bool start() {
    if (!server.start()) return false;
    // Every window keeps a log, so the tests read the exact lines.
    us.t->settings().toolbar.ToolButton7 = true;
    us.connect(server.port());
    if (!us.waitStatus("Ready.") || !peer.connectTo(server.port()) || !peer.login("peer1")) return false;
    peer.send("WHOIS peer1");
    if (!peer.waitFor(" 311 ")) return false;
    // A 311 reply reads ":server 311 asker nick user host * :real name", so split at blanks the
    // words 3, 4 and 5 give nick!user@host. The size check keeps shorter lines from being indexed
    // past their end.
    for (const QByteArray& l : peer.lines()) {
      const QList<QByteArray> w = l.split(' ');
      if (w.size() > 5 && w[1] == "311") peerprefix = w[3] + "!" + w[4] + "@" + w[5];
    }
    return !peerprefix.isEmpty();
  }
  Tpickeritem* channel(const QString& name) { return us.t->windows().findchannelitem(name); }
  // The lines of a window's log after its two opening lines.
  QStringList logged(const QString& file) {
    // The text ends in a line break, so the split leaves an empty last string. With two opening
    // lines and three chat lines there are 6 strings, and mid(2, 3) gives just the chat lines. An
    // empty text splits into one string, and the result is an empty list.
    const QStringList lines = QString::fromUtf8(us.t.readFile("logs/" + file)).split("\r\n");
    return lines.mid(2, lines.size() - 3);
  }
  // Reads the log again at each try and compares whole lines. A line logged earlier in the test
  // also counts, so an expected text should be new at that point.
  bool waitLogged(const QString& file, const QString& line) {
    return waitUntil([&] { return logged(file).contains(line); });
  }
  // Both in the channel, we first (so we are its operator).
  Tpickeritem* meet(const QString& name, bool peerfirst = false) {
    // The peer must be in before we join, since the server makes the first one in the operator;
    // 366 ends the names list that follows its join.
    if (peerfirst) {
      peer.send("JOIN " + name.toUtf8());
      peer.waitFor(" 366 ");
    }
    us.t->chatrequests().joinchannel(name);
    // An open window is not enough: the member names come in a later reply, so the nick list must
    // have filled too. A timeout gives nullptr.
    if (!waitUntil([&] { return channel(name) && channel(name)->channelstate->nicklist.size() > 0; }))
      return nullptr;
    if (!peerfirst) {
      peer.send("JOIN " + name.toUtf8());
      if (!waitUntil([&] { return channel(name)->channelstate->nicklist.contains("peer1"); })) return nullptr;
    }
    return channel(name);
  }
};

// A macro, because GTEST_SKIP and ASSERT_TRUE return from the function they stand in, which has to
// be the test itself. A server that is not installed skips the test; one that fails to start fails
// it and shows its log.
#define START_MEETING(m)                                               \
  if (!IrcdProcess::available(m.server.kind())) GTEST_SKIP() << "the server is not installed"; \
  ASSERT_TRUE(m.start()) << m.server.log().toStdString()

}  // namespace

IRCD_SUITE(InteropChat);

TEST_P(InteropChat, JoinTalkBothWaysAndPrivateMessages) {
  Meeting m(GetParam());
  START_MEETING(m);
  Tpickeritem* w = m.meet("#velmar");
  ASSERT_TRUE(w);
  EXPECT_EQ(m.us.t->status().lines().filter("Joined ").last(), "Joined #velmar");
  EXPECT_EQ(w->channelstate->mystatus, Mystatus::op);
  // Each entry is the nick behind a letter for its rank: a for an operator, c for a member without
  // status.
  EXPECT_EQ(w->channelstate->nicklist.entries(), QStringList({"avelmar1", "cpeer1"}));
  // The server announced its modes and member prefixes.
  EXPECT_TRUE(m.us.t->channelmodes().types.chanmodesannounced);
  // The limit mode l takes a parameter only when it is set, not when it is removed.
  EXPECT_TRUE(m.us.t->channelmodes().types.whenset.contains('l'));
  const QString prefix = QString::fromUtf8(m.peerprefix);
  // Keeps what follows the "!", in lower case as our client shows it: peer1!~Me@Host becomes
  // ~me@host.
  const QString address = prefix.mid(prefix.indexOf('!') + 1).toLower();
  EXPECT_TRUE(m.waitLogged("#velmar.txt", "*** peer1 (" + address + ") has Joined the Channel."));

  m.peer.send("PRIVMSG #velmar :hello \x02there\x02");
  EXPECT_TRUE(m.waitLogged("#velmar.txt", "<peer1> hello \x02there\x02"));
  // The server does not echo a message to its sender, so this direction is checked at the peer.
  m.us.link().sendtoserver("PRIVMSG #velmar :hi peer");
  EXPECT_TRUE(m.peer.waitFor(":velmar1!"));
  EXPECT_TRUE(m.peer.waitFor("PRIVMSG #velmar :hi peer"));

  m.peer.send("PRIVMSG velmar1 :just you");
  ASSERT_TRUE(waitUntil([&] { return m.us.t->windows().findprivateitem("peer1"); }));
  Tpickeritem* p = m.us.t->windows().findprivateitem("peer1");
  EXPECT_EQ(p->host, address);
  EXPECT_TRUE(m.waitLogged("peer1.txt", "<peer1> just you"));
  m.peer.send("NOTICE velmar1 :a notice");
  EXPECT_TRUE(m.waitLogged("peer1.txt", "<peer1> a notice"));
  m.us.link().sendtoserver("PRIVMSG peer1 :back to you");
  EXPECT_TRUE(m.peer.waitFor("PRIVMSG peer1 :back to you"));
  // Checked last, when the private text has already reached its own log; filter finds it anywhere
  // in a line.
  EXPECT_EQ(m.logged("#velmar.txt").filter("just you").size(), 0);
}

TEST_P(InteropChat, NickTopicOpVoiceAndKick) {
  Meeting m(GetParam());
  START_MEETING(m);
  Tpickeritem* w = m.meet("#modes", true);  // the peer is the operator
  ASSERT_TRUE(w);
  EXPECT_EQ(w->channelstate->mystatus, Mystatus::slime);
  EXPECT_EQ(w->channelstate->nicklist.entries(), QStringList({"apeer1", "cvelmar1"}));

  m.peer.send("TOPIC #modes :the \x02new\x02 topic");
  // Waiting for the log line comes first, as the checks after it read the window's state once and
  // do not retry.
  EXPECT_TRUE(m.waitLogged("#modes.txt", "TOPIC by peer1: the \x02new\x02 topic"));
  EXPECT_EQ(w->titlepanel->property("caption").toString(), "#modes: the new topic");
  EXPECT_EQ(w->channelstate->topic, "the \x02new\x02 topic");

  // Voice comes before operator status, so each step shows: with both held, the higher one counts.
  m.peer.send("MODE #modes +v velmar1");
  EXPECT_TRUE(m.waitLogged("#modes.txt", "*** peer1 has given velmar1 Voice."));
  EXPECT_EQ(w->channelstate->mystatus, Mystatus::voice);
  m.peer.send("MODE #modes +o velmar1");
  EXPECT_TRUE(m.waitLogged("#modes.txt", "*** peer1 has given velmar1 Ops."));
  EXPECT_EQ(w->channelstate->mystatus, Mystatus::op);
  // Only k takes a parameter here, so "secret" is the key and m just switches moderation on. The
  // peer needs this key to rejoin below.
  m.peer.send("MODE #modes +mk secret");
  EXPECT_TRUE(m.waitLogged("#modes.txt", "*** peer1 has set Channel Password to secret."));
  EXPECT_TRUE(w->channelstate->modem);
  EXPECT_EQ(w->channelstate->key, "secret");

  m.peer.send("NICK peer2");
  EXPECT_TRUE(m.waitLogged("#modes.txt", "*** peer1 is now peer2."));
  EXPECT_TRUE(w->channelstate->nicklist.contains("peer2"));

  // We kick the peer, who comes back and kicks us.
  m.us.link().sendtoserver("KICK #modes peer2 :out you go");
  // The \x0f resets formatting, so codes in a reason cannot run on into the closing bracket.
  EXPECT_TRUE(m.waitLogged("#modes.txt", "*** peer2 has been Kicked by velmar1 (out you go\x0f)"));
  EXPECT_FALSE(w->channelstate->nicklist.contains("peer2"));
  m.peer.send("JOIN #modes secret");
  ASSERT_TRUE(waitUntil([&] { return w->channelstate->nicklist.contains("peer2"); }));
  // The kick cost the peer its operator status, and without it the server would refuse the peer's
  // kick below.
  m.us.link().sendtoserver("MODE #modes +o peer2");
  EXPECT_TRUE(m.waitLogged("#modes.txt", "*** velmar1 has given peer2 Ops."));
  m.peer.send("KICK #modes velmar1 :bye now");
  EXPECT_TRUE(m.us.waitStatus("You were Kicked from #modes by peer2 (bye now)."));
  // Looked up by name, since w no longer stands for an open window.
  EXPECT_EQ(m.channel("#modes"), nullptr);
  // The window closed with its log.
  EXPECT_EQ(m.logged("#modes.txt").filter(QRegularExpression("^Log Terminated\\. ")).size(), 1);
}

TEST_P(InteropChat, PartAndQuitReachTheirWindows) {
  Meeting m(GetParam());
  START_MEETING(m);
  ASSERT_TRUE(m.meet("#leave"));
  m.peer.send("PART #leave :not shown");
  EXPECT_TRUE(m.waitLogged("#leave.txt", "*** peer1 has Left the Channel."));
  EXPECT_FALSE(m.channel("#leave")->channelstate->nicklist.contains("peer1"));
  // The peer has to be back in a shared channel for its QUIT to reach us, and the private message
  // opens the second window that must show it.
  m.peer.send("JOIN #leave");
  ASSERT_TRUE(waitUntil([&] { return m.channel("#leave")->channelstate->nicklist.contains("peer1"); }));
  m.peer.send("PRIVMSG velmar1 :before I go");
  EXPECT_TRUE(m.waitLogged("peer1.txt", "<peer1> before I go"));
  m.peer.send("QUIT :gone fishing");
  // ngircd passes the reason on in quotes, InspIRCd as it is.
  const QString quit = GetParam() == Ircd::ngircd ? "*** peer1 has Quit IRC (\"gone fishing\")"
                                                  : "*** peer1 has Quit IRC (gone fishing)";
  EXPECT_TRUE(m.waitLogged("#leave.txt", quit)) << m.logged("#leave.txt").join('\n').toStdString();
  EXPECT_TRUE(m.waitLogged("peer1.txt", quit));
  EXPECT_FALSE(m.channel("#leave")->channelstate->nicklist.contains("peer1"));
  // The end of the connection closes every window.
  m.us.link().connectbuttondisconnectClick();
  EXPECT_EQ(m.channel("#leave"), nullptr);
  EXPECT_EQ(m.us.t->windows().findprivateitem("peer1"), nullptr);
  // The channel and private windows are gone; the six that remain do not depend on the connection.
  EXPECT_EQ(m.us.t->windows().size(), 6);
}
