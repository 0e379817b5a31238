#include "irc/rawwindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTcpSocket>

#include "irc/identlistener.h"
#include "ircfixture.h"
#include "platform/clock.h"

namespace {

const QByteArray rule(55, '-');

// Dates and times of the log in a fixed locale, from the fake clock.
struct RawFixture : IrcFixture {
  QLocale saved;
  RawFixture() {
    QLocale::setDefault(QLocale::c());
    t.clock().set(toDayCount(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))));
    t->settings().itwasthecat = "Cat";
    t->settings().email = "e@x";
    t->settings().you.nametext = "Real";
    link().setmynick("me");
  }
  ~RawFixture() { QLocale::setDefault(saved); }
  RawWindow& raw() { return link().raw(); }
  QByteArray log() { return t.readFile("logs/Velmarraw.txt"); }
  // Received lines are taken one by one; once the server's PONG request is answered, every line
  // sent before it was handled.
  bool roundtrip(const QByteArray& token) {
    server.send("PING :" + token);
    return server.waitForLine("PONG :" + token);
  }
  // After a disconnect: waits until the server lost the old client, then connects anew.
  bool reconnect() {
    if (!waitUntil([&] { return !server.hasClient(); })) return false;
    server.clearLines();
    return connect();
  }
  QStringList shown() {
    QStringList out;
    for (const RawWindow::Line& l : raw().rawtext()) out << (l.bold ? "B " : "  ") + l.text;
    return out;
  }
};

}  // namespace

TEST(RawWindow, LogHoldsHeaderReceivedLinesAndTrailerAndIsAppendedTo) {
  RawFixture f;
  f.t.writeFile("logs/Velmarraw.txt", "earlier\r\n");
  f.raw().rawbuttonlogClick();
  EXPECT_TRUE(f.raw().rawlogging());
  EXPECT_TRUE(f.raw().rawbuttonlog());
  EXPECT_EQ(f.t->status().newest(), "Raw Logging Enabled.");
  ASSERT_TRUE(f.connect());
  // A CR inside a received line cannot start a line of its own in the log.
  f.server.send(":srv NOTICE * :a\rRaw Logging Terminated 1 Jan 2000 at 00:00:00");
  ASSERT_TRUE(f.roundtrip("one"));
  f.t.clock().advanceSeconds(65);
  f.raw().rawbuttonlogClick();
  EXPECT_FALSE(f.raw().rawlogging());
  EXPECT_FALSE(f.raw().rawbuttonlog());
  EXPECT_EQ(f.t->status().newest(), "Raw Logging Disabled. (" + f.t.folder() + "logs/Velmarraw.txt)");
  // Raw display is off: the sent lines (NICK, USER, PONG) are not logged, the received ones are.
  EXPECT_EQ(f.log(),
            "earlier\r\n"
            "Cat VelmarIRC v2.20b1 Raw Data Facility\r\n"
            "Raw Logging Started 14 Mar 2026 at 09:26:53\r\n" +
                rule +
                "\r\n"
                ":srv NOTICE * :a\\x0dRaw Logging Terminated 1 Jan 2000 at 00:00:00\r\n"
                "PING :one\r\n" +
                rule + "\r\nRaw Logging Terminated 14 Mar 2026 at 09:27:58\r\n");
  EXPECT_TRUE(f.raw().rawtext().isEmpty());  // nothing shown while display is off

  // Lines that pass while logging is off are not written; a new log is appended.
  ASSERT_TRUE(f.roundtrip("two"));
  const QByteArray before = f.log();
  f.raw().rawbuttonlogClick();
  EXPECT_EQ(f.log(), before +
                         "Cat VelmarIRC v2.20b1 Raw Data Facility\r\n"
                         "Raw Logging Started 14 Mar 2026 at 09:27:58\r\n" +
                         rule + "\r\n");
}

