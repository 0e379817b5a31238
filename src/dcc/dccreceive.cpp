/*
 * Carries an incoming file from the accepted offer to its final list row. dccreceivefile checks
 * the offer, adds the row and dials the sender; from there the socket's signals lead through
 * connect, data and disconnect, with bytes kept only once openstream has opened the file. These
 * handlers record the state and the last activity, and the timer reads both to report and free
 * transfers that finished, broke off or fell silent. Transfers are owned by dccfileins_ while the
 * signal handlers hold bare pointers, so each handler looks its pointer up in that list before
 * using it.
 */
#include "dcc/dccreceive.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include "base/settings.h"
#include "base/statuslist.h"
#include "dcc/fileserver.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "scripts/events.h"

namespace {
// The most bytes taken in one read, and so per acknowledgement: 40000 waiting bytes are read as
// 16000, 16000 and 8000 and give three acknowledgements.
constexpr qint64 arrivalsize = 16000;
// Clock times count in days, so a second is a fraction of one.
constexpr double second = 1.0 / secondsPerDay;
}  // namespace

QString statusword(tfilein::State state) {
  switch (state) {
    case tfilein::State::settingup:
      return QStringLiteral("looking...");
    case tfilein::State::looking:
      return QStringLiteral("looking");
    case tfilein::State::connected:
      return QStringLiteral("connected");
    case tfilein::State::receiving:
      return QStringLiteral("receiving");
    case tfilein::State::done:
      return QStringLiteral("done");
    case tfilein::State::killed:
      return QStringLiteral("killed by sender");
  }
  return {};
}

QString receivedname(const QString& name) {
  qsizetype cut = -1;
  // The last separator of any kind wins: in "C:\pics/a.jpg" they stand at 1, 2 and 7, which leaves
  // "a.jpg". With no separator cut stays -1 and the whole name is kept.
  for (QChar c : {QChar('\\'), QChar('/'), QChar(':')}) cut = std::max(cut, name.lastIndexOf(c));
  const QString last = name.mid(cut + 1);
  if (last.isEmpty() || last == "." || last == "..") return {};
  return last;
}

QByteArray dccack(qint64 position) {
  QByteArray bytes(4, '\0');
  // Position 16000 gives the bytes 00 00 3E 80. Past 4 GB the count wraps: 4294967301 gives 00 00
  // 00 05.
  qToBigEndian<quint32>(quint32(quint64(position) & 0xffffffffu), bytes.data());
  return bytes;
}

QString freefilename(const QString& folder, const QString& name) {
  if (!QFileInfo::exists(folder + name)) return name;
  const qsizetype dot = name.lastIndexOf('.');
  // Only a dot after the first character starts an extension: "a.tar.gz" becomes "a.tar(1).gz",
  // while ".profile" becomes ".profile(1)".
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString ext = dot > 0 ? name.mid(dot) : QString();
  for (int n = 1;; ++n) {
    const QString candidate = base + '(' + QString::number(n) + ')' + ext;
    if (!QFileInfo::exists(folder + candidate)) return candidate;
  }
}

DccReceives::DccReceives(Clock& clock, StatusList& status, ServerLink& server, Events& events,
                         const Settings& settings, QString programfolder)
    : clock_(clock),
      status_(status),
      server_(server),
      events_(events),
      settings_(settings),
      programfolder_(std::move(programfolder)),
      inboundfilelist_({"From", "FileName", "Completed", "Size", "Received", "K/sec.", "Status"},
                       TransferList::Direction::receiving, this) {
  dccfileintimer.setParent(this);
  dccfileintimer.setHandler([this] { dccfileintimerTimer(); });
  filesavefolder = receivedfiles();
  connect(&server_, &ServerLink::connectionended, this, &DccReceives::freeallreceives);
  connect(&server_, &ServerLink::lagsweep, this, &DccReceives::sweepresumes);
}

DccReceives::~DccReceives() {
  // The sockets are children of this object and outlive its members, so their signals are cut
  // before the transfers they refer to are freed.
  for (auto& t : dccfileins_)
    if (t->socket) t->socket->disconnect(this);
}

QString DccReceives::receivedfiles() const { return programfolder_ + "Received Files/"; }

tfilein* DccReceives::find(const tfilein* t) const { return findtransfer(dccfileins_, t); }

tfilein* DccReceives::byrow(quint64 key) const { return transferofrow(dccfileins_, key); }

void DccReceives::fire(const QString& event, const tfilein* t) {
  events_.fireevent(nullptr, event, {t->nick, t->filename});
}

void DccReceives::setstatus(tfilein* t, TransferList::Status status) {
  inboundfilelist_.setstatus(t->listitem, status);
}

