#include "irc/serverlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QTcpSocket>

#include "base/constants.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "base/textcodes.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "irc/identlistener.h"
#include "irc/notifylist.h"
#include "irc/numericreplies.h"
#include "irc/portchoice.h"
#include "irc/rawwindow.h"
#include "irc/replywords.h"
#include "irc/usermessages.h"
#include "irc/wirelines.h"
#include "platform/dialogs.h"
#include "platform/keytable.h"
#include "platform/textcodec.h"
#include "scripts/events.h"

QString connectionstatetext(Connectionstate state) {
  return state == Connectionstate::connected ? QStringLiteral("connected") : QStringLiteral("disconnected");
}

ServerLink::ServerLink(const AppDir& dir, Clock& clock, const Settings& settings, Dialogs& dialogs,
                       StatusList& status, WindowList& windows)
    : settings_(settings),
      dialogs_(dialogs),
      status_(status),
      windows_(windows),
      ident_(new IdentListener(this)),
      raw_(new RawWindow(dir, clock, settings, status, *this, this)) {
  lagisontimer_.setParent(this);
  connecttimeout_.setParent(this);
  // The lag timer's enabled state marks the completed login.
  lagisontimer_.setHandler([this] { lagisontimerTimer(); });
  connecttimeout_.setHandler([this] { ircsocketTimeOut(); });
  ident_->userid = [this] { return settings_.you.identdtext.trimmed(); };
  ident_->ownsconnection = [this](quint16 ours, quint16 theirs, const QHostAddress& from) {
    return ircsocket_ && ircsocket_->localPort() == ours && ircsocket_->peerPort() == theirs &&
           from.isEqual(ircsocket_->peerAddress(), QHostAddress::TolerantConversion);
  };
  ident_->mayconnect = [this](const QHostAddress& from) {
    return ircsocket_ && from.isEqual(ircsocket_->peerAddress(), QHostAddress::TolerantConversion);
  };
  ident_->answered = [this](const QString& request, const QString& reply) {
    raw_->addrawline(request, RawWindow::Kind::server);
    if (!reply.isEmpty()) raw_->addrawline(reply, RawWindow::Kind::user);
  };
}

ServerLink::~ServerLink() {
  if (ircsocket_) {
    ircsocket_->disconnect(this);
    ircsocket_->abort();
  }
}

void ServerLink::reset() {
  connectionstate_ = Connectionstate::disconnected;
  connecting_ = false;
  linesplitguard_ = false;
  pongreply_.clear();
  servername_.clear();
  currentservertitle_.clear();
  currentserverhost_.clear();
  currentserverport_ = 0;
  currentserverportworked_ = false;
  lagcount_ = 0;
  raw_->reset();
}

void ServerLink::lagisontimerTimer() {
  if (++lagcount_ < 2) return;
  if (notify_) notify_->sendison();
  lagcount_ = 0;
  emit lagsweep();
}

void ServerLink::setbuttons(bool connected) {
  controls_.connectbuttonconnect = !connected;
  controls_.recentconnect = !connected;
  controls_.connectbuttondisconnect = connected;
  emit controlsChanged();
}

void ServerLink::connectToServer(const ServerRecord& server) {
  if (server.address.isEmpty() || server.ports.isEmpty()) return;
  const PortChoice choice =
      pickport(server.address, server.ports, currentserverhost_, currentserverport_, currentserverportworked_);
  if (choice.result == PortChoice::Invalid) {
    dialogs_.warningBox(constants::applicationtitle, "You have specified an invalid Port: " + server.ports);
    return;
  }
  if (choice.result != PortChoice::Ok) return;

  currentserverport_ = choice.port;
  currentserverportworked_ = false;
  currentserverhost_ = server.address;
  serverpassword_ = server.password;
  currentservercommand_ = server.commands;
  currentservertitle_ = server.title;
  status_.addstatusline(QString());
  status_.addstatusline("Looking up " + currentservertitle_ + "...");
  setbuttons(true);

  // A lookup still running for an earlier attempt is left to finish; its result is ignored.
  connecting_ = true;
  // The slot form: a lookup whose receiver goes before the result comes leaves nothing behind.
  lookupid_ = QHostInfo::lookupHost(currentserverhost_.left(255), this, SLOT(lookupAsyncComplete(QHostInfo)));
}

