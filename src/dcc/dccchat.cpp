/*
 * Sets up DCC chats in both directions, turns the bytes that arrive into window lines and events,
 * and writes text back. A set-up waits in dccchats_ until its socket connects; then it leaves that
 * list and a chat window takes the socket. Arrivals go from watch through a queue in streams_ to
 * drain, which hands each line to showline and the end of the connection to chatdisconnect.
 * Handling a line can run other events that free a window, so the window is looked up again by its
 * socket after such steps.
 */
#include "dcc/dccchat.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "dcc/dccaddress.h"
#include "dcc/dccsend.h"
#include "dcc/fileserver.h"
#include "irc/ctcp.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "platform/textcodec.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"

namespace {
// A set-up that has not connected after this many days (345.6 seconds) is given up.
constexpr double setuplimit = 0.004;
}  // namespace

DccChats::DccChats(Context context) : c_(std::move(context)) {
  connect(&c_.server, &ServerLink::connectionended, this, &DccChats::freeallchats);
  connect(&c_.server, &ServerLink::lagsweep, this, &DccChats::dccchattimeouts);
}

DccChats::~DccChats() = default;

Tpickeritem* DccChats::findpickeritembysocket(const QObject* socket) const {
  // A null socket has to be turned away here, since it would compare equal to the empty chatout or
  // chatclient of some window.
  if (!socket) return nullptr;
  for (int i = 0; i < c_.windows.size(); ++i) {
    Tpickeritem* item = c_.windows.at(i);
    if (item->chatout == socket || item->chatclient == socket) return item;
  }
  return nullptr;
}

QList<int> DccChats::listeningports() const {
  QList<int> used;
  for (int i = 0; i < c_.windows.size(); ++i)
    if (auto* l = qobject_cast<tdccchatinsocket*>(c_.windows.at(i)->chatlistener)) used << l->port;
  for (const Pending& p : dccchats_)
    if (auto* l = qobject_cast<tdccchatinsocket*>(p.socket)) used << l->port;
  return used;
}

void DccChats::offerdccchat(const QString& nick, bool fileserver) {
  if (fileserver && (!fileserver_ || !fileserver_->slotcheck(nick))) return;
  if (nick.compare(c_.server.mynick(), Qt::CaseInsensitive) == 0) return;
  const QString number = dottedtoipnumber(c_.server.localaddress());
  if (number.isEmpty()) {
    c_.status.addstatusline("Can't offer a DCC Chat to " + nick +
                            ": the server connection has no IPv4 address to offer.");
    return;
  }
  for (int i = 0; i < c_.windows.size(); ++i) {
    const Tpickeritem* item = c_.windows.at(i);
    if (item->kind == windowkinds::dccchat && item->nick.compare(nick, Qt::CaseInsensitive) == 0) return;
  }
  if (!fileserver) c_.status.addstatusline("Requesting DCC Chat with " + nick + "....");
  auto* listener = new tdccchatinsocket(this);
  listener->nick = nick;
  listener->fileserver = fileserver;
  connect(listener, &QTcpServer::newConnection, this, [this, listener] { dccchatinclientconnect(listener); });
  bool listening = false;
  // Once the sends are attached they choose the port and start the listener, as their own
  // listeners occupy ports too; otherwise only the chat ports are considered. Either way
  // listener->port must hold the result, because the offer below is built from it.
  if (sends_) {
    listening = sends_->listenfree(listener, listener->port);
  } else {
    listener->port = findfreeport(listeningports()).toInt();
    listening = listener->listen(QHostAddress::AnyIPv4, quint16(listener->port));
  }
  const QString port = QString::number(listener->port);
  if (!listening) {
    c_.status.addstatusline("Unable to Connect to " + nick);
    delete listener;
    return;
  }
  // The listener is already listening and recorded before the peer hears of it, so even an
  // immediate connection finds its set-up in the list.
  dccchats_.push_back({'1', c_.clock.now(), listener});
  c_.server.sendtoserver("NOTICE " + nick + " :DCC Chat (" + c_.server.localaddress() + ")");
  c_.server.sendtoserver(ctcp::request(nick, "DCC CHAT chat " + number + ' ' + port));
}

