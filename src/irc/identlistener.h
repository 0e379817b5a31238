#pragma once
// The ident answer: while a login runs, the listener answers one ident query, then closes. It
// holds one connection at a time and drops one that stays silent, so nobody can hold it (or the
// client's descriptors) open.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpServer;
class QTimer;
class QTcpSocket;

class IdentListener : public QObject {
  Q_OBJECT
 public:
  explicit IdentListener(QObject* parent = nullptr);
  ~IdentListener() override;

  // Starts listening; false when the port cannot be had (errorString() says why).
  bool open(const QHostAddress& address, quint16 port);
  void close();
  bool isListening() const;
  // A connection is accepted and waits for its query.
  bool hasPeer() const { return !peer_.isNull(); }
  quint16 port() const;
  QString errorString() const { return error_; }

  // The user id of the answer, read when a query comes (the trimmed text of identdtext).
  std::function<QString()> userid;
  // Whether the queried ports (ours, then the querying host's) name our connection to the host
  // that asks. Only such a query learns the user id; any other gets the standard NO-USER error
  // and the listener stays open for the real one.
  std::function<bool(quint16 ourport, quint16 theirport, const QHostAddress& from)> ownsconnection;
  // Whether a connection from that address may ask at all: only the server being logged in to
  // asks, so a peer elsewhere cannot hold the one slot while the server's query waits.
  std::function<bool(const QHostAddress& from)> mayconnect;
  // Each query read while listening, with its answer (empty when it got none), for the raw window.
  std::function<void(const QString& request, const QString& reply)> answered;
  // How long an accepted connection may stay without a query.
  int idletimeout = 5000;  // ms

  // The answer to one query line, or empty when it is no query of two ports.
  static QString reply(const QString& request, const QString& userid);
  // The two ports of a query line; false when it is none.
  static bool parsequery(const QString& request, quint16& ourport, quint16& theirport);

 private:
  void accept();
  void identClientRead(QTcpSocket* peer);
  // Lets the accepted connection go: gracefully after an answer, at once otherwise.
  void droppeer(bool graceful);

  QTcpServer* server_ = nullptr;
  QPointer<QTcpSocket> peer_;
  QTimer* idle_ = nullptr;
  QString error_;
};
