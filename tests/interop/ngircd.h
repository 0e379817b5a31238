#pragma once
// A real ngircd on a free loopback port with its own config in a temporary folder, killed when
// the object goes; and a raw line peer for the other side of a test.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "app/client.h"
#include "support/testclient.h"

class Ngircd {
 public:
  static QString binary() { return QStringLiteral("/usr/sbin/ngircd"); }
  static bool available();

  // pingTimeout: seconds of silence before the server pings (ngircd's smallest is 5).
  explicit Ngircd(int pingTimeout = 120);
  ~Ngircd();
  // Starts the server and waits until it listens. False (with log() saying why) when it did not.
  bool start();
  quint16 port() const { return port_; }
  QString log() const { return log_; }
  int pingTimeout() const { return pingTimeout_; }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
  int pingTimeout_;
  QString log_;
};

// A plain client on a socket: sends lines, collects the lines it receives.
class RawPeer {
 public:
  bool connectTo(quint16 port);
  void send(const QByteArray& line);
  // Logs in under nick and waits for the end of the MOTD.
  bool login(const QByteArray& nick);
  // Waits until a received line contains part.
  bool waitFor(const QByteArray& part, int timeoutMs = 5000);
  const QList<QByteArray>& lines() const { return lines_; }

 private:
  void read();
  QTcpSocket socket_;
  QByteArray buffer_;
  QList<QByteArray> lines_;
};

// Our client with its own nicks, ready to connect to the server on port.
struct VelmarClient {
  TestClient t;
  VelmarClient(const QString& nicks, const QString& lastnick);
  ServerLink& link();
  void connect(quint16 port);
  bool waitStatus(const QString& line, int ms = 10000);
};

#define START_NGIRCD(server)                                           \
  if (!Ngircd::available()) GTEST_SKIP() << "ngircd is not installed"; \
  ASSERT_TRUE(server.start()) << server.log().toStdString()