void DccChats::acceptdccchat(const QString& nick, const QString& address, const QString& port) {
  if (nick.compare(c_.server.mynick(), Qt::CaseInsensitive) == 0) return;
  bool ok = false;
  const uint portnumber = port.trimmed().toUInt(&ok);
  QHostAddress host;
  // setAddress takes literal addresses only, so a host name ends here instead of starting a
  // lookup, as do the ports "0" and "70000".
  if (!ok || portnumber == 0 || portnumber > 65535 || !host.setAddress(address)) {
    c_.status.addstatusline("Unable to Connect to " + nick);
    return;
  }
  auto* socket = new tdccchatoutsocket(this);
  socket->nick = nick;
  connect(socket, &QTcpSocket::connected, this, [this, socket] { dccchatoutconnect(socket); });
  // A connection that fails while it is set up says why, and its set-up ends.
  connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
    // The error signal also comes for failures after the chat has connected. By then
    // dccchatoutconnect has taken the socket off the list, and the end is left to the disconnected
    // handler in watch.
    const bool pending = std::any_of(dccchats_.begin(), dccchats_.end(),
                                     [socket](const Pending& p) { return p.socket == socket; });
    if (!pending) return;
    c_.status.addstatusline(socket->errorString());
    // Off the list first, so that a further error raised while the socket is being closed finds no
    // set-up and reports nothing.
    removependingchat(socket);
    closesocket(socket);
  });
  // Watching starts before the connection is opened, so no early data or close is missed; false
  // marks a connection we opened ourselves.
  watch(socket, false);
  dccchats_.push_back({'0', c_.clock.now(), socket});
  socket->connectToHost(host, quint16(portnumber));
}

// Only forgets the set-up. The socket stays open, because a chat that has just connected goes on
// using it.
void DccChats::removependingchat(const QObject* socket) {
  std::erase_if(dccchats_, [socket](const Pending& p) { return p.socket == socket; });
}

void DccChats::dccchatoutconnect(tdccchatoutsocket* socket) {
  c_.events.fireevent(nullptr, "A User is Requesting a DCC Chat");
  removependingchat(socket);
  c_.chatwindows.createdccchatoutwindow(socket->nick, socket->peerAddress().toString(), socket);
  c_.status.addstatusline(socket->nick + " has Requested a DCC Chat.");
}

void DccChats::dccchatinclientconnect(tdccchatinsocket* listener) {
  QTcpSocket* connection = listener->nextPendingConnection();
  if (!connection) return;
  // One peer per offer: nobody else can connect to the chat once the peer did.
  listener->close();
  // The accepted connection is a child of the listener, so freeing the listener would delete the
  // running chat as well. Off the list, dccchattimeouts and freeallchats no longer reach it.
  removependingchat(listener);
  watch(connection, true);
  Tpickeritem* window = c_.chatwindows.createdccchatinwindow(listener->nick, QString(), connection, listener);
  if (listener->fileserver && fileserver_ && window) fileserver_->chatstart(*window);
}

void DccChats::watch(QTcpSocket* connection, bool accepted) {
  streams_[connection].accepted = accepted;
  connect(connection, &QTcpSocket::readyRead, this, [this, connection] {
    streams_[connection].arrivals.push_back({connection->readAll(), false});
    // The arrival is queued at once but handled from the event loop, outside the socket's own
    // signal. The QPointer covers a connection deleted before the timer fires.
    QTimer::singleShot(0, this, [this, c = QPointer<QTcpSocket>(connection)] {
      if (c) drain(c);
    });
  });
  connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
    Stream& s = streams_[connection];
    // What was still buffered when the peer closed is shown first.
    if (connection->isOpen()) s.arrivals.push_back({connection->readAll(), false});
    // The end takes its place in the same queue, so text that came before it is shown ahead of the
    // termination notice.
    s.arrivals.push_back({{}, true});
    QTimer::singleShot(0, this, [this, c = QPointer<QTcpSocket>(connection)] {
      if (c) drain(c);
    });
  });
  connect(connection, &QObject::destroyed, this, [this, connection] { streams_.erase(connection); });
}

