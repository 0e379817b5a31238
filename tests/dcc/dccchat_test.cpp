/*
 * Runs DCC chats over loopback sockets: a client logged in to a fake IRC server offers or accepts
 * a chat, and the test plays the other side with plain Qt sockets. A pending set-up sits in
 * dccchats() until the connection is made, fails or times out. After a connection the chat lives
 * on as a window of kind dccchat, whose lines the tests read back. What arrives over a socket is
 * awaited before it is checked, and the clock is moved by hand where time matters.
 */
#include "dcc/dccchat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "irc/ircfixture.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"
#include "support/dccpeers.h"

namespace {

// A logged-in client whose DCC listeners stay clear of other tests' ports.
struct ChatFixture : IrcFixture {
  // The floor itself is not used: the search starts one above it, so p(1) is the port of the first
  // offer and p(2) that of the next.
  int floor = freeportfloor();
  QByteArray p(int i) const { return QByteArray::number(floor + i); }
  quint16 port(int i) const { return quint16(floor + i); }
  ChatFixture() {
    t->dccsends().dccportfloor = floor;
    // ASSERT_TRUE returns from its function, which a constructor can't do, so the result is kept
    // for the tests to assert.
    logged = login("me");
    server.clearLines();
  }
  DccChats& chats() { return t->dccchats(); }
  // Gives null while no such window is open, so a test can poll it until the window comes or goes.
  Tpickeritem* chat(const QString& nick) {
    for (int i = 0; i < t->windows().size(); ++i) {
      Tpickeritem* w = t->windows().at(i);
      if (w->kind == windowkinds::dccchat && w->nick == nick) return w;
    }
    return nullptr;
  }
  // A missing window gives an empty list, which lets a wait start before the window exists.
  QStringList texts(const QString& nick) {
    QStringList out;
    if (Tpickeritem* w = chat(nick))
      for (int i = 0; i < w->chattext->lineCount(); ++i) out << w->chattext->lineText(i);
    return out;
  }
  bool logged = false;
};

}  // namespace

TEST(DccChat, OfferListensAndLinesGoBothWays) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.chats().offerdccchat("bob", false);
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"NOTICE bob :DCC Chat (127.0.0.1)",
                                                 "PRIVMSG bob :\x01"
                                                 "DCC CHAT chat 2130706433 " +
                                                     f.p(1) + "\x01"}));
  EXPECT_EQ(f.status().last(), "Requesting DCC Chat with bob....");
  ASSERT_EQ(f.chats().dccchats().size(), 1u);
  // '1' marks a set-up that we offered; one that we accepted has '0'.
  EXPECT_EQ(f.chats().dccchats()[0].kind, '1');

  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, f.port(1));
  ASSERT_TRUE(waitUntil([&] { return f.chats().dccchats().empty(); }));
  Tpickeritem* w = f.chat("bob");
  ASSERT_TRUE(w);
  // Lines that the window got on opening are left out of the comparison below.
  const int first = w->chattext->lineCount();
  // A piece without a line end is still shown at once, so "hello\nwor" and "ld\n" make three
  // lines. In "crlf\r\n\n" the CR is dropped and the empty line shows as "<bob> ", while the piece
  // of three spaces adds nothing.
  for (const QByteArray& piece : {QByteArray("hello\nwor"), QByteArray("ld\n"), QByteArray("crlf\r\n\n"),
                                  QByteArray("\x01" "ACTION waves\x01\r\n"),
                                  QByteArray("   "), QByteArray("caf\xc3\xa9\n")}) {
    const int before = w->chattext->lineCount();
    peer.write(piece);
    peer.flush();
    // Waiting between the writes keeps TCP from joining the pieces. The result is not checked,
    // because the three spaces add no line and their wait runs out after 1000 ms.
    waitUntil([&] { return w->chattext->lineCount() > before; }, 1000);
  }
  EXPECT_EQ(f.texts("bob").mid(first), QStringList({"<bob> hello", "<bob> wor", "<bob> ld", "<bob> crlf",
                                                    "<bob> ", "*bob waves", QString::fromUtf8("<bob> caf\xc3\xa9")}));

  // Our lines end with one LF; a second offer meanwhile takes the next port.
  ASSERT_EQ(f.chats().findpickeritembysocket(w->chatclient), w);
  EXPECT_TRUE(f.chats().write(*w, "hi there\n"));
  ASSERT_TRUE(waitUntil([&] { return peer.bytesAvailable() >= 9; }));
  EXPECT_EQ(peer.readAll(), "hi there\n");
  f.chats().offerdccchat("bob", false);  // a DCC chat window with bob exists
  // Our own nick in other letters. Neither this offer nor bob's second one takes a port, since
  // ann's offer below still gets p(2).
  f.chats().offerdccchat("ME", false);
  f.server.clearLines();
  f.chats().offerdccchat("ann", false);
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG ann"));
  EXPECT_TRUE(f.server.lines().last().endsWith(" " + f.p(2) + "\x01"));
  EXPECT_EQ(f.server.lines().size(), 2);

  // Nobody else gets into bob's chat; bob's close is reported in the window.
  QTcpSocket intruder;
  intruder.connectToHost(QHostAddress::LocalHost, f.port(1));
  // The listener is gone once bob has connected, so a later connection to the same port fails.
  EXPECT_FALSE(intruder.waitForConnected(1000));
  peer.disconnectFromHost();
  ASSERT_TRUE(waitUntil([&] { return f.texts("bob").contains("DCC Chat has been Terminated."); }));
}

