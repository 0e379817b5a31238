#include "dcc/dccsend.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QFileInfo>
#include <QTimer>
#include <QtEndian>

#include "base/statuslist.h"
#include "dcc/dccaddress.h"
#include "dcc/dccchat.h"
#include "dcc/fileserver.h"
#include "irc/ctcp.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "scripts/events.h"

namespace {
constexpr qint64 blocksize = 4096;
constexpr double second = 1.0 / secondsPerDay;
}  // namespace

QString statusword(tfileout::State state) {
  switch (state) {
    case tfileout::State::settingup:
      return QStringLiteral("looking...");
    case tfileout::State::looking:
      return QStringLiteral("looking");
    case tfileout::State::connected:
      return QStringLiteral("connected");
    case tfileout::State::sending:
      return QStringLiteral("sending");
    case tfileout::State::done:
      return QStringLiteral("done");
    case tfileout::State::killed:
      return QStringLiteral("Killed by Dest.");
  }
  return {};
}

void tfileoutsocket::incomingConnection(qintptr handle) {
  auto* connection = new QTcpSocket(this);
  if (!connection->setSocketDescriptor(handle, QAbstractSocket::ConnectedState,
                                       QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    delete connection;
    return;
  }
  // The blocks are gathered into full segments by the system; the last one goes out when the file
  // has been handed over (corking ends).
  int on = 1;
  setsockopt(int(handle), IPPROTO_TCP, TCP_CORK, &on, sizeof on);
  addPendingConnection(connection);
}

namespace {
void uncork(QTcpSocket* connection) {
  int off = 0;
  if (connection && connection->socketDescriptor() >= 0)
    setsockopt(int(connection->socketDescriptor()), IPPROTO_TCP, TCP_CORK, &off, sizeof off);
}
}  // namespace

DccSends::DccSends(Clock& clock, StatusList& status, ServerLink& server, Events& events, DccChats& chats)
    : clock_(clock),
      status_(status),
      server_(server),
      events_(events),
      chats_(chats),
      outboundfilelist_({"Destination", "File Name", "Completed", "Size", "Sent", "K/sec.", "Status"},
                        TransferList::Direction::sending, this) {
  dccfileouttimer.setParent(this);
  dccfileouttimer.setHandler([this] { dccfileouttimerTimer(); });
  chats_.attachsends(this);
  connect(&server_, &ServerLink::connectionended, this, &DccSends::freeallsends);
}

DccSends::~DccSends() {
  chats_.attachsends(nullptr);
  for (auto& t : dccfileouts_) {
    if (t->connection) t->connection->disconnect(this);
    if (t->socket) t->socket->disconnect(this);
  }
}

QList<int> DccSends::ports() const {
  QList<int> used;
  for (const auto& t : dccfileouts_) used << t->port;
  return used;
}

QString DccSends::findfreeport() const {
  // Every listening port counts: the transfers' and the DCC chats'.
  return ::findfreeport(ports() + chats_.listeningports(), dccportfloor);
}

tfileout* DccSends::find(const tfileout* t) const { return findtransfer(dccfileouts_, t); }

tfileout* DccSends::byrow(quint64 key) const { return transferofrow(dccfileouts_, key); }

void DccSends::fire(const QString& event, const tfileout* t) {
  events_.fireevent(nullptr, event, {t->nick, t->filename});
}

void DccSends::setstatus(tfileout* t, TransferList::Status status) {
  outboundfilelist_.setstatus(t->listitem, status);
}

bool DccSends::dccsendfile(const QString& nick, const QString& filename, bool theme, const QString& folder) {
  if (nick.compare(server_.mynick(), Qt::CaseInsensitive) == 0) return false;
  const QString number = dottedtoipnumber(server_.localaddress());
  if (number.isEmpty()) {
    status_.addstatusline("Can't send " + filename + " to " + nick +
                          ": the server connection has no IPv4 address to offer.");
    return false;
  }
  // A transfer that ended and is still listed does not stand in the way.
  for (const auto& t : dccfileouts_)
    if (t->live() && t->filename.compare(filename, Qt::CaseInsensitive) == 0 &&
        t->nick.compare(nick, Qt::CaseInsensitive) == 0)
      return false;
  QString offername = filename;
  if (theme)
    offername = '"' + filename + "zzz\"";
  else
    offername.replace(' ', '_');
  QString dir = folder;
  dir.replace('\\', '/');
  if (!dir.endsWith('/')) dir += '/';

  QFile probe(dir + filename);
  // Only a regular file: a pipe or a device would hold up everything else.
  if (!QFileInfo(probe).isFile() || !probe.open(QIODevice::ReadOnly)) {
    status_.addstatusline("Can't send " + dir + filename + ": the file can't be opened.");
    return false;
  }
  const qint64 size = probe.size();
  probe.close();

  auto owned = std::make_unique<tfileout>();
  tfileout* t = owned.get();
  t->nick = nick;
  t->filename = filename;
  t->folder = dir;
  t->size = size;
  t->started = clock_.now();
  t->lastactivity = t->started;
  auto* socket = new tfileoutsocket(this);
  t->socket = socket;
  socket->fileout = t;
  t->listitem = outboundfilelist_.addrow(nick, dir + filename, size);
  socket->listitem = t->listitem;
  connect(socket, &QTcpServer::newConnection, this, [this, socket] { dccsendaccept(socket); });
  if (!listenfree(socket, t->port)) {
    setstatus(t, TransferList::Status::cantopensocket);
    socket->deleteLater();
    return false;
  }
  const QString port = QString::number(t->port);
  fire("Sending File to User", t);
  server_.sendtoserver("NOTICE " + nick + " :DCC Send " + offername + " (" + server_.localaddress() + ")");
  server_.sendtoserver(
      ctcp::request(nick, "DCC SEND " + offername + ' ' + number + ' ' + port + ' ' + QString::number(size)));
  dccfileouts_.push_back(std::move(owned));
  dccfileouttimer.setEnabled(true);
  t->status = tfileout::State::looking;
  status_.addstatusline("Sending " + filename + " to " + nick);
  return true;
}

bool DccSends::listenfree(QTcpServer* socket, int& port) {
  QList<int> refused;
  for (int i = 0; i < listentries; ++i) {
    port = ::findfreeport(ports() + chats_.listeningports() + refused, dccportfloor).toInt();
    if (port > 65535) return false;
    if (socket->listen(QHostAddress::AnyIPv4, quint16(port))) return true;
    refused << port;
  }
  return false;
}

bool DccSends::resume(const QString& nick, const QString& port, const QString& position) {
  for (const auto& t : dccfileouts_) {
    if (QString::number(t->port) != port || t->nick.compare(nick, Qt::CaseInsensitive) != 0) continue;
    // Only before the peer connects, and only to a place within the file.
    bool ok = false;
    const qint64 pos = position.toLongLong(&ok);
    if (t->status != tfileout::State::looking || !ok || pos < 0 || pos > t->size) return false;
    t->sent = pos;
    t->resumepos = pos;
    return true;
  }
  return false;
}

void DccSends::dccsendaccept(tfileoutsocket* listener) {
  QTcpSocket* connection = listener->nextPendingConnection();
  if (!connection) return;
  tfileout* t = find(listener->fileout);
  // One peer per listener: later connections are refused and nobody else can connect.
  listener->close();
  if (!t || t->connection) {
    connection->abort();
    connection->deleteLater();
    return;
  }
  t->connection = connection;
  t->socket = listener;
  t->acked = t->resumepos;
  t->started = clock_.now() - second;
  t->status = tfileout::State::connected;
  t->lastactivity = clock_.now();
  setstatus(t, TransferList::Status::connected);
  outboundfilelist_.zerofigures(t->listitem);

  t->stream = std::make_unique<QFile>(t->folder + t->filename);
  if (!t->stream->open(QIODevice::ReadOnly)) {
    failaccept(t, TransferList::Status::cantopenfile);
    return;
  }
  if (!t->stream->seek(t->resumepos)) {
    failaccept(t, TransferList::Status::cantsendfile);
    return;
  }
  connect(connection, &QTcpSocket::bytesWritten, this, [this, t] {
    if (find(t)) pump(t);
  });
  connect(connection, &QTcpSocket::readyRead, this, [this, t] {
    if (find(t)) dccsendread(t);
  });
  connect(connection, &QTcpSocket::disconnected, this, [this, t] {
    if (find(t)) dccsenddisconnect(t);
  });
  t->status = tfileout::State::sending;
  if (t->resumepos >= t->size) {
    // Nothing left to send (an empty file, or a resume at its end): handed over at once.
    dccsendwriteempty(t);
    return;
  }
  t->pumping = true;
  const bool sent = sendblocks(t, 1);
  t->pumping = false;
  if (!sent) {
    failaccept(t, TransferList::Status::cantsendfile);
    return;
  }
  setstatus(t, TransferList::Status::moving);
  pump(t);
}

void DccSends::failaccept(tfileout* t, TransferList::Status status) {
  setstatus(t, status);
  endtransfer(t);
}

bool DccSends::sendblocks(tfileout* t, int blocks) {
  // The file is read in blocks of 4096 bytes; the blocks of one turn go out in one write (the
  // peer sees one byte stream either way).
  t->buffer.resize(blocksize * blocks);
  qint64 filled = 0;
  for (int i = 0; i < blocks; ++i) {
    // Never more than was offered, also when the file grew since.
    const qint64 want = std::min(blocksize, t->size - t->stream->pos());
    const qint64 got = want > 0 ? t->stream->read(t->buffer.data() + filled, want) : 0;
    if (got < 0) return false;
    t->bufcount = got;
    filled += got;
    if (got < blocksize) break;
  }
  if (filled == 0) return true;
  return t->connection->write(t->buffer.constData(), filled) == filled;
}

void DccSends::kill(tfileout* t) {
  t->status = tfileout::State::killed;
  // The row shows what really arrived: what the peer acknowledged, or what left the file.
  t->sent = t->acks ? std::min(t->acked, t->size) : (t->stream ? t->stream->pos() : t->sent);
  showprogress(t);
}

void DccSends::pump(tfileout* t) {
  // The connection's bytesWritten also comes from inside flush(): one loop at a time.
  if (t->pumping) return;
  t->pumping = true;
  const int perwrite = std::max(1, blocksperwrite);
  int blocks = 0;
  while (t->status == tfileout::State::sending && t->connection && t->connection->bytesToWrite() == 0) {
    dccsendwriteempty(t);
    if (t->status != tfileout::State::sending) break;
    // At least one write a turn, and never more blocks than a turn allows.
    if (blocks >= blocksperturn) {
      queuepump(t);
      break;
    }
    const int now = std::min(perwrite, std::max(1, blocksperturn - blocks));
    blocks += now;
    if (!sendblocks(t, now)) {
      // Reported as the peer's close: the connection is gone or the file can no longer be read.
      kill(t);
      break;
    }
  }
  t->pumping = false;
}

void DccSends::queuepump(tfileout* t) {
  if (t->pumpqueued) return;
  t->pumpqueued = true;
  QTimer::singleShot(0, this, [this, t] {
    if (!find(t)) return;
    t->pumpqueued = false;
    pump(t);
  });
}

void DccSends::showprogress(tfileout* t) {
  const double rate = transferrate(t->sent, clock_.now(), t->started);
  outboundfilelist_.setfigures(t->listitem, t->sent, rate);
  // The file server's best rate takes the shown rate when it is higher.
  if (fileserver_) fileserver_->bestrate(rate);
  t->shown.start();
}

void DccSends::dccsendwriteempty(tfileout* t) {
  t->sent = t->stream->pos();
  const bool whole = t->bufcount < blocksize || t->sent >= t->size;
  // The clock is read with the row's figures: often enough for the time-outs, not once a block.
  if (whole || !t->shown.isValid() || t->shown.elapsed() >= rowintervalms) {
    t->lastactivity = clock_.now();
    showprogress(t);
  }
  if (whole) {
    uncork(t->connection);
    t->status = tfileout::State::done;
    setstatus(t, TransferList::Status::shuttingdown);
    closeifacked(t);
  }
}

void DccSends::closeifacked(tfileout* t) {
  // Every byte confirmed: the connection closes now, not when the timer ends the transfer.
  if (t->status == tfileout::State::done && t->acks && t->allacked() && t->connection &&
      t->connection->state() == QAbstractSocket::ConnectedState)
    t->connection->disconnectFromHost();
}

void DccSends::dccsendread(tfileout* t) {
  t->ackbytes += t->connection->readAll();
  qsizetype at = 0;
  for (; t->ackbytes.size() - at >= 4; at += 4) {
    // The four bytes are the position modulo 2^32; a step back is ignored.
    const quint32 step = qFromBigEndian<quint32>(t->ackbytes.constData() + at) - quint32(t->acked);
    if (step < 0x80000000u) t->acked += step;
    t->acks = true;
  }
  t->ackbytes.remove(0, at);
  // A peer still acknowledging the last blocks is still there.
  if (at > 0 && t->status == tfileout::State::done) {
    t->lastactivity = clock_.now();
    closeifacked(t);
  }
}

void DccSends::dccsenddisconnect(tfileout* t) {
  t->lastactivity = clock_.now();
  if (t->connection && t->connection->isOpen()) dccsendread(t);
  // The outcome follows what the peer acknowledged: everything handed over and, from a peer that
  // acknowledges, every byte confirmed.
  const bool handedover =
      t->status == tfileout::State::done ||
      (t->status == tfileout::State::sending && t->stream && t->stream->pos() >= t->size && t->acks);
  if (handedover && t->allacked()) {
    if (t->status != tfileout::State::done) {
      t->sent = t->size;
      showprogress(t);
      t->status = tfileout::State::done;
      setstatus(t, TransferList::Status::shuttingdown);
    }
    return;
  }
  kill(t);
}

void DccSends::endtransfer(tfileout* t) {
  if (t->stream) t->stream->close();
  if (t->connection) {
    t->connection->disconnect(this);
    t->connection->abort();
    t->connection->deleteLater();
  }
  if (t->socket) {
    t->socket->disconnect(this);
    t->socket->close();
    t->socket->deleteLater();
  }
  erasetransfer(dccfileouts_, t);
}

void DccSends::dccfileouttimerTimer() {
  if (dccfileouts_.empty()) {
    dccfileouttimer.setEnabled(false);
    return;
  }
  using S = TransferList::Status;
  for (size_t i = 0; i < dccfileouts_.size();) {
    tfileout* t = dccfileouts_[i].get();
    const double elapsed = elapsedseconds(clock_.now(), t->lastactivity);
    bool ended = false;
    switch (t->status) {
      case tfileout::State::looking:
        if (elapsed > 240) {
          fire("Error Sending File", t);
          outboundfilelist_.finishrow(t->listitem, S::timeout);
          status_.addstatusline("File Send Aborted: Can't find " + t->nick);
          ended = true;
        } else {
          outboundfilelist_.setstatus(t->listitem, S::looking, int(240 - qint64(elapsed)));
        }
        break;
      case tfileout::State::done:
        if (!t->allacked() && t->connection && t->connection->state() == QAbstractSocket::ConnectedState) {
          // The peer is still taking in the last blocks; it is given up only when it falls silent.
          if (elapsed > 240) {
            fire("Error Sending File", t);
            outboundfilelist_.finishrow(t->listitem, S::timeoutgone);
            ended = true;
          }
        } else if (elapsed > 10) {
          fire("File Sent", t);
          fire("Outbound DCC File Transfer Finish", t);
          outboundfilelist_.finishrow(t->listitem, S::done);
          status_.addstatusline("File Successfully Sent to " + t->nick + "(" + t->filename + ")");
          ended = true;
        }
        break;
      case tfileout::State::sending:
        if (elapsed > 240) {
          fire("Error Sending File", t);
          outboundfilelist_.finishrow(t->listitem, S::timeoutgone);
          ended = true;
        }
        break;
      case tfileout::State::killed:
        if (elapsed > 10) {
          fire("Error Sending File", t);
          outboundfilelist_.finishrow(t->listitem, S::terminated);
          status_.addstatusline("File Send Terminated by " + t->nick);
          ended = true;
        }
        break;
      case tfileout::State::settingup:
      case tfileout::State::connected:
        break;
    }
    if (ended) {
      endtransfer(t);
      i = 0;
    } else {
      ++i;
    }
  }
}

void DccSends::ToolButton28Click() {
  outboundfilelist_.removeselected([this](quint64 key) {
    if (tfileout* t = byrow(key)) endtransfer(t);
  });
}

void DccSends::ToolButton11Click() { outboundfilelist_.removedead(); }

void DccSends::freeallsends() {
  while (!dccfileouts_.empty()) {
    tfileout* t = dccfileouts_.front().get();
    // The row says how the transfer ended, so that "Remove All Dead File Transfers" clears it.
    outboundfilelist_.finishrow(
        t->listitem, endstatus(t->status == tfileout::State::done, t->status == tfileout::State::killed));
    endtransfer(t);
  }
}
