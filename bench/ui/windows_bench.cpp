// Windows others open: a loopback server logs the whole client in (its main window on the
// offscreen platform) and then joins it to 10,000 channels, or sends it 10,000 private messages
// from distinct nicks and hosts with every chat logged; timed from the first line written to the
// PONG of a PING after the last (wall time, the server and client share this thread).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "app/client.h"
#include "base/settings.h"
#include "benchsupport.h"
#include "chat/windowlist.h"
#include "loopbackclient.h"

namespace {

struct Result {
  double seconds = -1;
  int windows = 0;
  int logs = 0;
};

Result run(const std::function<QByteArray(int)>& line, int n, int kind, bool autolog) {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  LoopbackClient loopback(server.serverPort());
  Client& client = loopback.client();
  client.settings().toolbar.ToolButton7 = autolog;
  QByteArray lines;
  for (int i = 0; i < n; ++i) lines += line(i) + "\r\n";
  lines += "PING :marker\r\n";
  QTcpSocket* socket = nullptr;
  QByteArray pending;
  QElapsedTimer clock;
  Result result;
  bool done = false;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [&] {
      pending += socket->readAll();
      for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
        const QByteArray got = pending.left(end).trimmed();
        if (got.startsWith("USER ")) {
          socket->write(":bench.example 001 bencher :Welcome\r\n:bench.example 376 bencher :End of MOTD\r\n");
        } else if (got.startsWith("AWAY") && !clock.isValid()) {
          clock.start();
          socket->write(lines);
        } else if (got.startsWith("PONG") && got.endsWith("marker")) {
          result.seconds = double(clock.nsecsElapsed()) / 1e9;
          done = true;
        }
      }
    });
  });
  waitfor([&] { return done; }, 600000);
  result.windows = client.windows().windowcount(kind);
  result.logs = int(QDir(loopback.folder() + "/logs").entryList(QDir::Files).size());
  if (socket) socket->abort();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = 10000;
  const Result joins = run([](int i) { return ":bencher!u@localhost JOIN :#forced" + QByteArray::number(i); }, n,
                           windowkinds::channel, false);
  bench::report("forcedjoin_10k_s", joins.seconds, "s");
  bench::report("forcedjoin_10k_windows", joins.windows, "windows");
  const Result chats = run(
      [](int i) {
        const QByteArray nick = "stranger" + QByteArray::number(i);
        return ":" + nick + "!u@" + nick + ".example.net PRIVMSG bencher :hello there";
      },
      n, windowkinds::privatechat, true);
  bench::report("privchats_10k_s", chats.seconds, "s");
  bench::report("privchats_10k_windows", chats.windows, "windows");
  bench::report("privchats_10k_logs", chats.logs, "files");
  return joins.seconds < 0 || chats.seconds < 0;
}