void ServerLink::lookupAsyncComplete(const QHostInfo& info) {
  // Only the lookup of the attempt still waiting counts; Disconnect or a newer attempt ended it.
  if (!connecting_ || info.lookupId() != lookupid_) return;
  connecting_ = false;
  lookupid_ = -1;
  QHostAddress address;
  for (const QHostAddress& a : info.addresses()) {
    if (address.isNull() || (a.protocol() == QAbstractSocket::IPv4Protocol &&
                             address.protocol() != QAbstractSocket::IPv4Protocol))
      address = a;
  }
  if (info.error() != QHostInfo::NoError || address.isNull()) {
    status_.addstatusline("Can't find " + currentserverhost_ + ". Check Server Info and try again.");
    setbuttons(false);
    return;
  }
  connectserver(address.toString(), currentserverport_);
}

void ServerLink::connectserver(const QString& address, int port) {
  raw_->rawbuttonclearClick();
  setbuttons(true);
  status_.addstatusline("Attempting to Connect to " + currentserverhost_ + " on Port " +
                        QString::number(currentserverport_));
  dropsocket();
  auto* socket = new QTcpSocket(this);
  ircsocket_ = socket;
  connect(socket, &QTcpSocket::connected, this, &ServerLink::ircsocketConnect);
  connect(socket, &QTcpSocket::readyRead, this, &ServerLink::ircsocketRead);
  connect(socket, &QTcpSocket::disconnected, this, &ServerLink::ircsocketDisconnect);
  connect(socket, &QTcpSocket::errorOccurred, this, &ServerLink::ircsocketError);
  // Qt reads no further ahead than this; the rest stays with TCP.
  socket->setReadBufferSize(readbuffer);
  connecttimeout_.setEnabled(true);
  socket->connectToHost(address.left(255), quint16(port));
}

void ServerLink::ircsocketError() {
  QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
  // Errors of an established link end in its disconnect event.
  if (!socket || socket != ircsocket_ || isconnected()) return;
  status_.addstatusline(socket->errorString());
  if (socket->error() == QAbstractSocket::SocketAddressNotAvailableError)
    status_.addstatusline("Can't Connect: " + currentserverhost_ +
                          " is not available (check spelling of HOST).");
  // The buttons stay as they are: the user presses Disconnect, or the time-out ends the attempt.
}

void ServerLink::ircsocketTimeOut() {
  connecttimeout_.setEnabled(false);
  if (isconnected()) return;
  status_.addstatusline("Connection Timeout - Can't find Server");
  serverdisconnected();
}

void ServerLink::ircsocketConnect() {
  if (sender() != ircsocket_) return;
  connecttimeout_.setEnabled(false);
  ++session_;
  setbuttons(true);
  connectionstate_ = Connectionstate::connected;
  status_.addstatusline("Connected - Logging In...");
  controls_.rawinput = true;
  emit controlsChanged();
  firstnick_ = mynick_;
  trynick_ = mynick_;
  triednicks_ = {mynick_};
  nickregistered_ = false;
  if (!serverpassword_.isEmpty()) sendtoserver("PASS " + serverpassword_);
  sendtoserver("NICK " + mynick_);
  sendtoserver(
      wirelines::userline(settings_.email, settings_.you.identdtext, settings_.you.nametext, mynick_));
  if (ircsocket_) localaddress_ = ircsocket_->localAddress().toString();
  if (!ident_->open(identaddress_, identport_))
    status_.addstatusline("Ident Server not started on Port " + QString::number(identport_) + " (" +
                          ident_->errorString() + ").");
}

void ServerLink::ircsocketRead() {
  // The bytes stay in the socket until the line loop takes them, a chunk at a time: what the
  // loop has not reached yet waits at the sender, held back by TCP.
  if (sender() != ircsocket_ || !ircsocket_ || !isconnected() || closing_) return;
  if (!linesplitguard_ || inline_) queuesplitlines();
}

qint64 ServerLink::receivebacklog() const {
  return receivebuffer_.size() + (ircsocket_ ? ircsocket_->bytesAvailable() : 0);
}

bool ServerLink::fillreceivebuffer() {
  if (!ircsocket_ || ircsocket_->bytesAvailable() <= 0) return false;
  if (receivebuffer_.append(ircsocket_->read(readchunk)))
    status_.addstatusline("A line from the Server longer than 64 KB was dropped.");
  return true;
}

void ServerLink::queuesplitlines() {
  // The lines are taken outside the socket's read signal: the socket does not signal again while
  // its signal is being handled, and a line may open a dialog whose loop must still see reads.
  if (splitqueued_) return;
  splitqueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        splitqueued_ = false;
        if (!linesplitguard_ || inline_) splitlines();
      },
      Qt::QueuedConnection);
}

