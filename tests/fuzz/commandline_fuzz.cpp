// A command line (several lines, aliases defined and called in it) run from a channel window
// through the command queue, with the client connected to a loopback peer that reads the raw
// bytes. Oracle: every line on the wire is at most 512 bytes with CR LF, no CR, LF or NUL inside,
// and one input sends a bounded amount (the alias expansion is bounded).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/client.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "commands/commands.h"
#include "fuzzsupport.h"
#include "irc/serverlink.h"
#include "support/fakeircserver.h"
#include "support/testclient.h"

namespace {

struct Peer {
  TestClient t;
  QTcpServer server;
  QTcpSocket* socket = nullptr;

  Peer() {
    t->startup();
    t->commands().openfile = [](const QString&) { return false; };
    server.listen(QHostAddress::LocalHost);
    t->serverlink().setidentplace(QHostAddress::LocalHost, 0);
  }
  bool connect() {
    if (socket) socket->deleteLater();
    socket = nullptr;
    ServerLink& link = t->serverlink();
    if (link.isconnected()) link.serverdisconnected();
    link.connectToServer({"127.0.0.1", QString::number(server.serverPort()), {}, {}, "fuzz"});
    if (!waitUntil([&] { return server.hasPendingConnections() && link.isconnected(); })) return false;
    socket = server.nextPendingConnection();
    return drain().has_value();
  }
  // Everything sent up to a marker line, which is taken off.
  std::optional<QByteArray> drain() {
    static const QByteArray mark = "PING :fuzzmark\r\n";
    t->serverlink().sendtoserver("PING :fuzzmark");
    QByteArray got;
    if (!waitUntil([&] {
          got += socket->readAll();
          return got.endsWith(mark);
        }, 20000))
      return std::nullopt;
    got.chop(mark.size());
    return got;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static Peer* peer = new Peer;
  Client& c = *peer->t;
  if (!c.serverlink().isconnected() && !peer->connect()) std::abort();
  c.settings().misc.aliaslist.clear();
  Tpickeritem* window = c.windows().findchannelitem("#fuzz");
  if (!window) window = c.chatwindows().createchannelwindow("#fuzz");
  QElapsedTimer clock;
  clock.start();
  c.commands().processcommand(window, windowkinds::channel, QString::fromUtf8(fuzzbytes(data, size)), "#fuzz");
  FUZZ_CHECK(clock.elapsed() < 20000);
  if (c.serverlink().isconnected()) {
    const std::optional<QByteArray> sent = peer->drain();
    FUZZ_CHECK(sent.has_value());
    FUZZ_CHECK(sent->size() <= 16 * 1024 * 1024);
    FUZZ_CHECK(sent->isEmpty() || sent->endsWith("\r\n"));
    qsizetype start = 0;
    while (start < sent->size()) {
      const qsizetype end = sent->indexOf("\r\n", start);
      FUZZ_CHECK(end >= 0);
      const QByteArray line = sent->mid(start, end - start);
      FUZZ_CHECK(line.size() + 2 <= 512);
      FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
      start = end + 2;
    }
  }
  c.status().clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
