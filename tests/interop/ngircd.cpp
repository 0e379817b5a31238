/*
 * Runs a real ngircd as a child process and provides two clients to test with: a raw line peer on
 * a socket and the program's own client. Starting the server writes a config, launches the process
 * and returns once its output reports readiness. The raw peer gathers received lines through
 * readyRead, and its waits scan what has been gathered so far. connectTo must come before login,
 * because it hooks up the reading.
 */
#include "ngircd.h"

#include <sys/prctl.h>

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <csignal>

#include "base/settings.h"
#include "base/statuslist.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "support/fakeircserver.h"

bool Ngircd::available() { return QFileInfo(binary()).isExecutable(); }

Ngircd::Ngircd(int pingTimeout) : pingTimeout_(pingTimeout) {
  // With both streams merged, start() finds the "ready." line whichever one the server prints it
  // to.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // The server goes with the test program even when that dies without cleaning up.
  process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

Ngircd::~Ngircd() {
  // This runs before the members are destroyed, so the server gets up to five seconds to end
  // before dir_ removes its config.
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

namespace {

// The probe closes on return, which frees the port for the server to bind. 0 means that listening
// failed.
quint16 freeLoopbackPort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

bool Ngircd::start() {
  // A port found free may be taken before the server binds it: try a few.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = freeLoopbackPort();
    const QString config = dir_.filePath("ngircd.conf");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Run as root (as in CI) ngircd drops to the user "nobody" by itself. Nothing is written by
    // the server, so the folder needs no rights for that user.
    f.write(QStringLiteral("[Global]\n"
                           "Name = irc.velmar.test\n"
                           "Info = VelmarIRC interop server\n"
                           "Listen = 127.0.0.1\n"
                           "Ports = %1\n"
                           "MotdPhrase = Velmar interop MOTD\n"
                           "[Limits]\n"
                           "PingTimeout = %2\n"
                           "PongTimeout = %2\n"
                           "MaxNickLength = 30\n"
                           "[Options]\n"
                           "DNS = no\n"
                           "Ident = no\n"
                           "PAM = no\n")
                .arg(port_)
                .arg(pingTimeout_)
                .toUtf8());
    // Closing writes out the buffered text, so the server finds a complete config when it starts.
    f.close();
    // Each attempt starts with an empty log, so output of a failed one cannot satisfy the wait
    // below.
    log_.clear();
    process_.start(binary(), {"-n", "-f", config});
    if (!process_.waitForStarted(5000)) return false;
    // The wait also ends when the process exits, so a server that cannot bind costs no ten seconds
    // before the next try.
    const bool ready = waitUntil(
        [&] {
          log_ += QString::fromLocal8Bit(process_.readAll());
          return log_.contains("ready.") || process_.state() == QProcess::NotRunning;
        },
        10000);
    if (ready && process_.state() == QProcess::Running) return true;
    process_.kill();
    process_.waitForFinished(5000);
  }
  return false;
}

bool RawPeer::connectTo(quint16 port) {
  QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { read(); });
  socket_.connectToHost(QHostAddress::LocalHost, port);
  return waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; });
}

void RawPeer::send(const QByteArray& line) {
  socket_.write(line + "\r\n");
  socket_.flush();
}

bool RawPeer::login(const QByteArray& nick) {
  // 376 is the end of the MOTD. The blanks around it keep the digits from matching inside a longer
  // number.
  send("NICK " + nick);
  send("USER peer 0 * :Raw Peer");
  return waitFor(" 376 ");
}

bool RawPeer::waitFor(const QByteArray& part, int timeoutMs) {
  // Scans from the first line collected, so a line that came before the call counts too. PINGs met
  // on the way are answered here: "PING :x" goes back as "PONG :x".
  return waitUntil(
      [&] {
        for (const QByteArray& l : lines_) {
          if (l.contains(part)) return true;
          if (l.startsWith("PING")) {
            QByteArray pong = l;
            pong.replace(0, 4, "PONG");
            send(pong);
          }
        }
        return false;
      },
      timeoutMs);
}

void RawPeer::read() {
  // A read can end in the middle of a line, so the bytes are gathered in buffer_ across reads.
  buffer_ += socket_.readAll();
  lines_.append(takelines(buffer_));
}

VelmarClient::VelmarClient(const QString& nicks, const QString& lastnick) {
  t->startup();
  t->ownnicks().loadnicks(nicks, lastnick);
  t->settings().email = "velmar";
  t->settings().you.nametext = "Velmar Test";
  link().setidentplace(QHostAddress::LocalHost, 0);
}

ServerLink& VelmarClient::link() { return t->serverlink(); }

void VelmarClient::connect(quint16 port) {
  link().connectToServer({"127.0.0.1", QString::number(port), {}, {}, "ngircd"});
}

bool VelmarClient::waitStatus(const QString& line, int ms) {
  return waitUntil([&] { return t->status().lines().contains(line); }, ms);
}