TEST(RawWindow, SentLinesAreShownBoldWhileDisplayIsOnAndPasswordsNeverInTheClear) {
  RawFixture f;
  f.raw().rawbuttonshowClick();
  EXPECT_TRUE(f.raw().rawbuttonshow());
  f.raw().rawbuttonlogClick();
  auto r = f.record();
  r.password = "s3cr\u00e9t";
  ASSERT_TRUE(f.connect(r));
  QString input = "pass another";
  f.raw().rawinputKeyPress('\r', input);
  input = "OPER admin hunter2";
  f.raw().rawinputKeyPress('\r', input);
  input = "JOIN #a,#b k3y,other";
  f.raw().rawinputKeyPress('\r', input);
  ASSERT_TRUE(f.roundtrip("x"));
  EXPECT_EQ(f.server.lines().first(), "PASS s3cr\xc3\xa9t");  // the server gets it as it is
  EXPECT_TRUE(f.server.received("OPER admin hunter2"));
  EXPECT_EQ(f.shown(),
            QStringList({"B PASS ******", "B NICK me", "B USER e@x empty empty :Real", "B pass *******",
                         "B OPER admin *******", "B JOIN #a,#b *********", "  PING :x", "B PONG :x"}));
  const QByteArray log = f.log();
  EXPECT_TRUE(log.contains("PASS ******\r\nNICK me\r\n"));
  EXPECT_FALSE(log.contains("s3cr"));
  EXPECT_FALSE(log.contains("another"));
  EXPECT_FALSE(log.contains("hunter2"));
  EXPECT_FALSE(log.contains("k3y"));

  // Raw display off: sent lines are neither shown nor logged, received ones are logged.
  f.raw().rawbuttonshowClick();
  ASSERT_TRUE(f.roundtrip("y"));
  EXPECT_EQ(f.shown().size(), 8);
  EXPECT_TRUE(f.log().endsWith("PONG :x\r\nPING :y\r\n"));

  // Each connect attempt clears the window.
  f.raw().rawbuttonshowClick();
  f.link().connectbuttondisconnectClick();
  EXPECT_FALSE(f.raw().rawtext().isEmpty());
  ASSERT_TRUE(f.reconnect());
  EXPECT_EQ(f.shown().first(), "B NICK me");
}

TEST(RawWindow, RawInputSendsTypedLinesWithTheCtcpDelimiter) {
  RawFixture f;
  ASSERT_TRUE(f.connect());
  f.server.clearLines();
  QString input = "  ";
  EXPECT_TRUE(f.raw().rawinputKeyPress('\r', input));  // swallowed, nothing else
  EXPECT_TRUE(f.raw().rawhistory().isEmpty());
  EXPECT_FALSE(f.raw().rawinputKeyPress('a', input));
  input = " PRIVMSG bob :|VERSION| ";
  EXPECT_TRUE(f.raw().rawinputKeyPress('\r', input));
  EXPECT_EQ(input, "");
  // A pasted line break cannot make the typed text two commands.
  input = "PRIVMSG bob :hi\r\nQUIT :bye";
  f.raw().rawinputKeyPress('\r', input);
  ASSERT_TRUE(f.roundtrip("z"));
  EXPECT_EQ(f.server.lines(),
            QList<QByteArray>({"PRIVMSG bob :\x01VERSION\x01", "PRIVMSG bob :hiQUIT :bye", "PONG :z"}));
  EXPECT_EQ(f.raw().rawhistory(), QStringList({"PRIVMSG bob :|VERSION|", "PRIVMSG bob :hi\r\nQUIT :bye"}));
}

TEST(RawWindow, HistoryKeeps99LinesAndUpAndDownWalkIt) {
  TestClient t;
  t->startup();
  RawWindow& raw = t->serverlink().raw();
  EXPECT_EQ(raw.rawhistoryindex(), -1);
  QString input;
  raw.rawinputKeyDown(Qt::Key_Up, input);  // an empty history shows nothing
  EXPECT_EQ(input, "");
  for (int i = 1; i <= 100; ++i) {
    input = QString::number(i);
    raw.rawinputKeyPress('\r', input);  // not connected: nothing is sent, the history grows
  }
  ASSERT_EQ(raw.rawhistory().size(), 99);
  EXPECT_EQ(raw.rawhistory().first(), "2");
  EXPECT_EQ(raw.rawhistoryindex(), 98);

  const auto walk = [&](std::initializer_list<int> keys) {
    QStringList seen;
    for (int key : keys) {
      raw.rawinputKeyDown(key, input);
      seen << input;
    }
    return seen;
  };
  EXPECT_EQ(walk({Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}), QStringList({"100", "100", ""}));
  EXPECT_EQ(walk({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}), QStringList({"100", "99", "98", "98"}));
  raw.rawinputKeyDown(Qt::Key_Left, input);  // other keys leave the input alone
  EXPECT_EQ(input, "98");
}

