/*
 * Runs the client against a fake IRC server on loopback sockets and follows a connection from the
 * choice of port through lookup, login and line handling to the clean-up, together with the ident
 * listener that is open during the login. The sockets work through events, so a test waits for a
 * line at the server or for a status line before it checks the outcome. A PING sent last serves as
 * a fence in several tests: once its PONG is back, the lines before it have been handled. Later
 * tests load the link with floods, a close in the middle of them and a server that stops reading.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QTcpSocket>
#include <QTimer>

#include "chat/chattext.h"
#include "chat/picker.h"
#include "chat/windowlist.h"
#include "dcc/dccchat.h"
#include "irc/dialogfields.h"
#include "irc/identlistener.h"
#include "irc/rawwindow.h"
#include "ircfixture.h"
#include "scripts/events.h"

namespace {

// The empty case is handled apart because last() must not be called on an empty list.
QByteArray lastLine(const FakeIrcServer& s) { return s.lines().isEmpty() ? QByteArray() : s.lines().last(); }

}  // namespace

TEST(ServerLink, LoginSendsPassNickUserAndReachesReady) {
  IrcFixture f;
  f.t->settings().email = "me@example.org";
  // The blanks around the name are trimmed before it goes into USER.
  f.t->settings().you.nametext = "  Real Name ";
  // With this set the login sends MODE +i; the test without a MOTD leaves it alone and gets -i.
  f.t->settings().you.CheckBox10 = true;
  f.link().setmynick("me");
  auto r = f.record();
  r.password = "secret";
  r.commands = "/join #a /join #b";
  ASSERT_TRUE(f.connect(r));
  EXPECT_EQ(f.server.lines(),
            QList<QByteArray>({"PASS secret", "NICK me", "USER me@example.org empty empty :Real Name"}));
  EXPECT_TRUE(f.link().isconnected());
  // Connected and logged in are two states: USER is out, but the server has not answered yet.
  EXPECT_FALSE(f.link().loggedin());
  EXPECT_FALSE(f.link().controls().connectbuttonconnect);
  EXPECT_TRUE(f.link().controls().connectbuttondisconnect);
  EXPECT_EQ(f.link().localaddress(), "127.0.0.1");

  // The server answers with Me where the client asked for me. The server's spelling wins, and the
  // status lines, the nick panel and the MODE command below use it.
  f.server.welcome("Me");
  ASSERT_TRUE(f.waitStatus("Ready."));
  ASSERT_TRUE(f.server.waitForLine("JOIN #b"));  // the commands on connect come last
  const QStringList st = f.status();
  const qsizetype from = st.indexOf("Looking up Test - Fake...");
  // Guards the at(from - 1) below: it fails when the line is missing (-1) and also when nothing
  // stands before it (0).
  ASSERT_GT(from, 0);
  EXPECT_EQ(st.at(from - 1), "");
  EXPECT_EQ(st.mid(from),
            QStringList({"Looking up Test - Fake...",
                         "Attempting to Connect to 127.0.0.1 on Port " + QString::number(f.server.port()),
                         "Connected - Logging In...", "You are now Me.", "Ready.", "Trying to Join #a.",
                         "Trying to Join #b."}));
  EXPECT_EQ(f.link().mynick(), "Me");
  EXPECT_EQ(f.nicks().Panel6, "Your Nickname is: Me");
  EXPECT_TRUE(f.link().loggedin());
  EXPECT_TRUE(f.link().currentserverportworked());
  EXPECT_EQ(f.link().currentserverport(), f.server.port());  // the mark is kept apart from the number
  // Skips PASS, NICK and USER, which were checked above, to show what the end of the login adds
  // and in which order.
  EXPECT_EQ(f.server.lines().mid(3), QList<QByteArray>({"MODE Me +i", "AWAY", "JOIN #a", "JOIN #b"}));
  // The first reply is not shown; the MOTD is.
  Tchattext* view = f.t->servermsgview();
  ASSERT_EQ(view->lineCount(), 2);
  EXPECT_EQ(view->lineText(1), "- hello");

  // A later MOTD does not run the steps of the login again.
  f.server.clearLines();
  f.server.send(":irc.fake.test 376 Me :End of MOTD command");
  f.server.send("PING :after");
  // Once this PONG is here the 376 before it has been handled, so a repeated MODE, AWAY or JOIN
  // would already be in the list.
  ASSERT_TRUE(f.server.waitForLine("PONG"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PONG :after"}));
  EXPECT_EQ(f.status().count("Ready."), 1);
}

// The fixture's own IPv4 server is left idle; a second one on the IPv6 loopback takes the
// connection. The address literal goes through the same lookup and status lines as a host name.
TEST(ServerLink, AServerWithOnlyAnIpv6AddressIsReachedAndTheOffersSayWhatTheyLack) {
  IrcFixture f;
  FakeIrcServer six(QHostAddress::LocalHostIPv6);
  if (!six.listening()) GTEST_SKIP() << "this machine has no IPv6 loopback";
  const QString port = QString::number(six.port());
  f.link().connectToServer({"::1", port, {}, {}, "Test - Six"});
  ASSERT_TRUE(six.waitForClient());
  ASSERT_TRUE(six.waitForLine("USER "));
  six.welcome("me");
  ASSERT_TRUE(f.waitStatus("Ready."));
  EXPECT_TRUE(f.status().contains("Attempting to Connect to ::1 on Port " + port));
  EXPECT_EQ(f.link().localaddress(), "::1");
  // A DCC offer names an IPv4 address: over this link there is none to name.
  f.t->dccchats().offerdccchat("bob", false);
  EXPECT_EQ(f.status().last(),
            "Can't offer a DCC Chat to bob: the server connection has no IPv4 address to offer.");
}

TEST(ServerLink, NoMotdCompletesTheLoginAndAwayCarriesTheText) {
  IrcFixture f;
  f.link().setmynick("me");
  f.t->settings().you.CheckBox8 = true;
  f.t->settings().you.Edit14 = "gone fishing";
  // The answers are set up before the connect and go out as soon as USER arrives. Here 422 ends
  // the login in place of the 376 that closes a MOTD.
  f.server.respond("USER ", {":srv 001 me :Welcome", ":srv 422 me :MOTD File is missing"});
  f.link().connectToServer(f.record());
  ASSERT_TRUE(f.waitStatus("Ready."));
  EXPECT_TRUE(f.status().contains("ERROR: Server has no MOTD."));
  // MODE is sent before AWAY, so once AWAY is at the server the check for MODE needs no wait of
  // its own.
  ASSERT_TRUE(f.server.waitForLine("AWAY"));
  EXPECT_TRUE(f.server.received("MODE me -i"));
  EXPECT_TRUE(f.server.received("AWAY :gone fishing"));
}

TEST(ServerLink, PingIsAnsweredInEveryForm) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  const std::pair<QByteArray, QByteArray> cases[] = {
      {"PING :irc.fake.test", "PONG :irc.fake.test"},
      {"PING :", "PONG :"},
      {"PING token", "PONG token"},
      {"PING", "PONG"},
      {":irc.fake.test PING :tok2", "PONG :tok2"},
  };
  for (const auto& [ping, pong] : cases) {
    // Without this the wait below would be satisfied by the PONG of the row before.
    f.server.clearLines();
    f.server.send(ping);
    ASSERT_TRUE(f.server.waitForLine("PONG")) << ping.constData();
    EXPECT_EQ(f.server.lines(), QList<QByteArray>({pong})) << ping.constData();
  }
  // The link keeps its last answer, here that of the last row, without the line end.
  EXPECT_EQ(f.link().pongreply(), "PONG :tok2");
}

TEST(ServerLink, PongEchoesTheReceivedBytesExactly) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  // Neither text in any encoding: a byte that is no UTF-8, half a sequence, Latin-1. A NUL never
  // goes on the wire; the bytes around it still do.
  const std::pair<QByteArray, QByteArray> tokens[] = {
      {QByteArray(":\0\xff", 3), ":\xff"}, {":\xc3", ":\xc3"}, {":caf\xe9", ":caf\xe9"},
      {":\xe2\x82\xac ok", ":\xe2\x82\xac ok"}};
  for (const auto& [token, answer] : tokens) {
    f.server.clearLines();
    f.server.send("PING " + token);
    ASSERT_TRUE(f.server.waitForLine("PONG")) << token.toHex().constData();
    EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PONG " + answer})) << token.toHex().constData();
  }
}

TEST(ServerLink, ErrorLineShowsItsTextAndEndsTheConnection) {
  const std::pair<QByteArray, QString> cases[] = {
      {"ERROR :Closing Link: me[127.0.0.1] (Ping timeout)", "(Ping timeout)"},
      {"ERROR :Server going down", "Server going down"},
  };
  for (const auto& [line, shown] : cases) {
    // A fresh fixture for each row, since the ERROR ends the connection.
    IrcFixture f;
    ASSERT_TRUE(f.login());
    f.server.send(line);
    // The test does not close the server's side: the client hangs up on the ERROR line by itself.
    ASSERT_TRUE(f.waitStatus("Disconnected."));
    const QStringList st = f.status();
    // The reason has to come directly before Disconnected., so that the two are read together.
    EXPECT_EQ(st.at(st.size() - 2), shown);
    EXPECT_FALSE(f.link().isconnected());
    EXPECT_FALSE(f.link().loggedin());
    EXPECT_TRUE(f.link().servername().isEmpty());
    EXPECT_TRUE(f.link().controls().connectbuttonconnect);
    // The clean-up leaves the server message view empty, so the status list is where the reason
    // can still be read.
    EXPECT_EQ(f.t->servermsgview()->lineCount(), 0);
  }
}

TEST(ServerLink, CleanUpClosesTheChatWindowsAndShowsTheFirstRow) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  // One window of each chat kind, so the clean-up has something to close; the count below shows
  // that just the fixed rows are left.
  for (int kind : {windowkinds::channel, windowkinds::privatechat, windowkinds::dccchat}) {
    auto item = std::make_unique<Tpickeritem>();
    item->kind = kind;
    item->caption = "w";
    f.t->windows().insertwindow(std::move(item));
  }
  // Stands in for the picker and records the clicks the window list makes on it, since the
  // selection of a row is done by a simulated click.
  struct Clicks : PickerControl {
    QList<QPoint> clicks;
    void simulatedmousedown(int x, int y, bool) override { clicks << QPoint(x, y); }
    void resetpickerscroll() override {}
    void repaintpicker() override {}
  } picker;
  f.t->windows().attachpicker(&picker);
  f.server.closeClient();  // the server ends the link
  const bool disconnected = f.waitStatus("Disconnected.");
  f.t->windows().attachpicker(&f.t->picker());
  ASSERT_TRUE(disconnected);
  EXPECT_EQ(f.t->windows().size(), 6);
  // This click falls on the first row.
  EXPECT_EQ(picker.clicks.last(), QPoint(20, 10));
  EXPECT_EQ(f.link().firstnick(), f.link().mynick());
  EXPECT_EQ(connectionstatetext(f.link().connectionstate()), "disconnected");
}

TEST(ServerLink, QuitCarriesTheQuitMessageWhenTicked) {
  for (bool ticked : {true, false}) {
    IrcFixture f;
    f.t->settings().you.CheckBox6 = ticked;
    f.t->settings().you.Edit2 = "";
    ASSERT_TRUE(f.login());
    f.link().connectbuttondisconnectClick();
    ASSERT_TRUE(f.server.waitForLine("QUIT"));
    // A ticked but empty message still sends the colon, so QUIT : and plain QUIT tell the two
    // settings apart.
    EXPECT_EQ(lastLine(f.server), ticked ? "QUIT :" : "QUIT");
    EXPECT_EQ(f.status().last(), "Disconnected.");
    // Sending while disconnected does nothing.
    f.link().sendtoserver("PRIVMSG #a :late");
    // The late line could still be on its way while the socket is open. Once the server has seen
    // the client go, nothing more can arrive and the last line is final.
    EXPECT_TRUE(waitUntil([&] { return !f.server.hasClient(); }));
    EXPECT_EQ(lastLine(f.server), ticked ? "QUIT :" : "QUIT");
  }
}

TEST(ServerLink, ShutdownSendsQuitWhileConnected) {
  auto f = std::make_unique<IrcFixture>();
  f->t->settings().you.CheckBox6 = true;
  f->t->settings().you.Edit2 = "bye now";
  ASSERT_TRUE(f->login());
  f->t->shutdown();
  // A shutdown differs from Disconnect here: the QUIT goes out, but the status list gets no
  // closing line.
  EXPECT_FALSE(f->status().contains("Disconnected."));  // the disconnect handler does nothing now
  ASSERT_TRUE(f->server.waitForLine("QUIT"));
  EXPECT_EQ(lastLine(f->server), "QUIT :bye now");
}

TEST(ServerLink, SentLinesAreCutAndNeverSplitByTheirText) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  f.server.clearLines();
  f.link().sendtoserver("PRIVMSG #a :" + QString(500, 'x'));
  f.link().sendtoserver("NOTICE bob :one\r\nQUIT :two");
  f.link().sendtoserver("PING :end");
  ASSERT_TRUE(f.server.waitForLine("PING"));
  // The 500 characters go out as 210, 210 and 80, each part behind a PRIVMSG prefix of its own.
  // With the NOTICE and the PING that makes five lines.
  ASSERT_EQ(f.server.lines().size(), 5);
  EXPECT_EQ(f.server.lines().at(0), "PRIVMSG #a :" + QByteArray(210, 'x'));
  EXPECT_EQ(f.server.lines().at(2), "PRIVMSG #a :" + QByteArray(80, 'x'));
  // CR and LF are taken out of the text, so QUIT stays part of the notice and does not become a
  // command.
  EXPECT_EQ(f.server.lines().at(3), "NOTICE bob :oneQUIT :two");
}

TEST(ServerLink, PortListRotatesAndReusesThePortThatWorked) {
  IrcFixture f;
  const QString p = QString::number(f.server.port());
  // Two closed loopback ports around the one that answers; each attempt is ended by Disconnect.
  const QString ports = "1," + p + ",2";
  // The port is chosen inside connectToServer, before the lookup has finished, so it can be read
  // at once. Ending the attempt straight away keeps it from counting as one that worked.
  const auto attempt = [&] {
    f.link().connectToServer(f.record(ports));
    const int port = f.link().currentserverport();
    f.link().connectbuttondisconnectClick();
    return port;
  };
  // From the first entry the attempts step to the answering port and to 2, then wrap to 1 and go
  // on.
  EXPECT_EQ(attempt(), 1);
  EXPECT_EQ(attempt(), f.server.port());
  EXPECT_EQ(attempt(), 2);
  EXPECT_EQ(attempt(), 1);
  EXPECT_EQ(attempt(), f.server.port());
  // Reach the end of a login on the second port: the next attempt uses it again.
  f.link().connectToServer(f.record(ports));
  // This attempt took 2 and the next one wraps to 1, so the one after it is on the answering port
  // and can complete its login.
  f.link().connectbuttondisconnectClick();
  f.link().connectToServer(f.record(ports));
  ASSERT_EQ(f.link().currentserverport(), 1);
  f.link().connectbuttondisconnectClick();
  f.link().connectToServer(f.record(ports));
  ASSERT_TRUE(f.server.waitForClient());
  ASSERT_TRUE(f.server.waitForLine("USER"));
  f.server.welcome("me");
  ASSERT_TRUE(f.waitStatus("Ready."));
  f.link().connectbuttondisconnectClick();
  // The login marked the port as one that worked, so it is taken again instead of 2. This attempt
  // ends before its login, which drops the mark, and the next one steps on to 2.
  EXPECT_EQ(attempt(), f.server.port());
  EXPECT_EQ(attempt(), 2);
  // Another host starts with its first entry.
  f.link().connectToServer({"localhost", ports, {}, {}, "x"});
  EXPECT_EQ(f.link().currentserverport(), 1);
  f.link().connectbuttondisconnectClick();
}

TEST(ServerLink, BadPortsAreRefusedBeforeTheLookup) {
  IrcFixture f;
  // A refused port must leave the status list as it is, so the count is compared at the end.
  const int before = int(f.status().size());
  f.link().connectToServer(f.record("6667,66x7"));
  f.link().connectToServer(f.record("6667,70000"));
  // The good first entry does not help: a list is refused as a whole, and the message quotes all
  // of it.
  ASSERT_EQ(f.t.dialogs().count("warningBox"), 2);
  EXPECT_EQ(f.t.dialogs().calls().at(0).text, "You have specified an invalid Port: 6667,66x7");
  // A single port outside the range is told as a list's would be; one that is no number ends
  // silently.
  f.link().connectToServer(f.record("70000"));
  f.link().connectToServer(f.record("0"));
  ASSERT_EQ(f.t.dialogs().count("warningBox"), 4);
  EXPECT_EQ(f.t.dialogs().calls().at(2).text, "You have specified an invalid Port: 70000");
  f.link().connectToServer(f.record("abc"));
  EXPECT_EQ(f.t.dialogs().count("warningBox"), 4);
  EXPECT_EQ(f.status().size(), before);
  EXPECT_FALSE(f.link().connecting());
}

TEST(ServerLink, LookupResultsOfEndedAttemptsAreIgnored) {
  IrcFixture f;
  // Disconnect during the lookup: the result that comes later starts nothing.
  f.link().connectToServer(f.record());
  EXPECT_TRUE(f.link().connecting());
  f.link().connectbuttondisconnectClick();
  // A newer attempt replaces an older one that is still looking up.
  f.link().connectToServer({"localhost", QString::number(f.server.port()), {}, {}, "first"});
  f.link().connectToServer(f.record());
  ASSERT_TRUE(f.server.waitForClient());
  ASSERT_TRUE(f.server.waitForLine("USER"));
  // The condition is never true, so this runs events for the full 100 ms.
  waitUntil([] { return false; }, 100);  // let any stale result arrive
  EXPECT_EQ(
      f.status().count("Attempting to Connect to 127.0.0.1 on Port " + QString::number(f.server.port())), 1);
  // Counted without the address too, so an attempt started by one of the replaced lookups would
  // show whatever host it names.
  EXPECT_EQ(f.status().filter("Attempting").size(), 1);
}

TEST(ServerLink, FailedLookupAndConnectTimeOutReturnToDisconnected) {
  IrcFixture f;
  // The empty label between the two dots makes this no valid host name, so the lookup fails
  // without depending on a network.
  f.link().connectToServer({"bad..host", "6667", {}, {}, "x"});
  ASSERT_TRUE(f.waitStatus("Can't find bad..host. Check Server Info and try again."));
  EXPECT_TRUE(f.link().controls().connectbuttonconnect);
  EXPECT_FALSE(f.link().controls().connectbuttondisconnect);

  // The connect does not come within the time-out (the timer is fired by hand).
  f.link().connecttimeout().setManual(true);
  f.link().connectToServer(f.record("1"));
  // The timer starts once the lookup is done and the connect begins. Fired earlier, it would not
  // stand for a connect that takes too long.
  ASSERT_TRUE(waitUntil([&] { return f.link().connecttimeout().isEnabled(); }));
  f.link().connecttimeout().fire();
  const QStringList st = f.status();
  EXPECT_EQ(st.mid(st.size() - 2), QStringList({"Connection Timeout - Can't find Server", "Disconnected."}));
  // The clean-up stops the timer; left running, it could end a later attempt.
  EXPECT_FALSE(f.link().connecttimeout().isEnabled());
}

TEST(ServerLink, LinesArrivingWhileALineIsProcessedAreTakenInOrder) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  int seen = 0;
  // The handler of the first line sends two more and runs events for 50 ms, so they reach the
  // client while that line is still being handled. The counter keeps the later lines from doing
  // the same.
  QObject::connect(&f.t->events(), &Events::fired, [&] {
    if (++seen > 1) return;
    // More data arrives while the first line is handled.
    f.server.send(":a!u@h PRIVMSG me :2");
    f.server.send(":a!u@h PRIVMSG me :3");
    waitUntil([&] { return false; }, 50);
  });
  f.server.send(":a!u@h PRIVMSG me :1");
  ASSERT_TRUE(waitUntil([&] { return seen == 3; }));
  // The view must show 1, 2, 3, the order of sending, although 2 and 3 came in during 1.
  const Tchattext* chat = f.t->windows().findprivateitem("a")->chattext;
  ASSERT_EQ(chat->lineCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chat->lineText(i), "<a> " + QString::number(i + 1));
  EXPECT_FALSE(f.link().linesplitguard());
}

TEST(ServerLink, ADialogOpenedByALineDoesNotStopTheLineLoop) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  bool pongWhileOpen = false;
  // Runs while the dialog is open, which is inside the handling of the line that opened it. The
  // PING must be answered from the dialog's event loop, or a dialog left open would cost the user
  // the connection.
  f.t.dialogs().whileOpen = [&](const QString&) {
    f.server.send("PING :during");
    pongWhileOpen = f.server.waitForLine("PONG :during", 3000);
  };
  QObject::connect(&f.t->events(), &Events::fired, [&] {
    TnickformFields fields;
    f.t->dialogs().execDialog(fields);
  });
  f.server.send(":bob!u@h PRIVMSG me :hi");
  ASSERT_TRUE(waitUntil([&] { return f.t.dialogs().count("Tnickform") == 1; }));
  EXPECT_TRUE(pongWhileOpen);
}

TEST(ServerLink, AnyByteStreamIsSurvived) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  // A fixed seed, so that a failure can be repeated with the same bytes.
  std::srand(12345);
  QByteArray noise;
  for (int i = 0; i < 200000; ++i) noise.append(char(std::rand() % 256));
  f.server.sendRaw(noise);
  f.server.sendRaw("\n" + QByteArray(100000, 'x'));  // an over-long line without LF
  EXPECT_TRUE(f.waitStatus("A line from the Server longer than 64 KB was dropped."));
  // The text up to the next LF still belongs to the dropped line and goes with it. The PING behind
  // it is the first whole line again and must be answered as usual.
  f.server.sendRaw("the end of it\nPING :alive\r\n");
  ASSERT_TRUE(f.server.waitForLine("PONG :alive", 20000));
  EXPECT_TRUE(f.link().isconnected());
}

TEST(IdentListener, AnswersOneQueryInTheStandardFormAndCloses) {
  IrcFixture f;
  f.t->settings().you.identdtext = " velmar ";
  ASSERT_TRUE(f.connect());
  IdentListener& ident = f.link().ident();
  ASSERT_TRUE(ident.isListening());
  const quint16 port = ident.port();
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(waitUntil([&] { return peer.state() == QAbstractSocket::ConnectedState; }));
  // The query is sent with blanks around the comma and has to come back in the plain form. The
  // blanks around the user id in the settings are dropped in the same way.
  peer.write(f.server.identquery().replace(",", " ,  ") + "\r\n");
  ASSERT_TRUE(waitUntil([&] { return peer.canReadLine(); }));
  EXPECT_EQ(peer.readLine(), f.server.identquery() + " : USERID : UNIX : velmar\r\n");
  EXPECT_TRUE(waitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_FALSE(ident.isListening());  // a second query finds no listener

  // A text that is no pair of ports, or a port above 65535, gives an empty reply.
  EXPECT_EQ(IdentListener::reply("not a query", "x"), "");
  EXPECT_EQ(IdentListener::reply("1, 70000", "x"), "");
}

TEST(IdentListener, OnlyTheServersAddressMayConnect) {
  IrcFixture f;
  ASSERT_TRUE(f.connect());
  IdentListener& ident = f.link().ident();
  // Another host (a second loopback address) is closed at once and holds no slot.
  QTcpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress("127.0.0.2")));
  bool closed = false;
  // The signal is noted in a flag because the socket is also unconnected before it connects, so
  // its state alone would not prove that it was closed.
  QObject::connect(&other, &QTcpSocket::disconnected, [&] { closed = true; });
  other.connectToHost(QHostAddress::LocalHost, ident.port());
  EXPECT_TRUE(waitUntil([&] { return closed; }));
  EXPECT_FALSE(ident.hasPeer());
  QTcpSocket server;
  server.connectToHost(QHostAddress::LocalHost, ident.port());
  ASSERT_TRUE(waitUntil([&] { return server.state() == QAbstractSocket::ConnectedState; }));
  server.write(f.server.identquery() + "\r\n");
  ASSERT_TRUE(waitUntil([&] { return server.canReadLine(); }));
  EXPECT_TRUE(server.readLine().startsWith(f.server.identquery() + " : USERID : UNIX : "));
}

TEST(IdentListener, APortThatCannotBeHadGivesOneStatusLine) {
  IrcFixture f;
  QTcpServer taken;
  // Port 0 lets the system pick a free one, which this server then holds so that the listener
  // cannot have it.
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
  // Has to come before the connect, since the listener is opened during the login.
  f.link().setidentplace(QHostAddress::LocalHost, taken.serverPort());
  ASSERT_TRUE(f.connect());
  EXPECT_EQ(f.status().filter("Ident Server not started on Port").size(), 1);
  // The ident answer is optional: the login still completes without a listener.
  f.server.welcome("me");
  EXPECT_TRUE(f.waitStatus("Ready."));
}

namespace {

// Lines of the server that the client handles and otherwise ignores.
QByteArray quietlines(int count, int textlength = 20) {
  const QByteArray line = ":irc.fake.test 999 me :" + QByteArray(textlength, 'x') + "\r\n";
  return line.repeated(count);
}

// Calls handle for every line received from now on (the raw window shows each once raw display is
// on), until context goes.
void eachreceivedline(IrcFixture& f, QObject& context, std::function<void()> handle) {
  RawWindow& raw = f.link().raw();
  // The click toggles, so it is made only when the display is off; otherwise a second call would
  // switch it off.
  if (!raw.rawbuttonshow()) raw.rawbuttonshowClick();
  // The connection ends with the context. The tests declare the context after the counters their
  // handlers use, so it is destroyed first and no handler can touch a counter that is gone.
  QObject::connect(&raw, &RawWindow::lineAdded, &context, [handle](const QString&, bool sent) {
    if (!sent) handle();
  });
}

}  // namespace

TEST(ServerLink, LinesSentWithTheCloseAreHandledBeforeTheCleanUp) {
  // The close is noticed while the first line is handled: in a loop the line runs (a dialog), in
  // the line loop's turn of events after a slow line, or only after the lines.
  enum FirstLine { nestedloop, slow, quick };
  for (FirstLine first : {nestedloop, slow, quick}) {
    for (bool error : {true, false}) {
      IrcFixture f;
      ASSERT_TRUE(f.login());
      int seen = 0;
      QObject context;
      eachreceivedline(f, context, [&] {
        if (++seen > 1) return;
        // An event loop inside the handler, as a dialog would run it; the close arrives in it.
        if (first == nestedloop) waitUntil([] { return false; }, 50);
        QElapsedTimer busy;
        busy.start();
        // Keeps the line busy for twice the yield slice without running events, so the line loop
        // is due to give events a turn right after it.
        while (first == slow && busy.nsecsElapsed() < 2 * ServerLink::yieldslice) {
        }
      });
      // Lines, the ERROR that says why, and the close, in one write.
      f.server.sendRaw(quietlines(300) +
                       (error ? "ERROR :Closing Link: me[127.0.0.1] (Bad Password)\r\n" : ""));
      f.server.closeClient();
      ASSERT_TRUE(f.waitStatus("Disconnected."));
      // The 300 quiet lines, and the ERROR when there is one, must have been handled although the
      // close was known from the first line on.
      EXPECT_EQ(seen, error ? 301 : 300) << first;
      const QStringList st = f.status();
      if (error) {
        EXPECT_EQ(st.at(st.size() - 2), "(Bad Password)") << first;
      }
      // The close can be noticed in the middle of the loop and again after it, but the clean-up
      // runs once.
      EXPECT_EQ(st.count("Disconnected."), 1) << first;
      EXPECT_FALSE(f.link().linesplitguard());
    }
  }
}

TEST(ServerLink, ALineKeepsItsTextWhileLaterLinesAreCutDuringItsHandling) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  int seen = 0;
  QObject context;
  // Events run while the first notice is shown, and the second arrives and is handled meanwhile.
  eachreceivedline(f, context, [&] {
    // Holds the first line in its handler until the second has come through. If the first were
    // just a view of the receive buffer, cutting the second could change its text.
    if (++seen == 1) waitUntil([&] { return seen == 2; });
  });
  Tchattext* view = f.t->servermsgview();
  const int before = view->lineCount();
  f.server.send(":irc.fake.test NOTICE me :one");
  f.server.send(":irc.fake.test NOTICE me :two");
  ASSERT_TRUE(waitUntil([&] { return view->lineCount() == before + 2; }));
  // The second line is handled to its end inside the first, so it reaches the view earlier; both
  // texts are whole.
  EXPECT_EQ(view->lineText(before), "two");
  EXPECT_EQ(view->lineText(before + 1), "one");
}

TEST(ServerLink, AFloodIsReadInChunksAndTheRestWaitsAtTheSender) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  const int count = 20000;  // 8 MB in one write
  int seen = 0;
  qint64 most = 0;
  QObject context;
  eachreceivedline(f, context, [&] {
    ++seen;
    // Sampled at each line, to catch the highest backlog and not the one left at the end.
    most = std::max(most, f.link().receivebacklog());
  });
  f.server.sendRaw(quietlines(count, 400));
  ASSERT_TRUE(waitUntil([&] { return seen == count; }, 60000));
  // The client may hold a full socket buffer, one chunk just read and one unfinished line. The
  // rest of the 8 MB has to stay with the sender, which TCP flow control holds back once the
  // client stops reading.
  EXPECT_LE(most, ServerLink::readbuffer + ServerLink::readchunk + LineFramer::maxline);
}

TEST(ServerLink, ABurstYieldsToEventsRarelyAndAnswersAPingWhileItRuns) {
  IrcFixture f;
  ASSERT_TRUE(f.login());
  f.server.clearLines();
  const int count = 30000;
  int seen = 0, seenAtPong = -1, turns = 0;
  bool eventsRan = false;
  QTimer ticker;
  // An interval of 0 fires in each turn of the event loop, so the flag shows whether events ran
  // between two lines.
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] { eventsRan = true; });
  QObject context;
  eachreceivedline(f, context, [&] {
    ++seen;
    if (eventsRan) ++turns;  // events ran since the line before
    eventsRan = false;
    if (seenAtPong < 0 && f.server.received("PONG :burst")) seenAtPong = seen;
  });
  ticker.start();
  f.server.sendRaw("PING :burst\r\n" + quietlines(count));
  // The quiet lines and the PING before them.
  ASSERT_TRUE(waitUntil([&] { return seen == count + 1; }, 60000));
  ticker.stop();
  // The PONG went out while the burst was still being handled.
  EXPECT_GT(seenAtPong, 0);
  // A PONG held back until the burst was over would be seen at the last line at the earliest, or
  // not at all.
  EXPECT_LT(seenAtPong, count);
  EXPECT_GT(turns, 0);
  // Events must run now and then, but at fewer than 3000 of the 30000 lines; a turn after each
  // line would slow a burst down.
  EXPECT_LT(turns, count / 10);
}

TEST(ServerLink, ShutdownDuringAFloodStopsTheLineLoopAtOnce) {
  auto f = std::make_unique<IrcFixture>();
  ASSERT_TRUE(f->login());
  QStringList phases;
  QObject::connect(&f->t.client(), &Client::phasebegun, [&](const QString& p) { phases << p; });
  int seen = 0, afterShutdown = 0;
  bool stopped = false;
  QObject context;
  eachreceivedline(*f, context, [&] {
    ++seen;
    if (stopped) ++afterShutdown;
    // The window's close arrives while the flood is handled.
    if (seen == 100)
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            f->t->shutdown();
            stopped = true;
          },
          Qt::QueuedConnection);
  });
  f->server.sendRaw(quietlines(50000));
  ASSERT_TRUE(waitUntil([&] { return stopped; }, 30000));
  // The last phase has begun, so the shutdown went through although it was called from within the
  // line loop.
  EXPECT_EQ(phases.last(), "close windows");
  ASSERT_TRUE(f->server.waitForLine("QUIT"));
  // The wait for QUIT ran events again, so a loop that went on would have handled more lines by
  // now.
  EXPECT_EQ(afterShutdown, 0);
  EXPECT_LT(seen, 50000);
  // The loop was left early here, and the guard has to be lowered on that way out as well.
  EXPECT_FALSE(f->link().linesplitguard());
}

TEST(ServerLink, AServerThatReadsNothingIsDisconnectedWhenTheSendBufferPassesItsBound) {
  const QString stopped = "The Server does not read what is sent to it: disconnecting.";
  // Our own lines, or the PONGs of the server's PINGs, pile up: tens of megabytes if nothing
  // bounded them, where the system buffers a few.
  for (bool pongs : {false, true}) {
    IrcFixture f;
    ASSERT_TRUE(f.login());
    // Stopped after the login, so that the connection is complete and just the later lines pile
    // up.
    f.server.stopReading();
    if (pongs) {
      f.server.sendRaw(("PING :" + QByteArray(400, 't') + "\r\n").repeated(40000));
      f.waitStatus(stopped, 30000);
    } else {
      // This loop runs no events itself, so the notice has to come from sendtoserver when the
      // bound is passed. The limit of 40000 ends the loop if it does not come.
      for (int i = 0; i < 40000 && f.t->status().newest() != stopped; ++i)
        f.link().sendtoserver("PRIVMSG #a :" + QString(400, 'x'));
    }
    ASSERT_TRUE(f.waitStatus("Disconnected.")) << pongs;
    const QStringList st = f.status();
    // The reason comes first and the usual clean-up follows, as with an ERROR line.
    EXPECT_EQ(st.mid(st.size() - 2), QStringList({stopped, "Disconnected."})) << pongs;
    EXPECT_FALSE(f.link().isconnected());
    EXPECT_TRUE(f.link().controls().connectbuttonconnect);
  }
}

TEST(IdentListener, HoldsOneConnectionAtATimeAndDropsOneThatStaysSilent) {
  IrcFixture f;
  IdentListener& ident = f.link().ident();
  // Shortened before the connect, so that the silent peer below is dropped within the test's time.
  ident.idletimeout = 300;
  ASSERT_TRUE(f.connect());
  const auto open = [&](QTcpSocket& s) {
    s.connectToHost(QHostAddress::LocalHost, ident.port());
    return waitUntil([&] { return s.state() == QAbstractSocket::ConnectedState; });
  };
  QTcpSocket silent, second;
  ASSERT_TRUE(open(silent));
  // A connected socket shows that the system took the connection, not that the listener has. The
  // slot must be held before the second peer comes, or either of the two could get it.
  ASSERT_TRUE(waitUntil([&] { return ident.hasPeer(); }));
  bool secondClosed = false;
  QObject::connect(&second, &QTcpSocket::disconnected, [&] { secondClosed = true; });
  second.connectToHost(QHostAddress::LocalHost, ident.port());
  EXPECT_TRUE(waitUntil([&] { return secondClosed; }));
  // The newcomer is turned away and the holder keeps its place.
  EXPECT_EQ(silent.state(), QAbstractSocket::ConnectedState);
  // The silent peer sends nothing, so the idle time-out is what closes it.
  EXPECT_TRUE(waitUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_FALSE(ident.hasPeer());
  // The slot is free again, and a query is answered.
  QTcpSocket query;
  ASSERT_TRUE(open(query));
  query.write(f.server.identquery() + "\r\n");
  ASSERT_TRUE(waitUntil([&] { return query.canReadLine(); }));
  EXPECT_TRUE(query.readLine().startsWith(f.server.identquery() + " : USERID : UNIX : "));
}

// The user id goes only to a query for our own connection from the host it leads to; a probe for
// any other ports learns nothing and leaves the listener open for the server's own query.
TEST(IdentListener, AnswersOnlyForOurOwnConnection) {
  IrcFixture f;
  f.t->settings().you.identdtext = "velmar";
  ASSERT_TRUE(f.connect());
  IdentListener& ident = f.link().ident();
  // Asks on a new connection each time. A failed connect or a missing answer returns an empty
  // text, which matches none of the expected replies.
  const auto ask = [&](const QByteArray& query) {
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, ident.port());
    if (!waitUntil([&] { return peer.state() == QAbstractSocket::ConnectedState; })) return QByteArray();
    peer.write(query + "\r\n");
    if (!waitUntil([&] { return peer.canReadLine(); })) return QByteArray();
    return peer.readLine();
  };
  const QByteArray ours = f.server.identquery();
  // The query names the client's port first and the server's port second.
  const QByteArray ourport = ours.left(ours.indexOf(','));
  // Our port with a foreign partner, then the server's port with a foreign client: both halves of
  // the pair have to match.
  EXPECT_EQ(ask(ourport + ", 4242"), ourport + ", 4242 : ERROR : NO-USER\r\n");
  EXPECT_EQ(ask("4242, " + QByteArray::number(f.server.port())),
            "4242, " + QByteArray::number(f.server.port()) + " : ERROR : NO-USER\r\n");
  // The two refused queries did not use up the listener, while the answered one below closes it.
  EXPECT_TRUE(ident.isListening());
  EXPECT_EQ(ask(ours), ours + " : USERID : UNIX : velmar\r\n");
  EXPECT_TRUE(waitUntil([&] { return !ident.isListening(); }));
}

TEST(IdentListener, ListensOnlyWhileALoginRuns) {
  IrcFixture f;
  IdentListener& ident = f.link().ident();
  EXPECT_FALSE(ident.isListening());
  ASSERT_TRUE(f.connect());
  EXPECT_TRUE(ident.isListening());
  // A connection that waits for its query when the login completes goes with the listener.
  QTcpSocket waiting;
  waiting.connectToHost(QHostAddress::LocalHost, ident.port());
  // Waits until the listener has taken the peer, so that the end of the login finds it in the
  // slot.
  ASSERT_TRUE(waitUntil([&] { return ident.hasPeer(); }));
  f.server.welcome("me");
  ASSERT_TRUE(f.waitStatus("Ready."));
  EXPECT_FALSE(ident.isListening());
  EXPECT_TRUE(waitUntil([&] { return waiting.state() == QAbstractSocket::UnconnectedState; }));
  // An attempt that ends before the login completes closes it too.
  f.link().connectbuttondisconnectClick();
  // The server has to lose the old client first, or connect() could take it for the new one.
  ASSERT_TRUE(waitUntil([&] { return !f.server.hasClient(); }));
  ASSERT_TRUE(f.connect());
  EXPECT_TRUE(ident.isListening());
  // No welcome was sent on this connection, so the listener is closed by the clean-up and not by
  // the end of a login.
  f.server.closeClient();
  ASSERT_TRUE(waitUntil([&] { return !f.link().isconnected(); }));
  EXPECT_FALSE(ident.isListening());
}