void DccChats::drain(QTcpSocket* connection) {
  auto it = streams_.find(connection);
  // busy is set when this call comes from the processEvents below. The outer call is still at work
  // on an earlier arrival and will find the new one in its next round.
  if (it == streams_.end() || it->second.busy) return;
  const QPointer<QTcpSocket> guard(connection);
  it->second.busy = true;
  while (guard) {
    Stream& s = streams_[connection];
    if (s.arrivals.empty()) {
      s.busy = false;
      return;
    }
    // Moved out of the queue before it is handled, since nested events may append to the vector
    // and relocate its elements. accepted is copied too, as the stream can vanish together with
    // the connection.
    Arrival arrival = std::move(s.arrivals.front());
    s.arrivals.erase(s.arrivals.begin());
    const bool accepted = s.accepted;
    if (arrival.end) {
      chatdisconnect(connection, accepted);
      continue;
    }
    // The two kinds of chat fire "Inbound Message" differently: a connection we opened fires it
    // here, once for the whole arrival, while an accepted one fires it in showline for each
    // complete line.
    if (Tpickeritem* window = findpickeritembysocket(connection)) {
      if (accepted) {
        if (fileserver_) fileserver_->activity(*window);
      } else
        c_.events.fireevent(window, "Inbound Message", {window->nick, textcodec::decodeLine(arrival.text)});
    }
    QByteArray& text = arrival.text;
    qsizetype lf;
    while ((lf = text.indexOf('\n')) >= 0) {
      QByteArray line = text.left(lf);
      text.remove(0, lf + 1);
      if (line.endsWith('\r')) line.chop(1);
      showline(connection, accepted, line, true);
      // Other events run between two lines; whatever they freed is looked up again.
      QCoreApplication::processEvents();
      // With the connection deleted there is no window to show the rest in, so the remaining lines
      // of this arrival are dropped.
      if (!guard) return;
    }
    // Text after the last LF is shown right away rather than kept for the next arrival. "one\ntwo"
    // gives the whole line "one" and then "two" with whole false; a rest of blanks alone is
    // skipped.
    if (!text.trimmed().isEmpty()) showline(connection, accepted, text, false);
  }
}

void DccChats::showline(QTcpSocket* connection, bool accepted, const QByteArray& line, bool whole) {
  Tpickeritem* window = findpickeritembysocket(connection);
  if (!window) return;
  const QString text = textcodec::decodeLine(line);
  c_.chatwindows.addline(*window, formatdccchatline(*window, text), 1);
  // A connection we opened had its event fired in drain. A rest without its LF is only displayed,
  // so the file server does not run half a command.
  if (!accepted || !whole) return;
  // Whatever the line's handling freed is looked up again.
  if (fileserver_ && fileserver_->isfileserverchat(*window)) {
    fileserver_->fsprocesscommand(text, *window);
    window = findpickeritembysocket(connection);
  }
  if (window) c_.events.fireevent(window, "Inbound Message", {window->nick, text});
}

void DccChats::chatdisconnect(QTcpSocket* connection, bool accepted) {
  Tpickeritem* window = findpickeritembysocket(connection);
  if (!window) return;
  if (accepted && fileserver_) fileserver_->activity(*window);
  c_.chatwindows.addline(*window, "DCC Chat has been Terminated.", 0);
  window = findpickeritembysocket(connection);
  if (window) c_.events.fireevent(window, "DCC Chat has been terminated", {window->nick});
  window = findpickeritembysocket(connection);
  // The file server hears of the end last, after the notice and the event, and only if the window
  // is still there.
  if (accepted && fileserver_ && window) fileserver_->chatended(*window);
}

