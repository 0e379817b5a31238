// The whole client against a server that writes faster than it can read: a loopback server logs
// it in, then writes 256 MB of numerics as fast as the connection takes them, then a PING. The
// client runs in a process of its own and reports its peak resident memory above what it held
// idle once logged in (the peak is reset there), and whether the PING was answered.
//
//   bench_backlog                the whole run
//   bench_backlog client PORT    the client side (started by the above)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "base/statuslist.h"
#include "irc/serverlink.h"
#include "loopbackclient.h"

namespace {

constexpr qint64 floodbytes = 256LL * 1024 * 1024;

// A figure of /proc/self/status in kB.
long statuskb(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLong();
  return -1;
}

int runclient(int argc, char** argv, quint16 port) {
  QApplication app(argc, argv);
  LoopbackClient loopback(port);
  ServerLink& link = loopback.client().serverlink();
  if (!waitfor([&] { return link.loggedin(); }, 20000)) return 2;
  waitfor([] { return false; }, 500);  // settle
  const long idle = statuskb("VmRSS:");
  // Writing 5 resets the peak to the present size (Linux 4.0 and later).
  QFile clear("/proc/self/clear_refs");
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  clear.close();
  link.sendtoserver("PRIVMSG bench :ready");
  const bool answered = waitfor([&] { return link.pongreply() == QLatin1String("PONG :marker"); }, 600000);
  std::printf("%ld %d\n", statuskb("VmHWM:") - idle, answered ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && QByteArray(argv[1]) == "client") return runclient(argc, argv, quint16(atoi(argv[2])));
  QCoreApplication app(argc, argv);
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  QProcess client;
  client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  client.start(argv[0], {"client", QString::number(server.serverPort())});

  QByteArray block;
  const QByteArray numeric =
      ":bench.example 005 bencher CHANTYPES=# PREFIX=(ov)@+ CHANMODES=b,k,l,imnpst NETWORK=Bench "
      ":are supported by this server\r\n";
  while (block.size() < 256 * 1024) block += numeric;
  QTcpSocket* socket = nullptr;
  QByteArray pending;
  qint64 written = 0;
  bool flooding = false;
  // As fast as the connection takes it: the next block whenever little is left unsent.
  const auto refill = [&] {
    if (!flooding) return;
    while (socket->bytesToWrite() < 1024 * 1024 && written < floodbytes) {
      socket->write(block);
      written += block.size();
    }
    if (written >= floodbytes) {
      socket->write("PING :marker\r\n");
      flooding = false;
    }
  };
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::bytesWritten, refill);
    QObject::connect(socket, &QTcpSocket::readyRead, [&] {
      pending += socket->readAll();
      for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
        const QByteArray line = pending.left(end).trimmed();
        if (line.startsWith("USER ")) {
          socket->write(":bench.example 001 bencher :Welcome\r\n:bench.example 376 bencher :End of MOTD\r\n");
        } else if (line == "PRIVMSG bench :ready") {
          flooding = true;
          refill();
        }
      }
    });
  });
  waitfor([&] { return client.state() == QProcess::NotRunning; }, 900000);
  client.waitForFinished(1000);
  const QList<QByteArray> out = client.readAllStandardOutput().trimmed().split(' ');
  const long kb = out.value(0).toLong();
  const bool answered = out.value(1) == "1";
  std::printf("bench: backlog_peak_rss_mb %.1f MB\n", double(kb) / 1024);
  if (!answered) std::printf("bench: backlog_ping_answered 0 (the PING after the flood got no PONG)\n");
  return answered ? 0 : 1;
}
