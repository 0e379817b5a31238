/*
 * Runs a small TCP server that answers an ident query. open() starts the server, accept() takes a
 * peer into the single slot peer_, and identClientRead() parses its line, builds the answer and
 * lets the peer go through droppeer(). The idle_ timer covers the time from accepting to the
 * query. The callbacks decide who may connect and which queries are ours; one left unset does not
 * restrict anything.
 */
#include "irc/identlistener.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "irc/portchoice.h"

namespace {
// A query is one short line; a peer that sends more without a line end is dropped.
constexpr qint64 maxquery = 512;
}  // namespace

IdentListener::IdentListener(QObject* parent) : QObject(parent), idle_(new QTimer(this)) {
  idle_->setSingleShot(true);
  connect(idle_, &QTimer::timeout, this, [this] { droppeer(false); });
}
IdentListener::~IdentListener() { close(); }

bool IdentListener::open(const QHostAddress& address, quint16 port) {
  // Ends an earlier run first, so open() may be called again without leaving a second server
  // behind.
  close();
  server_ = new QTcpServer(this);
  connect(server_, &QTcpServer::newConnection, this, &IdentListener::accept);
  if (server_->listen(address, port)) {
    error_.clear();
    return true;
  }
  // Copied before close(), which gives up the server that holds the text.
  error_ = server_->errorString();
  close();
  return false;
}

void IdentListener::close() {
  droppeer(false);
  if (!server_) return;
  server_->close();
  server_->deleteLater();
  server_ = nullptr;
}

bool IdentListener::isListening() const { return server_ && server_->isListening(); }
quint16 IdentListener::port() const { return server_ ? server_->serverPort() : 0; }

bool IdentListener::parsequery(const QString& request, quint16& ourport, quint16& theirport) {
  static const QRegularExpression query(QStringLiteral("^\\s*(\\d{1,5})\\s*,\\s*(\\d{1,5})\\s*$"));
  const QRegularExpressionMatch m = query.match(request);
  if (!m.hasMatch()) return false;
  ourport = parseport(m.captured(1));
  theirport = parseport(m.captured(2));
  // Both ports must be nonzero. The outputs may have been written even when this returns false.
  return ourport && theirport;
}

QString IdentListener::reply(const QString& request, const QString& userid) {
  quint16 server = 0, client = 0;
  if (!parsequery(request, server, client)) return {};
  return QStringLiteral("%1, %2 : USERID : UNIX : %3").arg(server).arg(client).arg(userid);
}

void IdentListener::accept() {
  while (server_ && server_->hasPendingConnections()) {
    QTcpSocket* peer = server_->nextPendingConnection();
    // One at a time, and only from the server: any other connection is closed at once.
    if (peer_ || (mayconnect && !mayconnect(peer->peerAddress()))) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    peer_ = peer;
    peer->setParent(this);  // outlives the listener, which closes after one answer
    connect(peer, &QTcpSocket::readyRead, this, [this, peer] { identClientRead(peer); });
    connect(peer, &QTcpSocket::disconnected, this, [this, peer] {
      if (peer == peer_) droppeer(false);
    });
    connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
    // Started once and not renewed by partial data, so a peer sending byte by byte gets no extra
    // time.
    idle_->start(idletimeout);
  }
}

void IdentListener::droppeer(bool graceful) {
  idle_->stop();
  QTcpSocket* peer = peer_;
  peer_ = nullptr;
  if (!peer) return;
  // Cuts only the connections to this object, so abort() below cannot call back into droppeer().
  // The peer's own disconnected-to-deleteLater connection stays and frees it after a graceful
  // close.
  peer->disconnect(this);
  if (graceful) {
    peer->disconnectFromHost();
  } else {
    peer->abort();
    peer->deleteLater();
  }
}

void IdentListener::identClientRead(QTcpSocket* peer) {
  if (peer != peer_) return;
  if (!peer->canReadLine()) {
    // Without a line end, 512 waiting bytes are still tolerated; 513 drop the peer.
    if (peer->bytesAvailable() > maxquery) droppeer(false);
    return;
  }
  const QString request = QString::fromLatin1(peer->readLine(maxquery)).trimmed();
  const bool listening = isListening();
  quint16 ours = 0, theirs = 0;
  const bool isquery = listening && parsequery(request, ours, theirs);
  const bool owned = isquery && (!ownsconnection || ownsconnection(ours, theirs, peer->peerAddress()));
  QString answer;
  if (owned)
    answer = reply(request, userid ? userid() : QString());
  else if (isquery)
    answer = QStringLiteral("%1, %2 : ERROR : NO-USER").arg(ours).arg(theirs);
  if (listening && answered) answered(request, answer);
  // Line ends inside the user id are removed, so the answer stays a single line.
  if (!answer.isEmpty()) peer->write(answer.toUtf8().replace('\r', "").replace('\n', "") + "\r\n");
  // One query a connection; once our connection has been answered the listener closes as well.
  droppeer(true);
  // Has to follow droppeer(true): peer_ is empty by then, so close() does not abort the socket
  // while its answer is still being sent.
  if (owned) close();
}