QString DccChats::formatdccchatline(const Tpickeritem& window, const QString& line) {
  const QString& nick = window.nick;
  // irssi sends the CTCPs of a DCC chat (its actions among them) behind "CTCP_MESSAGE ".
  static const QString ctcpmessage = QStringLiteral("CTCP_MESSAGE ");
  std::optional<QString> inner = ctcp::body(line);
  if (!inner && line.startsWith(ctcpmessage)) inner = ctcp::body(line.mid(ctcpmessage.size()));
  if (inner) {
    const qsizetype blank = inner->indexOf(' ');
    if (blank >= 0 && inner->left(blank).toLower() == QLatin1String("sound")) {
      const QString file = inner->mid(blank + 1);
      // A name that isplainfilename turns down is neither played nor reported as an event, but the
      // line below is still shown.
      if (ctcp::isplainfilename(file.trimmed())) {
        c_.sounds.playsoundfilefolded(1, c_.sounds.soundfolderfile(file.trimmed()));
        c_.events.fireevent(nullptr, "Inbound SOUND", {nick});
      }
      return "*" + nick + " Plays " + file;
    }
    // Position 7 is past "action" and its blank: "ACTION waves" from nick becomes "*nick waves".
    if (inner->left(6).toLower() == QLatin1String("action")) return "*" + nick + " " + inner->mid(7);
    return "<" + nick + "> " + *inner;
  }
  // Only the framed form is an action: a plain "Actions speak louder" is shown as it was sent.
  return "<" + nick + "> " + line;
}

bool DccChats::write(const Tpickeritem& window, const QString& text) {
  auto* connection =
      qobject_cast<QTcpSocket*>(window.chatout ? window.chatout.data() : window.chatclient.data());
  if (!connection || connection->state() != QAbstractSocket::ConnectedState) return false;
  // True means that the text was handed to the socket's buffer, not that it has left; unsent tells
  // how much is still waiting.
  connection->write(textcodec::encodeLine(text));
  return true;
}

qint64 DccChats::unsent(const Tpickeritem& window) const {
  auto* connection =
      qobject_cast<QTcpSocket*>(window.chatout ? window.chatout.data() : window.chatclient.data());
  return connection ? connection->bytesToWrite() : 0;
}

void DccChats::closesocket(QObject* socket) {
  if (!socket) return;
  if (auto* s = qobject_cast<QAbstractSocket*>(socket)) s->abort();
  if (auto* l = qobject_cast<QTcpServer*>(socket)) l->close();
  socket->disconnect(this);
  // Deletion is deferred because this can run inside one of the socket's own signals, as it does
  // from the error handler in acceptdccchat.
  socket->deleteLater();
}

void DccChats::dccchattimeouts() {
  const double now = c_.clock.now();
  for (size_t i = 0; i < dccchats_.size();) {
    Pending p = dccchats_[i];
    if (now - p.created <= setuplimit) {
      ++i;
      continue;
    }
    // A socket deleted in the meantime reads as null here: neither message is written, closesocket
    // does nothing, and the entry is just erased.
    if (auto* out = qobject_cast<tdccchatoutsocket*>(p.socket))
      c_.status.addstatusline(out->nick + " Requested a DCC Chat but can't be found.");
    else if (auto* in = qobject_cast<tdccchatinsocket*>(p.socket))
      c_.status.addstatusline("Gave up trying to setup DCC Chat with " + in->nick + ".");
    closesocket(p.socket);
    dccchats_.erase(dccchats_.begin() + qsizetype(i));
    // The scan starts over after each removal instead of relying on the old index.
    i = 0;
  }
}

// Writes no status line, unlike the expiry. Chats that already have a window are not in the list
// and stay connected.
void DccChats::freeallchats() {
  for (Pending& p : dccchats_) closesocket(p.socket);
  dccchats_.clear();
}