TEST(RawWindow, DisconnectAndShutdownEndTheLogWithTheShutdownTrailer) {
  RawFixture f;
  ASSERT_TRUE(f.connect());
  f.raw().rawbuttonlogClick();
  f.link().connectbuttondisconnectClick();
  const QString disabled = "Raw Logging Disabled. (" + f.t.folder() + "logs/Velmarraw.txt)";
  EXPECT_TRUE(f.status().contains(disabled));
  EXPECT_FALSE(f.raw().rawlogging());
  EXPECT_FALSE(f.raw().rawbuttonlog());
  const QByteArray ended = f.log();
  EXPECT_TRUE(
      ended.endsWith(rule + "\r\nRaw Logging Terminated by Shutdown 14 Mar 2026 at 09:26:53\r\n\r\n"));
  // The next connection writes no raw log until logging is switched on again.
  ASSERT_TRUE(f.reconnect());
  ASSERT_TRUE(f.roundtrip("after"));
  EXPECT_EQ(f.log(), ended);

  f.raw().rawbuttonshowClick();
  f.raw().rawbuttonlogClick();
  f.t->status().clear();
  f.t->shutdown();
  EXPECT_EQ(f.status().count(disabled), 1);
  // The trailer closes the log; the QUIT that follows it is not written.
  EXPECT_TRUE(f.log().endsWith("Raw Logging Terminated by Shutdown 14 Mar 2026 at 09:26:53\r\n\r\n"));
  EXPECT_FALSE(f.raw().rawlogging());
}

TEST(RawWindow, ALogThatCannotBeOpenedLeavesLoggingOffWithoutAMessage) {
  RawFixture f;
  ASSERT_TRUE(QDir(f.t.folder() + "logs").removeRecursively());
  const int lines = f.t->status().count();
  f.raw().rawbuttonlogClick();
  EXPECT_FALSE(f.raw().rawlogging());
  EXPECT_FALSE(f.raw().rawbuttonlog());
  EXPECT_EQ(f.t->status().count(), lines);
  // A disconnect then has no log to end.
  ASSERT_TRUE(f.connect());
  f.link().connectbuttondisconnectClick();
  EXPECT_FALSE(f.status().join('\n').contains("Raw Logging"));
}

TEST(RawWindow, IdentQueryAndAnswerAreEchoed) {
  RawFixture f;
  f.t->settings().you.identdtext = "velmar";
  f.raw().rawbuttonshowClick();
  ASSERT_TRUE(f.connect());
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, f.link().ident().port());
  ASSERT_TRUE(waitUntil([&] { return peer.state() == QAbstractSocket::ConnectedState; }));
  const QString query = QString::fromLatin1(f.server.identquery());
  peer.write(" " + query.toLatin1() + " \r\n");
  ASSERT_TRUE(waitUntil([&] { return peer.canReadLine(); }));
  EXPECT_EQ(f.shown().mid(2), QStringList({"  " + query, "B " + query + " : USERID : UNIX : velmar"}));
}

TEST(RawWindow, TerminalEscapesAreShownAndLoggedVisibly) {
  RawFixture f;
  f.raw().rawbuttonshowClick();
  f.raw().rawbuttonlogClick();
  ASSERT_TRUE(f.connect());
  static const char line[] =
      ":srv NOTICE * :\x1b]0;owned\x07\x1b[2J\0end \x02"
      "bold\x02";
  f.server.send(QByteArray(line, sizeof line - 1));
  ASSERT_TRUE(f.roundtrip("z"));
  const QString shown =
      ":srv NOTICE * :\\x1b]0;owned\\x07\\x1b[2J\\x00end \x02"
      "bold\x02";
  EXPECT_TRUE(f.shown().contains("  " + shown));
  EXPECT_TRUE(f.log().contains(shown.toUtf8() + "\r\n"));
  EXPECT_FALSE(f.log().contains('\x1b'));
}

TEST(RawWindow, TheLogIsOwnerOnlyAlsoWhenItExistedReadableByOthers) {
  RawFixture f;
  f.t.writeFile("logs/Velmarraw.txt", "earlier\r\n");
  const QString path = f.t.folder() + "logs/Velmarraw.txt";
  ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
  f.raw().rawbuttonlogClick();
  ASSERT_TRUE(f.raw().rawlogging());
  EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadUser | QFileDevice::WriteUser);
}
