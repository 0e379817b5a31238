/*
 * Plays the remote end of a file transfer on real loopback sockets, driven entirely by Qt signals,
 * so nothing moves unless the test runs an event loop. The receiver handles each readyRead by
 * storing bytes and answering with its position, while the sender writes one block at a time and
 * lets bytesWritten trigger the next. Port and data helpers supply the tests' inputs.
 */
#include "support/dccpeers.h"

#include <QRandomGenerator>
#include <QtEndian>

QByteArray randombytes(qsizetype n) {
  QByteArray b(n, '\0');
  // Fills whole 32-bit words, then the loop does the rest: for n = 10, two words cover bytes 0 to
  // 7 and the loop sets 8 and 9.
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
  for (qsizetype i = n / 4 * 4; i < n; ++i) b[i] = char(QRandomGenerator::global()->bounded(256));
  return b;
}

// The listener closes when s goes out of scope, which leaves the port unused but not reserved.
quint16 deadport() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

int freeportfloor() {
  for (;;) {
    const int floor = 20000 + int(QRandomGenerator::global()->bounded(10000));
    bool free = true;
    for (int i = 1; i <= 4 && free; ++i) {
      QTcpServer probe;
      free = probe.listen(QHostAddress::AnyIPv4, quint16(floor + i));
    }
    if (free) return floor;
  }
}

QByteArray ackof(quint64 position) {
  QByteArray b(4, '\0');
  qToBigEndian<quint32>(quint32(position & 0xffffffffu), b.data());
  return b;
}

ClassicReceiver::ClassicReceiver(quint64 offset, qint64 closeafter, bool acks)
    : offset_(offset), closeafter_(closeafter), acks_(acks) {
  connect(&socket_, &QTcpSocket::readyRead, this, &ClassicReceiver::read);
  connect(&socket_, &QTcpSocket::disconnected, this, [this] {
    // Takes in what is still buffered before closed_ is set, so a test that sees closed() finds
    // the data complete.
    read();
    closed_ = true;
  });
}

void ClassicReceiver::connectTo(quint16 port) { socket_.connectToHost(QHostAddress::LocalHost, port); }

void ClassicReceiver::read() {
  if (!socket_.isOpen()) return;
  QByteArray got = socket_.readAll();
  if (got.isEmpty()) return;
  // With closeafter_ 1000 and 900 bytes held, a read of 300 is cut to 100, so data_ never passes
  // the limit and the acknowledgement names the cut position.
  if (closeafter_ >= 0 && data_.size() + got.size() > closeafter_) got.truncate(closeafter_ - data_.size());
  data_ += got;
  if (acks_) socket_.write(ackof(offset_ + quint64(data_.size())));
  if (closeafter_ >= 0 && data_.size() >= closeafter_) {
    socket_.flush();
    socket_.disconnectFromHost();
  }
}

ClassicSender::ClassicSender(QByteArray data, qint64 from, qint64 stopafter)
    : data_(std::move(data)), at_(from), stopafter_(stopafter) {
  connect(&server_, &QTcpServer::newConnection, this, &ClassicSender::accept);
  server_.listen(QHostAddress::LocalHost, 0);
}

void ClassicSender::accept() {
  QTcpSocket* s = server_.nextPendingConnection();
  if (!s || socket_) return;
  socket_ = s;
  connect(s, &QTcpSocket::bytesWritten, this, &ClassicSender::pump);
  connect(s, &QTcpSocket::readyRead, this, [this] {
    ackbuf_ += socket_->readAll();
    // TCP keeps no message borders: 6 buffered bytes give one acknowledgement and leave 2 for the
    // next read.
    while (ackbuf_.size() >= 4) {
      acks_ << qFromBigEndian<quint32>(ackbuf_.constData());
      ackbuf_.remove(0, 4);
    }
  });
  connect(s, &QTcpSocket::disconnected, this, [this] { peerclosed_ = true; });
  pump();
}

void ClassicSender::pump() {
  if (!socket_ || socket_->bytesToWrite() > 0) return;
  if (stopafter_ >= 0 && sent_ >= stopafter_) {
    socket_->disconnectFromHost();
    return;
  }
  if (at_ >= data_.size()) return;
  qint64 n = std::min<qint64>(8192, data_.size() - at_);
  // With stopafter_ 10000 the blocks are 8192 and 1808 bytes; the pump after that closes the
  // connection.
  if (stopafter_ >= 0) n = std::min(n, stopafter_ - sent_);
  socket_->write(data_.constData() + at_, n);
  at_ += n;
  sent_ += n;
}
