/*
 * Serves one client at a time on a real socket and shares the test's thread, so its slots run only
 * while an event loop does, which waitUntil provides. Incoming bytes gather in buffer_, are cut
 * into lines, recorded, and matched against the scripted responses, whose replies go out straight
 * away.
 */
#include "support/fakeircserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool waitUntil(const std::function<bool()>& cond, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!cond()) {
    // The last check at the deadline counts a condition that became true during the final 5 ms
    // loop.
    if (clock.elapsed() >= timeoutMs) return cond();
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

FakeIrcServer::FakeIrcServer(const QHostAddress& address) {
  connect(&server_, &QTcpServer::newConnection, this, &FakeIrcServer::accept);
  server_.listen(address, 0);
}

FakeIrcServer::~FakeIrcServer() {
  if (client_) client_->abort();
}

bool FakeIrcServer::waitForClient(int timeoutMs) {
  return waitUntil([this] { return hasClient(); }, timeoutMs);
}

bool FakeIrcServer::waitForLine(const QByteArray& prefix, int timeoutMs) {
  return waitUntil(
      [&] {
        for (const QByteArray& l : lines_)
          if (l.startsWith(prefix)) return true;
        return false;
      },
      timeoutMs);
}

void FakeIrcServer::send(const QByteArray& line) { sendRaw(line + "\r\n"); }

void FakeIrcServer::sendRaw(const QByteArray& bytes) {
  if (!client_) return;
  client_->write(bytes);
  client_->flush();
}

// Responses add up: a line that matches several prefixes gets the replies of each, in the order
// they were registered.
void FakeIrcServer::respond(const QByteArray& prefix, QList<QByteArray> replies) {
  responses_.append({prefix, std::move(replies)});
}

void FakeIrcServer::welcome(const QByteArray& nick, const QByteArray& servername) {
  const QByteArray p = ':' + servername + ' ';
  send(p + "001 " + nick + " :Welcome to the fake network " + nick);
  send(p + "375 " + nick + " :- " + servername + " message of the day");
  send(p + "372 " + nick + " :- hello");
  send(p + "376 " + nick + " :End of MOTD command");
}

void FakeIrcServer::closeClient() {
  if (client_) client_->disconnectFromHost();
}

void FakeIrcServer::stopReading() {
  if (!client_) return;
  // Without this, read would go on emptying the socket at every readyRead.
  client_->disconnect(this);
  // Qt now holds at most one unread byte itself; 0 would mean no limit.
  client_->setReadBufferSize(1);
  // A small system buffer too, so what is sent piles up at the client after a few bytes.
  client_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
}

void FakeIrcServer::accept() {
  while (server_.hasPendingConnections()) {
    QTcpSocket* s = server_.nextPendingConnection();
    // A new connection replaces the old one, which is dropped first.
    if (client_) client_->abort();
    client_ = s;
    // Half a line left by the previous client must not be joined to the new client's first line.
    buffer_.clear();
    connect(s, &QTcpSocket::readyRead, this, &FakeIrcServer::read);
  }
}

QList<QByteArray> takelines(QByteArray& buffer) {
  QList<QByteArray> out;
  qsizetype lf;
  // "NICK a\r\nUSER" yields "NICK a" and leaves "USER" in buffer until its line feed arrives.
  while ((lf = buffer.indexOf('\n')) >= 0) {
    QByteArray line = buffer.left(lf);
    buffer.remove(0, lf + 1);
    if (line.endsWith('\r')) line.chop(1);
    out.append(line);
  }
  return out;
}

void FakeIrcServer::read() {
  if (!client_) return;
  buffer_ += client_->readAll();
  for (const QByteArray& line : takelines(buffer_)) {
    // Recorded before any reply is sent, so the line is already in lines_ when the client reacts.
    lines_.append(line);
    for (const auto& [prefix, replies] : responses_)
      if (line.startsWith(prefix))
        for (const QByteArray& r : replies) send(r);
  }
}