QString DccReceives::savefolder(const QString& folder) const {
  QString dir = settings_.fileserver.CheckBox16 && settings_.fileserver.RadioButton1
                    ? settings_.fileserver.Edit28.trimmed()
                    : folder;
  // Separators are unified before the end is tested, so "in\" becomes "in/" and does not get a
  // second slash.
  dir.replace('\\', '/');
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}

QString DccReceives::filterfolder(const QString& extension) const {
  for (const QString& raw : settings_.receiving.filterlist) {
    const QString line = raw.trimmed();
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0) continue;
    // The character before the extension is skipped: in "*.wav /home/me/My Sounds" the first blank
    // is at 5, the pattern is ".wav" and the rest, blanks included, is the folder.
    const QString pattern = line.mid(1, blank - 1).trimmed();
    if (pattern.compare(extension.trimmed(), Qt::CaseInsensitive) != 0) continue;
    const QString folder = line.mid(blank + 1);
    // The first matching line decides even when its folder is missing; a later line for the same
    // extension is not tried.
    return QFileInfo(folder).isDir() ? folder : QStringLiteral("nofilter");
  }
  return QStringLiteral("nofilter");
}

DccReceives::Start DccReceives::dccreceivefile(const QString& nick, const QString& filename,
                                               const QString& folder, qint64 size, const QString& address,
                                               const QString& port, qint64 resumepos) {
  if (nick.compare(server_.mynick(), Qt::CaseInsensitive) == 0) return Start::ownnick;
  const QString name = receivedname(filename);
  if (name.isEmpty()) return Start::noname;
  // A transfer that ended and is still listed does not stand in the way (a resume after a break).
  for (const auto& t : dccfileins_)
    if (t->live() && t->filename.compare(name, Qt::CaseInsensitive) == 0 &&
        t->nick.compare(nick, Qt::CaseInsensitive) == 0)
      return Start::running;
  const QString dir = savefolder(folder);

  auto owned = std::make_unique<tfilein>();
  tfilein* t = owned.get();
  t->nick = nick;
  t->filename = name;
  t->folder = dir;
  // A negative size counts as 0, and such a transfer finishes as soon as it connects.
  t->size = std::max<qint64>(size, 0);
  t->started = clock_.now();
  t->lastactivity = t->started;
  t->resumepos = resumepos;
  auto* socket = new tfileinsocket(this);
  socket->setReadBufferSize(0);
  t->socket = socket;
  socket->filein = t;
  t->listitem = inboundfilelist_.addrow(nick, dir + name, t->size);
  socket->listitem = t->listitem;

  bool ok = false;
  const uint portnumber = port.toUInt(&ok);
  QHostAddress host;
  // The address must be a literal one; no host name is looked up. On failure the transfer never
  // enters dccfileins_ and is freed on return, so only the row with its error remains.
  if (!ok || portnumber == 0 || portnumber > 65535 || !host.setAddress(address)) {
    setstatus(t, TransferList::Status::cantopensocket);
    socket->deleteLater();
    return Start::started;
  }
  connect(socket, &QTcpSocket::connected, this, [this, t] {
    if (find(t)) dccreceiveconnect(t);
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, t] {
    if (find(t)) dccreceivedata(t);
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, t] {
    if (find(t)) dccreceivedisconnect(t);
  });
  fire("Receiving File from User", t);
  // Listed before the connection starts, because the socket handlers ignore a transfer they can't
  // find in the list. The timer is enabled each time since it switches itself off when the list is
  // empty.
  dccfileins_.push_back(std::move(owned));
  dccfileintimer.setEnabled(true);
  t->status = tfilein::State::looking;
  status_.addstatusline(nick + " is Sending you " + name + ".");
  socket->connectToHost(host, quint16(portnumber));
  return Start::started;
}

bool DccReceives::openstream(tfilein* t) {
  if (t->resumepos == 0) {
    // An existing file is never replaced: the new one gets a free name beside it.
    const QString name = freefilename(t->folder, t->filename);
    if (name != t->filename) {
      t->filename = name;
      inboundfilelist_.setpath(t->listitem, t->folder + name);
    }
    t->stream = std::make_unique<QFile>(t->folder + t->filename);
    // NewOnly makes the open fail if a file of that name appeared after freefilename looked, so it
    // is not overwritten. Unbuffered lets a failed disk write show at the write itself.
    return t->stream->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
  }
  // A resume goes on only where the file still ends at the agreed place.
  t->stream = std::make_unique<QFile>(t->folder + t->filename);
  // ReadWrite keeps the existing content, which WriteOnly alone would truncate, and ExistingOnly
  // keeps a missing file from being created empty.
  if (!t->stream->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) return false;
  return t->stream->size() == t->resumepos && t->stream->seek(t->resumepos);
}

