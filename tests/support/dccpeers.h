#pragma once
// The other side of a DCC transfer, as classic clients do it: a receiver that connects, reads and
// answers every read with the position reached as four bytes (most significant first); a sender
// that listens, sends the file from where the receiver resumes and reads the acknowledgements.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// Bytes of random values, for files to send.
QByteArray randombytes(qsizetype n);
// A loopback port nobody listens on: a connection there is refused.
quint16 deadport();

// A port below four free ones (between 20000 and 30000), for tests that listen side by side.
int freeportfloor();

// The four bytes of an acknowledgement of position (counted modulo 2^32).
QByteArray ackof(quint64 position);

class ClassicReceiver : public QObject {
 public:
  // offset: where a resumed file starts; closeafter: the receiver closes once it has this many
  // bytes (-1: never); acks: whether it acknowledges.
  explicit ClassicReceiver(quint64 offset = 0, qint64 closeafter = -1, bool acks = true);
  void connectTo(quint16 port);
  bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
  bool closed() const { return closed_; }
  const QByteArray& data() const { return data_; }
  void close() { socket_.disconnectFromHost(); }

 private:
  void read();
  QTcpSocket socket_;
  QByteArray data_;
  quint64 offset_;
  qint64 closeafter_;
  bool acks_;
  bool closed_ = false;
};

class ClassicSender : public QObject {
 public:
  // data: the whole file; from: where sending starts; stopafter: the sender closes once it has
  // sent this many bytes (-1: it sends all and waits for the receiver to close).
  explicit ClassicSender(QByteArray data, qint64 from = 0, qint64 stopafter = -1);
  quint16 port() const { return server_.serverPort(); }
  // The acknowledgements received, as numbers.
  const QList<quint32>& acks() const { return acks_; }
  bool peerclosed() const { return peerclosed_; }
  bool accepted() const { return socket_ != nullptr; }

 private:
  void accept();
  void pump();
  QTcpServer server_;
  QPointer<QTcpSocket> socket_;
  QByteArray data_;
  qint64 at_;
  qint64 stopafter_;
  qint64 sent_ = 0;
  QByteArray ackbuf_;
  QList<quint32> acks_;
  bool peerclosed_ = false;
};