TEST(DccChat, AcceptedOfferConnectsAndShowsLines) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  QTcpServer peer;
  // Port 0 lets the system choose a free port, which is then passed on as text, as a request would
  // carry it.
  peer.listen(QHostAddress::LocalHost, 0);
  f.chats().acceptdccchat("ann", "127.0.0.1", QString::number(peer.serverPort()));
  ASSERT_EQ(f.chats().dccchats().size(), 1u);
  EXPECT_EQ(f.chats().dccchats()[0].kind, '0');
  ASSERT_TRUE(waitUntil([&] { return f.status().contains("ann has Requested a DCC Chat."); }));
  EXPECT_TRUE(f.chats().dccchats().empty());
  ASSERT_TRUE(f.chat("ann"));
  EXPECT_EQ(f.chat("ann")->host, "127.0.0.1");
  ASSERT_TRUE(waitUntil([&] { return peer.hasPendingConnections(); }));
  QTcpSocket* conn = peer.nextPendingConnection();
  conn->write("one\ntwo\n");
  ASSERT_TRUE(waitUntil([&] { return f.texts("ann").contains("<ann> two"); }));
  // Neither our own nick nor an unreadable address leaves a set-up behind.
  f.chats().acceptdccchat("me", "127.0.0.1", "5000");
  f.chats().acceptdccchat("cid", "not an address", "5000");
  EXPECT_TRUE(f.chats().dccchats().empty());
  EXPECT_EQ(f.status().last(), "Unable to Connect to cid");
}

TEST(DccChat, AWindowClosedBetweenTwoLinesIsNotUsed) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.chats().offerdccchat("bob", false);
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, f.port(1));
  ASSERT_TRUE(waitUntil([&] { return f.chat("bob"); }));
  int messages = 0;
  // A zero timer runs on the next turn of the event loop, not inside this handler, so the window
  // disappears between two lines instead of during the delivery of one.
  QObject::connect(&f.t->events(), &Events::fired,
                   [&](Tpickeritem* w, const QString& name, const QStringList&) {
                     // The window goes in the yield after the second line.
                     if (name == "Inbound Message" && ++messages == 2)
                       QTimer::singleShot(0, [&f, w] { f.t->windows().closepickeritem(w, true); });
                   });
  // One write carries all three lines, so the third can already be waiting when the window goes.
  // It must be dropped, which leaves two messages.
  peer.write("one\ntwo\nthree\n");
  ASSERT_TRUE(waitUntil([&] { return !f.chat("bob"); }));
  // One more turn of the event loop gives a late third message the chance to be counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(messages, 2);
}

TEST(DccChat, SetUpsExpireAfterTheirTime) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.chats().offerdccchat("bob", false);
  // The limit is still kept at exactly 345 seconds; at 346 the set-up is given up and its listener
  // closed.
  f.t.clock().advanceSeconds(345);
  f.chats().dccchattimeouts();
  EXPECT_EQ(f.chats().dccchats().size(), 1u);
  f.t.clock().advanceSeconds(1);
  f.chats().dccchattimeouts();
  EXPECT_TRUE(f.chats().dccchats().empty());
  EXPECT_EQ(f.status().last(), "Gave up trying to setup DCC Chat with bob.");
  QTcpSocket late;
  late.connectToHost(QHostAddress::LocalHost, f.port(1));
  EXPECT_FALSE(late.waitForConnected(1000));
}