void DccReceives::dccreceiveconnect(tfilein* t) {
  // The rate counts from the connection, not from the wait before it. The start lies one second
  // back so that figures shown at once don't divide by a time near zero.
  t->started = clock_.now() - second;
  t->status = tfilein::State::connected;
  t->lastactivity = clock_.now();
  setstatus(t, TransferList::Status::connected);
  inboundfilelist_.zerofigures(t->listitem);
  if (!openstream(t)) {
    setstatus(t, TransferList::Status::cantcreatefile);
    endtransfer(t);
    return;
  }
  // Counts from the start of the file, so the comparison with size and the acknowledgements hold
  // for a resume too.
  t->received = t->resumepos;
  setstatus(t, TransferList::Status::moving);
  t->status = tfilein::State::receiving;
  events_.fireevent(nullptr, "Inbound DCC File Transfer Request");
  if (t->received >= t->size) {
    // Nothing to wait for (an empty file, or a resume at its end).
    finish(t);
    return;
  }
  // Bytes may have arrived before the state was receiving, and readyRead is not repeated for data
  // already buffered.
  if (t->socket->bytesAvailable() > 0) dccreceivedata(t);
}

void DccReceives::sendack(tfilein* t) { t->socket->write(dccack(t->received)); }

void DccReceives::showprogress(tfilein* t) {
  inboundfilelist_.setfigures(t->listitem, t->received, transferrate(t->received, clock_.now(), t->started));
  t->shown.start();
}

void DccReceives::dccreceivedata(tfilein* t) {
  tfileinsocket* socket = t->socket;
  // Bytes outside the receiving state, such as those after the end of the file, are read and
  // dropped so that they don't pile up in the socket.
  if (t->status != tfilein::State::receiving || !t->stream) {
    socket->readAll();
    return;
  }
  t->buffer.resize(arrivalsize);
  // Every arrival is acknowledged; the acknowledgements of one read event go out together.
  QByteArray acks;
  while (socket->bytesAvailable() > 0 && t->received < t->size) {
    // Never more than was offered: a sender that sends more cannot fill the disk.
    const qint64 want = std::min({arrivalsize, socket->bytesAvailable(), t->size - t->received});
    const qint64 got = socket->read(t->buffer.data(), want);
    if (got <= 0) break;
    t->bufcount = got;
    if (t->stream->write(t->buffer.constData(), got) != got) {
      // The disk refused the data: what is written stays and can be resumed later.
      setstatus(t, TransferList::Status::cantcreatefile);
      // Frees t, so nothing after it may touch the transfer.
      endtransfer(t);
      return;
    }
    t->received += got;
    acks += dccack(t->received);
  }
  if (acks.isEmpty()) {
    if (t->received >= t->size) socket->readAll();
    return;
  }
  // Written before finish is called, since that closes the connection and only data already handed
  // to the socket still goes out.
  socket->write(acks);
  // The clock is read with the row's figures: often enough for the time-outs, not once an arrival.
  const bool whole = t->received >= t->size;
  if (whole || !t->shown.isValid() || t->shown.elapsed() >= rowintervalms) {
    t->lastactivity = clock_.now();
    if (whole) {
      finish(t);
      return;
    }
    showprogress(t);
  }
}

void DccReceives::finish(tfilein* t) {
  showprogress(t);
  // Set before disconnectFromHost, which can emit disconnected at once; dccreceivedisconnect tells
  // a finished file from a broken one by this flag.
  t->socket->complete = true;
  t->status = tfilein::State::done;
  setstatus(t, TransferList::Status::shuttingdown);
  t->stream->flush();
  // The final acknowledgement goes out, then the connection closes.
  if (t->size == 0) sendack(t);
  t->socket->disconnectFromHost();
}

void DccReceives::dccreceivedisconnect(tfilein* t) {
  t->lastactivity = clock_.now();
  // The last bytes may still sit in the socket and can complete the file, so they are taken in
  // before the outcome is judged. A failed disk write in there frees t, hence the lookup that
  // follows.
  if (t->status == tfilein::State::receiving) dccreceivedata(t);
  if (!find(t)) return;
  if (t->socket && t->socket->complete)
    t->status = tfilein::State::done;
  else
    kill(t);
  if (t->socket) t->socket->close();
}

void DccReceives::kill(tfilein* t) {
  // Only marks the transfer; the timer reports it and frees it later. The part on disk stays for a
  // resume.
  t->status = tfilein::State::killed;
  if (t->stream) t->stream->close();
  if (t->listitem) showprogress(t);
}

