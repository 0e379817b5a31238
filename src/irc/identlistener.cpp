#include "irc/identlistener.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include "irc/portchoice.h"

namespace {
// A query is one short line; a peer that sends more without a line end is dropped.
constexpr qint64 maxquery = 512;
}  // namespace

IdentListener::IdentListener(QObject* parent) : QObject(parent) {}
IdentListener::~IdentListener() { close(); }

bool IdentListener::open(const QHostAddress& address, quint16 port) {
  close();
  server_ = new QTcpServer(this);
  connect(server_, &QTcpServer::newConnection, this, &IdentListener::accept);
  if (server_->listen(address, port)) {
    error_.clear();
    return true;
  }
  error_ = server_->errorString();
  close();
  return false;
}

void IdentListener::close() {
  if (!server_) return;
  server_->close();
  server_->deleteLater();
  server_ = nullptr;
}

bool IdentListener::isListening() const { return server_ && server_->isListening(); }
quint16 IdentListener::port() const { return server_ ? server_->serverPort() : 0; }

QString IdentListener::reply(const QString& request, const QString& userid) {
  static const QRegularExpression query(QStringLiteral("^\\s*(\\d{1,5})\\s*,\\s*(\\d{1,5})\\s*$"));
  const QRegularExpressionMatch m = query.match(request);
  if (!m.hasMatch()) return {};
  const int server = parseport(m.captured(1)), client = parseport(m.captured(2));
  if (!server || !client) return {};
  return QStringLiteral("%1, %2 : USERID : UNIX : %3").arg(server).arg(client).arg(userid);
}

void IdentListener::accept() {
  while (server_ && server_->hasPendingConnections()) {
    QTcpSocket* peer = server_->nextPendingConnection();
    peer->setParent(this);  // outlives the listener, which closes after one answer
    connect(peer, &QTcpSocket::readyRead, this, [this, peer] { identClientRead(peer); });
    connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
  }
}

void IdentListener::identClientRead(QTcpSocket* peer) {
  if (!peer->canReadLine()) {
    if (peer->bytesAvailable() > maxquery) peer->abort();
    return;
  }
  const QString request = QString::fromLatin1(peer->readLine(maxquery)).trimmed();
  const bool listening = isListening();
  const QString answer = listening ? reply(request, userid ? userid() : QString()) : QString();
  if (listening && answered) answered(request, answer);
  if (!answer.isEmpty()) {
    peer->write(answer.toUtf8().replace('\r', "").replace('\n', "") + "\r\n");
    close();
  }
  peer->disconnectFromHost();
}
