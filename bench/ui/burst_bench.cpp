// The whole client under a burst: a loopback server logs it in and joins it to #bench, whose
// window is shown (offscreen widgets); then the server writes N channel messages and a PING and
// times its first byte to the PONG. The client runs in a process of its own, so that its peak
// resident memory is its own, and counts the lines its window received (none may be dropped).
//
//   bench_burst                 both bursts, 20,000 and 200,000 lines
//   bench_burst client PORT N   the client side (started by the above)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "chat/chattext.h"
#include "chat/picker.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "loopbackclient.h"

namespace {

// The program plays both halves: for each burst size main calls runserver, which starts the same
// program again as the client, and runclient does the work there. The server is driven by the
// lines it reads: USER is answered with the welcome and the join, the client's ready message
// starts the clock and the burst, and the PONG stops it. The client prints its line count and peak
// memory on standard output, which runserver parses once the process has ended, and main turns a
// wrong count into a failing exit status.
long peakrsskb() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // From "VmHWM:   51200 kB" the label is cut, the rest trimmed and split at the blank, which
  // leaves 51200.
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Channel messages of 60 to 100 characters from 200 nicks; one in eight with colour codes, one
// in twenty bold.
QByteArray burst(int n) {
  static const char* vocabulary[] = {
      "the",      "and",   "you",     "that",   "was",   "for",    "are",     "with",   "his",    "they",
      "this",     "have",  "from",    "one",    "had",   "word",   "but",     "not",    "what",   "all",
      "were",     "when",  "we",      "there",  "can",   "an",     "your",    "which",  "their",  "said",
      "if",       "do",    "will",    "each",   "about", "how",    "up",      "out",    "them",   "then",
      "she",      "many",  "some",    "so",     "these", "would",  "other",   "into",   "has",    "more",
      "her",      "two",   "like",    "him",    "see",   "time",   "could",   "no",     "make",   "than",
      "first",    "been",  "its",     "who",    "now",   "people", "my",      "made",   "over",   "did",
      "down",     "only",  "way",     "find",   "use",   "may",    "water",   "long",   "little", "very",
      "after",    "words", "called",  "just",   "where", "most",   "know",    "server", "client", "split",
      "netsplit", "lag",   "channel", "kernel", "build", "patch",  "release", "lol",    "brb"};
  // The fixed seed gives the same text on every run, so figures from different runs compare.
  QRandomGenerator r(2026);
  QByteArray out;
  out.reserve(qsizetype(n) * 130);
  for (int i = 0; i < n; ++i) {
    const int length = 60 + int(r.bounded(41));
    QByteArray text;
    if (i % 20 == 7) text += '\x02';
    while (text.size() < length) {
      if (i % 8 == 3 && r.bounded(6) == 0)
        text += "\x03" + QByteArray::number(r.bounded(16)) + "," + QByteArray::number(r.bounded(16));
      text += vocabulary[r.bounded(int(std::size(vocabulary)))];
      text += ' ';
    }
    // Words are added until the length is reached or passed, then cut to exactly that many bytes,
    // control codes included; the last word may be partial.
    text.truncate(length);
    const QByteArray nick = "nick" + QByteArray::number(r.bounded(200));
    out += ":" + nick + "!user@" + nick + ".example.net PRIVMSG #bench :" + text + "\r\n";
  }
  return out + "PING :marker\r\n";
}

int runclient(int argc, char** argv, quint16 port, int n) {
  QApplication app(argc, argv);
  LoopbackClient loopback(port);
  Client& client = loopback.client();
  ServerLink& link = client.serverlink();
  Tpickeritem* item = nullptr;
  if (!waitfor([&] { return (item = client.windows().findchannelitem("#bench")) != nullptr; })) return 2;
  // The row's place below the first one displayed, plus 5 pixels to land inside it: index 3 with
  // pickertop 1 is two row heights down.
  const int y = (client.windows().indexOf(item) - client.windows().pickertop) * Picker::rowheight + 5;
  client.picker().pickermousedown(Qt::LeftButton, Qt::NoModifier, 20, y);
  // QPointer turns null if the view is destroyed, which the waits below check before using it.
  QPointer<Tchattext> view = item->chattext;
  if (!waitfor([&] { return view && view->onscreen(); })) return 3;
  // Taken before the ready message goes out, so lines the window already holds, such as those from
  // joining, are not counted.
  const qint64 base = view->linesadded();
  link.sendtoserver("PRIVMSG #bench :ready");
  int received = 0;
  waitfor(
      [&] {
        if (view) received = int(view->linesadded() - base);
        return !view || received >= n;
      },
      600000);
  std::printf("%d %ld\n", received, peakrsskb());
  return 0;
}

struct Result {
  // Stays at -1 when no PONG arrives.
  double seconds = -1;
  int received = 0;
  long rsskb = -1;
};

Result runserver(const char* program, int n) {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  QProcess client;
  // Errors pass through to the terminal, while standard output is kept for the two figures.
  client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  client.start(program, {"client", QString::number(server.serverPort()), QString::number(n)});
  // Generated before the event loop first runs, so building the text is never part of the measured
  // time.
  const QByteArray lines = burst(n);
  Result result;
  QTcpSocket* socket = nullptr;
  QByteArray pending;
  QElapsedTimer clock;
  bool done = false;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [&] {
      // A read may end in mid-line; the rest waits in pending for the next one, so "PONG :mar" and
      // "ker" still make one line.
      pending += socket->readAll();
      for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
        const QByteArray line = pending.left(end).trimmed();
        if (line.startsWith("USER ")) {
          socket->write(
              ":bench.example 001 bencher :Welcome\r\n:bench.example 376 bencher :End of MOTD\r\n"
              ":bencher!u@localhost JOIN :#bench\r\n");
        } else if (line == "PRIVMSG #bench :ready") {
          clock.start();
          socket->write(lines);
        } else if (line.startsWith("PONG") && line.endsWith("marker")) {
          result.seconds = double(clock.nsecsElapsed()) / 1e9;
          done = true;
        }
      }
    });
  });
  // A client that gives up early, with exit code 2 or 3, ends the wait as well as the PONG does.
  waitfor([&] { return done || client.state() == QProcess::NotRunning; }, 600000);
  client.waitForFinished(600000);
  const QList<QByteArray> out = client.readAllStandardOutput().trimmed().split(' ');
  // Output "20000 51200" gives 20000 lines and 51200 kB. Missing output reads as 0 lines, which
  // main reports as a mismatch.
  result.received = out.value(0).toInt();
  result.rsskb = out.value(1).toLong();
  if (socket) socket->abort();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Decided before any application object exists, because the client side creates a QApplication
  // and a process may hold just one.
  if (argc == 4 && QByteArray(argv[1]) == "client")
    return runclient(argc, argv, quint16(atoi(argv[2])), atoi(argv[3]));
  QCoreApplication app(argc, argv);
  int status = 0;
  for (const int n : {20000, 200000}) {
    const Result r = runserver(argv[0], n);
    const char* label = n == 20000 ? "20k" : "200k";
    std::printf("bench: burst_%s_s %.3f s\n", label, r.seconds);
    if (n == 200000) std::printf("bench: burst_200k_peak_rss_mb %.1f MB\n", double(r.rsskb) / 1024);
    if (r.received != n) {
      std::printf("bench: burst_%s_lines_received %d of %d\n", label, r.received, n);
      status = 1;
    }
    // Shows the first burst's figures before the longer second one starts, even when output goes
    // to a pipe.
    std::fflush(stdout);
  }
  return status;
}