void ServerLink::splitlines() {
  const quint64 session = session_;
  const bool outer = !linesplitguard_;
  const QPointer<ServerLink> self(this);
  linesplitguard_ = true;
  // Events run between lines (timers, input, the socket, painting), but only once a slice of
  // time has gone to lines, so a burst does not pay a turn of the event loop for every line.
  QElapsedTimer sinceyield;
  sinceyield.start();
  QByteArray line;
  while (!closing_) {
    if (!receivebuffer_.takeline(line)) {
      if (fillreceivebuffer()) continue;
      break;
    }
    if (line.isEmpty()) continue;
    // The line is handed on as a copy: a loop that runs inside its handling (a dialog) cuts
    // further lines into receivedline.
    const QString text = textcodec::decodeLine(line);
    receivedline_ = text;
    const bool wasinline = inline_;
    inline_ = true;
    bool failed = false;
    try {
      processserverline(line, text);
    } catch (...) {
      failed = true;  // the rest waits for the next read event
    }
    if (!self) return;
    inline_ = wasinline;
    if (failed || session != session_) break;
    if (sinceyield.nsecsElapsed() < yieldslice) continue;
    QCoreApplication::processEvents();
    if (!self) return;
    if (session != session_) break;
    sinceyield.restart();
  }
  if (!outer || session != session_) return;  // a clean-up reset the guard, a newer link runs
  linesplitguard_ = false;
  // The server closed the link: every line it sent before is handled, now the clean-up runs.
  if (remoteclosed_ && !closing_) serverdisconnected();
}

void ServerLink::processserverline(const QString& line) {
  processserverline(textcodec::encodeLine(line), line);
}

void ServerLink::processserverline(const QByteArray& received, const QString& line) {
  const quint64 session = session_;
  raw_->addrawline(line, RawWindow::Kind::server);
  // Whoever shows the raw line may run events, and the link may end meanwhile.
  if (session != session_) return;
  const IrcLine parsed = parseircline(line);
  if (const CommandRow* row = findcommand(parsed.command))
    if ((this->*row->handler)(parsed, received)) return;
  if (!line.startsWith(':')) return;
  const bool serverreply =
      servername_.isEmpty() ? line.indexOf(' ') > 0 : QStringView(line).left(servername_.size()) == servername_;
  if (serverreply) {
    if (replies_) replies_->processserverreply(parsed);
  } else if (!servername_.isEmpty() && users_) {
    users_->processusermessage(parsed);
  }
}

const ServerLink::CommandRow* ServerLink::findcommand(const QString& command) {
  using S = ServerLink;
  // In command order; a line whose handler declines goes on to the prefixed lines' processors.
  static constexpr CommandRow rows[] = {
      {"ERROR", &S::errorline},
      {"PING", &S::pingline},
  };
  static_assert(keytable::strictlysorted(rows, &CommandRow::command));
  const QByteArray key = command.toLatin1();
  return keytable::find(rows, &CommandRow::command, std::string_view(key.constData(), key.size()));
}

bool ServerLink::pingline(const IrcLine&, const QByteArray& received) {
  const QByteArray pong = pongfor(received);
  if (pong.isNull()) return false;
  pongreply_ = textcodec::decodeLine(pong);
  sendbytes(pong);
  return true;
}

bool ServerLink::errorline(const IrcLine& line, const QByteArray&) {
  QString text;
  if (!errortext(line.line, text)) return false;
  status_.addstatusline(text);
  serverdisconnected();
  return true;
}

void ServerLink::sendtoserver(const QString& line) {
  if (!isconnected() || !ircsocket_ || sendoverflow_) return;
  for (const QByteArray& out : wirelines::cut(line)) {
    ircsocket_->write(out + "\r\n");
    // The echo shows what went on the wire: cut, and without the line breaks that were removed.
    if (raw_->rawbuttonshow()) raw_->addrawline(QString::fromUtf8(out), RawWindow::Kind::user);
  }
  checksendbound();
}

void ServerLink::sendbytes(const QByteArray& line) {
  if (!isconnected() || !ircsocket_ || sendoverflow_) return;
  const QByteArray out = wirelines::echo(line);
  ircsocket_->write(out + "\r\n");
  if (raw_->rawbuttonshow()) raw_->addrawline(textcodec::decodeLine(out), RawWindow::Kind::user);
  checksendbound();
}

void ServerLink::checksendbound() {
  if (ircsocket_->bytesToWrite() <= sendbound) return;
  // Lines written since the event loop last ran wait in the socket; hand them to the system first.
  ircsocket_->flush();
  if (ircsocket_->bytesToWrite() <= sendbound) return;
  // Even the system's buffers are full: the server reads nothing of what we send (its PONGs pile
  // up). The clean-up runs once the caller is done, so no caller finds its windows gone under it.
  sendoverflow_ = true;
  status_.addstatusline("The Server does not read what is sent to it: disconnecting.");
  const quint64 session = session_;
  QMetaObject::invokeMethod(
      this,
      [this, session] {
        if (session == session_ && sendoverflow_) serverdisconnected();
      },
      Qt::QueuedConnection);
}

