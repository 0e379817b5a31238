/*
 * Runs a real IRC server as a child process and gives the tests two kinds of client to use against
 * it, a raw socket and the full program. Starting picks a port, writes a config for it into the
 * temporary folder, launches the server and reads its output until it reports ready; the tests
 * then connect to the port kept in the object. The raw peer gathers lines as the socket delivers
 * them and keeps them, and the full client is watched through its status list and chat windows.
 * Waits on either look through everything gathered so far, so a line that came before the wait
 * began also ends it.
 */
#include "ircd.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <csignal>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "support/fakeircserver.h"

QString IrcdProcess::binary(Ircd kind) {
  return kind == Ircd::ngircd ? QStringLiteral("/usr/sbin/ngircd") : QStringLiteral("/usr/sbin/inspircd");
}

// Checks the same fixed path that start() launches, so START_IRCD skips a test where the server is
// not installed instead of failing it.
bool IrcdProcess::available(Ircd kind) { return QFileInfo(binary(kind)).isExecutable(); }

// GoogleTest makes this part of the test's name, so it has to be unique for each value and hold
// only letters, digits and underscores.
std::string ircdname(const ::testing::TestParamInfo<Ircd>& info) {
  return info.param == Ircd::ngircd ? "ngircd" : "inspircd";
}

IrcdProcess::IrcdProcess(Ircd kind, int pingTimeout) : kind_(kind), pingTimeout_(pingTimeout) {
  // Both output streams are read as one, so ready() finds its line whichever of them the server
  // prints it to.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // The server goes with the test program even when that dies without cleaning up.
  process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

IrcdProcess::~IrcdProcess() {
  // The wait lets the process end before the temporary folder, a member destroyed after this body,
  // is removed. The kill also works on a server that freeze() has stopped.
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

namespace {

// Port 0 lets the system choose. The probe closes on return, so the port was free a moment ago but
// is not reserved; 0 means that listening failed.
quint16 freeLoopbackPort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

// port_ has to be set before this is called. Each arg() fills every place of the lowest number
// left, so a pingTimeout of 5 gives ngircd both PingTimeout = 5 and PongTimeout = 5. The file is
// closed when f goes out of scope, so it is complete before the server reads it.
bool IrcdProcess::writeconfig(const QString& path) const {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (kind_ == Ircd::ngircd) {
    // Run as root (as in CI) ngircd drops to the user "nobody" by itself. Nothing is written by
    // the server, so the folder needs no rights for that user.
    f.write(QStringLiteral("[Global]\n"
                           "Name = %1\n"
                           "Info = VelmarIRC interop server\n"
                           "Listen = 127.0.0.1\n"
                           "Ports = %2\n"
                           "MotdPhrase = Velmar interop MOTD\n"
                           "[Limits]\n"
                           "PingTimeout = %3\n"
                           "PongTimeout = %3\n"
                           "MaxNickLength = 30\n"
                           "[Options]\n"
                           "DNS = no\n"
                           "Ident = no\n"
                           "PAM = no\n")
                .arg(name())
                .arg(port_)
                .arg(pingTimeout_)
                .toUtf8());
    return true;
  }
  // Everything the server reads or writes stays in the folder. No host name lookups (and no
  // resolver but loopback), and no limits for the many clients of one address a test runs, nor
  // the lag a fast sender is given.
  const QString dir = dir_.path();
  // InspIRCd takes its MOTD from a file. The text is the same as ngircd's phrase, so a test can
  // look for it on either server.
  QFile motd(dir + "/motd");
  if (!motd.open(QIODevice::WriteOnly)) return false;
  motd.write("Velmar interop MOTD\n");
  f.write(QStringLiteral("<server name=\"%1\" description=\"VelmarIRC interop server\" network=\"VelmarNet\">\n"
                         "<admin name=\"Velmar\" nick=\"velmar\" email=\"velmar@localhost\">\n"
                         "<bind address=\"127.0.0.1\" port=\"%2\" type=\"clients\">\n"
                         "<connect allow=\"*\" timeout=\"60\" pingfreq=\"%3\" localmax=\"100\" globalmax=\"100\"\n"
                         "         maxconnwarn=\"off\" resolvehostnames=\"no\" fakelag=\"no\" threshold=\"1000\"\n"
                         "         recvq=\"65536\" softsendq=\"1048576\" hardsendq=\"4194304\">\n"
                         "<dns server=\"127.0.0.1\" timeout=\"1\">\n"
                         "<files motd=\"%4/motd\">\n"
                         "<pid file=\"%4/inspircd.pid\">\n"
                         "<log method=\"file\" type=\"* -USERINPUT -USEROUTPUT\" level=\"default\" "
                         "target=\"%4/inspircd.log\">\n")
              .arg(name())
              .arg(port_)
              .arg(pingTimeout_)
              .arg(dir)
              .toUtf8());
  return true;
}

QStringList IrcdProcess::arguments(const QString& config) const {
  // Both servers are told to stay in the foreground. One that forked would leave process_ holding
  // only the parent, and kill and freeze() would miss the real server.
  if (kind_ == Ircd::ngircd) return {"-n", "-f", config};
  QStringList args{"--nofork", "--config", config};
  // InspIRCd refuses root unless told (CI runs as root); it never needs root for a loopback port.
  if (geteuid() == 0) args << "--runasroot";
  return args;
}

void IrcdProcess::freeze(bool on) {
  // The state is checked first because processId() is 0 when nothing runs, and kill() with 0 would
  // signal the test program's own process group.
  if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), on ? SIGSTOP : SIGCONT);
}

bool IrcdProcess::ready() const {
  return kind_ == Ircd::ngircd ? log_.contains("ready.") : log_.contains("InspIRCd is now running");
}

bool IrcdProcess::start() {
  // A port found free may be taken before the server binds it: try a few.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = freeLoopbackPort();
    const QString config = dir_.filePath(kind_ == Ircd::ngircd ? "ngircd.conf" : "inspircd.conf");
    // The config is written again on each attempt because the port changes. A config that can't be
    // written or a program that can't be launched ends the start at once; only a server that exits
    // or stays silent is tried again.
    if (!writeconfig(config)) return false;
    // Output of an earlier attempt is dropped, or its ready line could count for this one.
    log_.clear();
    process_.start(binary(kind_), arguments(config));
    if (!process_.waitForStarted(5000)) return false;
    // An early exit also ends the wait, so a lost port does not cost the full ten seconds. That is
    // why the state is checked again below before success is reported.
    const bool up = waitUntil(
        [&] {
          log_ += QString::fromLocal8Bit(process_.readAll());
          return ready() || process_.state() == QProcess::NotRunning;
        },
        10000);
    if (up && process_.state() == QProcess::Running) return true;
    process_.kill();
    process_.waitForFinished(5000);
  }
  return false;
}

