#pragma once
// A real IRC server (ngircd or InspIRCd) on a free loopback port with its own config, pid file
// and log in a temporary folder, killed when the object goes; a raw line peer for the other side
// of a test; and the parameter that runs a test against each server.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "app/client.h"
#include "support/testclient.h"

struct Tpickeritem;

enum class Ircd { ngircd, inspircd };
// The server's name in a failed test's message.
inline void PrintTo(Ircd kind, std::ostream* os) { *os << (kind == Ircd::ngircd ? "ngircd" : "inspircd"); }

class IrcdProcess {
 public:
  static QString binary(Ircd kind);
  static bool available(Ircd kind);

  // pingTimeout: seconds of silence before the server pings (ngircd's smallest is 5).
  explicit IrcdProcess(Ircd kind, int pingTimeout = 120);
  ~IrcdProcess();
  // Starts the server and waits until it listens. False (with log() saying why) when it did not.
  bool start();
  Ircd kind() const { return kind_; }
  quint16 port() const { return port_; }
  QString log() const { return log_; }
  int pingTimeout() const { return pingTimeout_; }
  // Stops the server's process, or lets it go on: a stopped server keeps its connections open
  // and answers nothing.
  void freeze(bool on);
  // The name both servers are given.
  static QString name() { return QStringLiteral("irc.velmar.test"); }

 private:
  bool writeconfig(const QString& path) const;
  QStringList arguments(const QString& config) const;
  // The server printed that it is ready to take clients.
  bool ready() const;

  Ircd kind_;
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
  // Waits for a MODE line of the channel with the changes and their arguments: InspIRCd sends the
  // last argument in trailing form ("MODE #a +o :nick"), ngircd does not.
  bool waitForMode(const QByteArray& channel, const QByteArray& changes, const QByteArray& args,
                   int timeoutMs = 5000);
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
  // The DCC chat window with nick, if one is open.
  Tpickeritem* dccchat(const QString& nick);
  // Waits until the DCC chat window with nick shows line as a whole line.
  bool dccchatshows(const QString& nick, const QString& line);
};

// A test against each server: TEST_P(Suite, Name) { IrcdProcess server(GetParam()); ... }, and
// IRCD_SUITE(Suite) once for the suite.
std::string ircdname(const ::testing::TestParamInfo<Ircd>& info);
#define IRCD_SUITE(suite)                   \
  class suite : public ::testing::TestWithParam<Ircd> {}; \
  INSTANTIATE_TEST_SUITE_P(Servers, suite, ::testing::Values(Ircd::ngircd, Ircd::inspircd), ircdname)

#define START_IRCD(server)                                                                 \
  if (!IrcdProcess::available(server.kind()))                                             \
    GTEST_SKIP() << IrcdProcess::binary(server.kind()).toStdString() << " is not installed"; \
  ASSERT_TRUE(server.start()) << server.log().toStdString()