TEST(DccChat, EverySecondLagTickSweepsSetUpsAndResumeRecords) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.link().lagisontimer().setManual(true);
  f.chats().offerdccchat("bob", false);
  f.t->dccreceives().addresume({"ann", "a.bin", "/", "10", "127.0.0.1", "2000", 5, f.t.clock().now()});
  // 400 seconds is past both limits, 345 for set-ups and 240 for resume records, so the tick alone
  // decides when they go.
  f.t.clock().advanceSeconds(400);
  f.link().lagisontimer().fire();  // the first tick only counts
  EXPECT_EQ(f.chats().dccchats().size(), 1u);
  EXPECT_EQ(f.t->dccreceives().resumes.size(), 1u);
  f.link().lagisontimer().fire();
  EXPECT_TRUE(f.chats().dccchats().empty());
  EXPECT_TRUE(f.t->dccreceives().resumes.empty());
  EXPECT_TRUE(f.status().contains("Gave up trying to setup DCC Chat with bob."));
}

TEST(DccChat, ReceivedLinesAreFormatted) {
  ChatFixture f;
  std::vector<std::pair<QString, QStringList>> events;
  // Empty arguments at the end are cut off, so that an event compares by the arguments that carry
  // something.
  QObject::connect(&f.t->events(), &Events::fired, [&](Tpickeritem*, const QString& n, QStringList s) {
    while (!s.isEmpty() && s.last().isEmpty()) s.removeLast();
    events.push_back({n, s});
  });
  Tpickeritem* d = f.t->chatwindows().createdccchatoutwindow("bob", "", nullptr);
  // An action needs its \x01 framing, so "Actions speak louder" stays plain text. Another request
  // such as VERSION is shown without its framing, and CTCP_MESSAGE is dropped when a framed text
  // follows but kept otherwise.
  const std::pair<QString, QString> cases[] = {
      {"hello", "<bob> hello"},
      {"\x01"
       "ACTION waves\x01",
       "*bob waves"},
      {"Actions speak louder", "<bob> Actions speak louder"},
      {"action waves", "<bob> action waves"},
      {"\x01"
       "SOUND ding.wav\x01",
       "*bob Plays ding.wav"},
      {"\x01VERSION\x01", "<bob> VERSION"},
      // irssi's framing of a DCC chat's CTCPs.
      {"CTCP_MESSAGE \x01"
       "ACTION waves\x01",
       "*bob waves"},
      {"CTCP_MESSAGE without framing", "<bob> CTCP_MESSAGE without framing"},
  };
  for (const auto& [line, shown] : cases)
    EXPECT_EQ(f.chats().formatdccchatline(*d, line), shown) << line.toStdString();
  const auto sound =
      std::find_if(events.begin(), events.end(), [](auto& e) { return e.first == "Inbound SOUND"; });
  ASSERT_NE(sound, events.end());
  // The event carries the nick without the file name; the file shows up in the player's list
  // instead.
  EXPECT_EQ(sound->second, QStringList({"bob"}));
  EXPECT_EQ(f.t.player().plays, QStringList({"wave " + f.t->sounds().soundfolderfile("ding.wav")}));
}

TEST(DccChat, AFailedConnectionSaysWhyAndRefusedPortsAreSkipped) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.chats().acceptdccchat("ann", "127.0.0.1", QString::number(deadport()));
  ASSERT_TRUE(waitUntil([&] { return f.chats().dccchats().empty(); }));
  EXPECT_EQ(f.status().last(), "Connection refused");

  QTcpServer other;  // another program holds the first free port
  ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, f.port(1)));
  f.chats().offerdccchat("bob", false);
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  // The port held by the other socket can't be listened on, so the offer moves on and names p(2).
  EXPECT_TRUE(f.server.lines().last().endsWith(" " + f.p(2) + "\x01"));

  // A request carries the address as a 32-bit number, and ::1 has no such form, so no offer can be
  // made.
  f.link().setlocaladdress("::1");
  f.chats().offerdccchat("cid", false);
  EXPECT_EQ(f.status().last(),
            "Can't offer a DCC Chat to cid: the server connection has no IPv4 address to offer.");
}