bool RawPeer::connectTo(quint16 port) {
  // Connected before the socket is opened, so the first data from the server is already collected.
  QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { read(); });
  socket_.connectToHost(QHostAddress::LocalHost, port);
  return waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; });
}

void RawPeer::send(const QByteArray& line) {
  socket_.write(line + "\r\n");
  socket_.flush();
}

bool RawPeer::login(const QByteArray& nick) {
  send("NICK " + nick);
  send("USER peer 0 * :Raw Peer");
  // 376 is the numeric that ends the MOTD. The spaces keep it from matching inside a longer
  // number, and both configs supply a MOTD, so the numeric comes.
  return waitFor(" 376 ");
}

bool RawPeer::waitForMode(const QByteArray& channel, const QByteArray& changes, const QByteArray& args,
                          int timeoutMs) {
  const QByteArray plain = "MODE " + channel + " " + changes + " " + args;
  QByteArray trailing = plain;
  // For #a, +o and nick, plain is "MODE #a +o nick" and trailing is "MODE #a +o :nick". With
  // several arguments only the last gets the colon. The inner waits are given 0 ms so that the
  // time-out is counted once, by the outer one.
  trailing.insert(plain.lastIndexOf(' ') + 1, ':');
  return waitUntil([&] { return waitFor(plain, 0) || waitFor(trailing, 0); }, timeoutMs);
}

bool RawPeer::waitFor(const QByteArray& part, int timeoutMs) {
  return waitUntil(
      [&] {
        for (const QByteArray& l : lines_) {
          if (l.contains(part)) return true;
          // Server pings are answered from here and not from read(), so only while a test is
          // waiting. The match comes first, so a caller can wait for the PING itself. "PING :abc"
          // is answered with "PONG :abc".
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
  // TCP keeps no line boundaries, so a read may end in the middle of a line; buffer_ lasts from
  // one read to the next for that reason.
  buffer_ += socket_.readAll();
  lines_.append(takelines(buffer_));
}

VelmarClient::VelmarClient(const QString& nicks, const QString& lastnick) {
  // Startup comes first, and the nicks and settings are then put in by hand, before any connect()
  // can use them.
  t->startup();
  t->ownnicks().loadnicks(nicks, lastnick);
  t->settings().email = "velmar";
  t->settings().you.nametext = "Velmar Test";
  link().setidentplace(QHostAddress::LocalHost, 0);
}

ServerLink& VelmarClient::link() { return t->serverlink(); }

void VelmarClient::connect(quint16 port) {
  link().connectToServer({"127.0.0.1", QString::number(port), {}, {}, "interop"});
}

bool VelmarClient::waitStatus(const QString& line, int ms) {
  // The line has to equal a whole status entry; part of one is not enough.
  return waitUntil([&] { return t->status().lines().contains(line); }, ms);
}

Tpickeritem* VelmarClient::dccchat(const QString& nick) {
  for (int i = 0; i < t->windows().size(); ++i) {
    Tpickeritem* w = t->windows().at(i);
    // The kind is checked along with the nick, so another window for the same person is not taken
    // for the chat.
    if (w->kind == windowkinds::dccchat && w->nick == nick) return w;
  }
  return nullptr;
}

bool VelmarClient::dccchatshows(const QString& nick, const QString& line) {
  return waitUntil([&] {
    // The window is looked up again on each pass, since it may open or close during the wait.
    Tpickeritem* w = dccchat(nick);
    if (!w) return false;
    for (int i = 0; i < w->chattext->lineCount(); ++i)
      if (w->chattext->lineText(i) == line) return true;
    return false;
  });
}