QString ServerLink::quitline() const {
  const Settings& s = settings_;
  return s.you.CheckBox6 ? "QUIT :" + convertedtextcodes(s.you.Edit2) : QStringLiteral("QUIT");
}

void ServerLink::connectbuttondisconnectClick() {
  connecting_ = false;
  sendtoserver(quitline());
  serverdisconnected();
}

void ServerLink::quitonshutdown() {
  closing_ = true;
  sendtoserver(quitline());
  if (isconnected() && ircsocket_) {
    ircsocket_->flush();
    ircsocket_->disconnectFromHost();
  }
}

void ServerLink::ircsocketDisconnect() {
  if (sender() != ircsocket_ || closing_) return;
  // The last lines (a numeric and an ERROR that says why) often come with the close: they are
  // still in the socket and are handled before the clean-up, by the line loop that runs or by
  // one run now.
  remoteclosed_ = true;
  if (linesplitguard_ && !inline_) return;
  const quint64 session = session_;
  const bool outer = !linesplitguard_;
  splitlines();
  if (!outer && session == session_) serverdisconnected();
}

void ServerLink::dropsocket() {
  QTcpSocket* socket = ircsocket_;
  ircsocket_ = nullptr;
  if (!socket) return;
  socket->disconnect(this);
  // A server that stopped reading would keep a graceful close waiting for ever.
  if (socket->state() == QAbstractSocket::ConnectedState && !sendoverflow_) {
    // Lines written last (a QUIT) still go out before the socket closes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
  } else {
    socket->abort();
    socket->deleteLater();
  }
}

void ServerLink::serverdisconnected() {
  connecting_ = false;
  lookupid_ = -1;
  if (events_) events_->fireevent(nullptr, "you disconnecting from server");
  ++session_;
  remoteclosed_ = false;
  sendoverflow_ = false;
  receivebuffer_.clear();
  pongreply_.clear();
  servername_.clear();
  // The user-message parsers' scratch state.
  linesplitguard_ = false;
  inline_ = false;
  lagisontimer_.setEnabled(false);
  firstnick_ = mynick_;
  controls_.ToolButton9 = false;
  setbuttons(false);
  status_.addstatusline("Disconnected.");
  connecttimeout_.setEnabled(false);
  dropsocket();
  connectionstate_ = Connectionstate::disconnected;
  if (notify_) {
    notify_->notifylistreset();
    notify_->Tag = true;
  }
  if (Tchattext* view = replies_ ? replies_->servermsgview() : nullptr) view->clear();
  raw_->endrawlog();
  // The file server's timers stop, its statistics are zeroed and it is switched off; pending
  // inquiries go with the connection.
  emit connectionended();
  ident_->close();
  windows_.closechatwindows();
  windows_.simulatepickerclick(20, 10, false);
}

void ServerLink::setcurrentserver(const ServerRecord& server, int port) {
  currentservertitle_ = server.title;
  currentserverhost_ = server.address;
  currentserverport_ = port;
  currentservercommand_ = server.commands;
}

void ServerLink::setservername(const QString& name) { servername_ = name; }

void ServerLink::setmynick(const QString& nick) {
  if (nick == mynick_) return;
  mynick_ = nick;
  emit nickchanged(mynick_);
}

void ServerLink::registernick(const QString& nick) {
  setmynick(nick);
  nickregistered_ = true;
}

void ServerLink::trynextnick(const QString& nick, bool adopt) {
  sendtoserver("NICK " + nick);
  triednicks_.append(nick);
  trynick_ = nick;
  if (adopt) setmynick(nick);
}

void ServerLink::setnickrotation(const QString& first, const QStringList& tried) {
  firstnick_ = first;
  triednicks_ = tried;
  trynick_ = tried.isEmpty() ? first : tried.last();
}

void ServerLink::logincompleted() {
  connectionstate_ = Connectionstate::connected;
  lagcount_ = 0;
  lagisontimer_.setEnabled(true);
  currentserverportworked_ = true;
  controls_.ToolButton9 = true;
  controls_.ToolButton8 = true;
  controls_.smutcheck = true;
  emit controlsChanged();
  // With the file server on, its timers start and "FileServer is On." is shown.
  emit registrationcomplete();
}

void ServerLink::updatedisconnectbutton() {
  const bool disconnect = connectionstate_ != Connectionstate::disconnected || connecting_;
  if (controls_.connectbuttondisconnect == disconnect) return;
  controls_.connectbuttondisconnect = disconnect;
  emit controlsChanged();
}
