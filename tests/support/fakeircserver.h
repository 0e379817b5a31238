#pragma once
// A scripted IRC server on loopback (127.0.0.1 unless told otherwise) for the connection tests: it records every line a client
// sends, plays lines back (at once, or when a received line starts with a given text), and lets
// a test wait for a line with a deadline.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// Runs the event loop until cond holds or timeoutMs passed; returns cond().
bool waitUntil(const std::function<bool()>& cond, int timeoutMs = 5000);

// Takes every whole line (CR LF or LF) off the front of buffer.
QList<QByteArray> takelines(QByteArray& buffer);

class FakeIrcServer : public QObject {
 public:
  explicit FakeIrcServer(const QHostAddress& address = QHostAddress::LocalHost);
  ~FakeIrcServer() override;

  quint16 port() const { return server_.serverPort(); }
  bool listening() const { return server_.isListening(); }
  bool hasClient() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }
  // The ident query that names the client's connection to this server: its port, then ours.
  QByteArray identquery() const {
    return client_ ? QByteArray::number(client_->peerPort()) + ", " + QByteArray::number(port())
                   : QByteArray();
  }
  bool waitForClient(int timeoutMs = 5000);
  // Every line received since the start (or the last clearLines), without its line end.
  const QList<QByteArray>& lines() const { return lines_; }
  void clearLines() { lines_.clear(); }
  bool received(const QByteArray& line) const { return lines_.contains(line); }
  // Waits until a line starting with prefix has been received (also one received before).
  bool waitForLine(const QByteArray& prefix, int timeoutMs = 5000);

  // Sends one line with CR LF, or bytes as they are.
  void send(const QByteArray& line);
  void sendRaw(const QByteArray& bytes);
  // When a received line starts with prefix, the replies are sent (every time).
  void respond(const QByteArray& prefix, QList<QByteArray> replies);
  // The usual welcome for a nick: 001 and the end of the MOTD.
  void welcome(const QByteArray& nick, const QByteArray& servername = "irc.fake.test");
  void closeClient();
  // From now on nothing the client sends is read: it piles up in the system's buffers.
  void stopReading();

 private:
  void accept();
  void read();

  QTcpServer server_;
  QPointer<QTcpSocket> client_;
  QByteArray buffer_;
  QList<QByteArray> lines_;
  QList<std::pair<QByteArray, QList<QByteArray>>> responses_;
};