void DccReceives::endtransfer(tfilein* t) {
  if (t->stream) t->stream->close();
  if (t->socket) {
    // Signals are cut first because abort emits disconnected, which would lead back into this
    // transfer. deleteLater is needed as the call may come from one of the socket's own signals.
    // The row is left alone, so callers set its final status beforehand.
    t->socket->disconnect(this);
    t->socket->abort();
    t->socket->deleteLater();
  }
  erasetransfer(dccfileins_, t);
}

void DccReceives::dccfileintimerTimer() {
  if (dccfileins_.empty()) {
    dccfileintimer.setEnabled(false);
    return;
  }
  using S = TransferList::Status;
  for (size_t i = 0; i < dccfileins_.size();) {
    tfilein* t = dccfileins_[i].get();
    const double elapsed = elapsedseconds(clock_.now(), t->lastactivity);
    const QString path = t->folder + t->filename;
    bool ended = false;
    switch (t->status) {
      case tfilein::State::done:
        // With a tick every five seconds, a file finished 3 seconds before one tick is passed over
        // and reported at the next, at 8 seconds.
        if (elapsed > 5) {
          if (fileserver_) fileserver_->fsonupload(t->nick, t->size);
          fire("Inbound DCC File Transfer Finish", t);
          inboundfilelist_.finishrow(t->listitem, S::done);
          status_.addstatusline("Successfully Received " + path + " from " + t->nick + ".");
          ended = true;
        }
        break;
      case tfilein::State::killed:
        if (elapsed > 5) {
          fire("Error Receiving File", t);
          inboundfilelist_.finishrow(t->listitem, S::terminated);
          status_.addstatusline("File Receive Terminated (" + path + ") by " + t->nick + ".");
          ended = true;
        }
        break;
      case tfilein::State::receiving:
      case tfilein::State::connected:
      case tfilein::State::looking:
        if (elapsed > 240) {
          fire("Error Receiving File", t);
          inboundfilelist_.finishrow(t->listitem, S::timeout);
          status_.addstatusline("File Receive Aborted (" + path + ") Can't find " + t->nick + ".");
          ended = true;
        } else if (t->status == tfilein::State::looking) {
          // Shows the seconds left: after 12.7 seconds of silence the row gets 240 - 12 = 228.
          inboundfilelist_.setstatus(t->listitem, S::looking, int(240 - qint64(elapsed)));
        }
        break;
      // Not met here in practice: dccreceivefile moves a listed transfer on to looking before it
      // returns.
      case tfilein::State::settingup:
        break;
    }
    if (ended) {
      endtransfer(t);
      // Ending a transfer removes it from the vector and shifts the others, so the scan starts
      // over; the list gets shorter each time, which bounds the loop.
      i = 0;
    } else {
      ++i;
    }
  }
}

void DccReceives::ToolButton45Click() {
  inboundfilelist_.removeselected([this](quint64 key) {
    // A row outlives its transfer, so a selected row may have none left to end.
    if (tfilein* t = byrow(key)) endtransfer(t);
  });
}

void DccReceives::ToolButton47Click() { inboundfilelist_.removedead(); }

QString DccReceives::selectedfile() const {
  for (int row = 0; row < inboundfilelist_.count(); ++row)
    if (inboundfilelist_.isselected(row) && inboundfilelist_.rowat(row).status == TransferList::Status::done)
      return inboundfilelist_.rowat(row).path;
  return {};
}

void DccReceives::ToolButton80Click() {
  const QString path = selectedfile();
  if (!path.isEmpty()) emit openfile(path);
}

std::optional<tresumedat> DccReceives::takeresume(const QString& nick, const QString& port) {
  for (auto it = resumes.begin(); it != resumes.end(); ++it)
    if (it->port == port && it->nick.compare(nick, Qt::CaseInsensitive) == 0) {
      // Copied out first, since erase destroys the record. The port is compared as text and must
      // match the offer's digit for digit.
      tresumedat record = *it;
      resumes.erase(it);
      return record;
    }
  return std::nullopt;
}

void DccReceives::sweepresumes() {
  const double now = clock_.now();
  std::erase_if(resumes, [now](const tresumedat& r) { return (now - r.created) * secondsPerDay > 240; });
}

void DccReceives::freeallreceives() {
  while (!dccfileins_.empty()) {
    // endtransfer erases the front entry, so each round meets the next one. The row is finished
    // first because its key goes with the transfer.
    tfilein* t = dccfileins_.front().get();
    // The row says how the transfer ended, so that "Remove All Dead File Transfers" clears it.
    inboundfilelist_.finishrow(
        t->listitem, endstatus(t->status == tfilein::State::done, t->status == tfilein::State::killed));
    endtransfer(t);
  }
  resumes.clear();
}
