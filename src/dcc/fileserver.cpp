/*
 * Runs a file server inside DCC chat windows. slotcheck grants or refuses a slot, chatstart opens
 * a session under the window's id, and fsprocesscommand turns the peer's lines into folder moves,
 * listings and offers through DccSends. Sessions that quit, stop reading or stay idle are put in
 * fsterminatequeue; a later fsheartbeat closes their windows, and windowclosing drops the session
 * and its slot. An offer may let other events end the session, so get looks up window and session
 * again by id afterwards. The statistics feed the labels and the placeholders, and with the ratio
 * on the credit list in Memo1 decides what may be fetched.
 */
#include "dcc/fileserver.h"

#include <algorithm>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "base/textcodes.h"
#include "dcc/dccchat.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "dcc/fileservercredit.h"
#include "dcc/fileserverlistings.h"
#include "dcc/fileserverpaths.h"
#include "irc/serverlink.h"
#include "platform/appdir.h"
#include "platform/clock.h"

namespace fs = fileserverpaths;

namespace {

const QString kicktext = QStringLiteral("Idle Time Exceeded.  Goodbye.");

// A name as a reply shows it: the control characters a peer may have typed are left out.
QString shownname(const QString& name) {
  QString out;
  for (QChar c : name)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7f) out += c;
  return out;
}

}  // namespace

// Four other objects are given a pointer to this one here, and the destructor has to take back
// each of them; an attachment added here needs its counterpart there.
FileServer::FileServer(Context context) : c_(context) {
  fsheart.setParent(this);
  fileservetimer.setParent(this);
  fsheart.setHandler([this] { fsheartbeat(); });
  fileservetimer.setHandler([this] { fstimedmessage(); });
  c_.windows.attachclosing(this);
  c_.chats.attachfileserver(this);
  c_.sends.attachfileserver(this);
  c_.receives.attachfileserver(this);
  connect(&c_.server, &ServerLink::registrationcomplete, this, &FileServer::registrationcomplete);
  connect(&c_.server, &ServerLink::connectionended, this, &FileServer::serverdisconnected);
}

FileServer::~FileServer() {
  c_.windows.attachclosing(nullptr);
  c_.chats.attachfileserver(nullptr);
  c_.sends.attachfileserver(nullptr);
  c_.receives.attachfileserver(nullptr);
}

bool FileServer::ratioon() const { return c_.settings.fileserver.CheckBox16; }

bool FileServer::running() const { return c_.server.loggedin(); }

// --- switch and timers ---

void FileServer::fsstart() {
  // Switching on before login does nothing here; registrationcomplete calls again after login when
  // RadioButton1 is set.
  if (!running()) return;
  fileservetimer.setEnabled(true);
  fsheart.setEnabled(true);
  c_.status.addstatusline("FileServer is On.");
  stats_.fstimedmsgcount = 0;
}

void FileServer::fsstop() {
  fileservetimer.setEnabled(false);
  fsheart.setEnabled(false);
  c_.status.addstatusline("FileServer is Offline");
}

void FileServer::CheckBox12Click() {
  // The two timers go together, and run only while the server is on and logged in.
  const bool on = c_.settings.fileserver.CheckBox12 && c_.settings.fileserver.RadioButton1 && running();
  fileservetimer.setEnabled(on);
  fsheart.setEnabled(on);
  stats_.fstimedmsgcount = 0;
}

void FileServer::registrationcomplete() {
  if (c_.settings.fileserver.RadioButton1) fsstart();
}

// The sessions are not ended here, so their slot count is carried over the reset of the
// statistics; windowclosing will still subtract them one by one.
void FileServer::serverdisconnected() {
  fileservetimer.setEnabled(false);
  fsheart.setEnabled(false);
  fsterminatequeue.clear();
  const int used = stats_.fsslotsused;
  stats_ = Statistics{};
  stats_.fsslotsused = used;
  if (c_.settings.fileserver.RadioButton1) {
    // Cleared before the signal, so listeners see the switch already off, and a later login does
    // not start the server by itself.
    c_.settings.fileserver.RadioButton1 = false;
    emit switchchanged();
    RadioButton2Click();
  }
}

// --- sessions ---

FileServer::Fsession* FileServer::find(const Tpickeritem& window) {
  // The pointer is good only until the entry is erased, which windowclosing does; after anything
  // that may close the window, look it up again.
  auto it = sessions_.find(window.id);
  return it == sessions_.end() ? nullptr : &it->second;
}

const FileServer::Fsession* FileServer::session(const Tpickeritem& window) const {
  auto it = sessions_.find(window.id);
  return it == sessions_.end() ? nullptr : &it->second;
}

bool FileServer::isfileserverchat(const Tpickeritem& window) const { return session(window) != nullptr; }

// The path as the peer sees it, built on the root from the settings: fsroot "/pub/" with the parts
// "a" and "b" gives "/pub/a/b/". Files are reached through realroot instead.
QString FileServer::fsfolder(const Fsession& s) const {
  QString path = s.fsroot;
  for (const QString& part : s.folder) path += part + '/';
  return path;
}

void FileServer::windowclosing(const Tpickeritem& window) {
  // A window without a session erases nothing and leaves the slot count alone, so ordinary chats
  // may pass through here.
  if (sessions_.erase(window.id) == 0) return;
  // A closed chat gives back its slot once, however it was closed.
  stats_.fsslotsused = std::max(0, stats_.fsslotsused - 1);
}

void FileServer::activity(const Tpickeritem& window) {
  if (Fsession* s = find(window)) s->lastactivity = c_.clock.now();
}

// Closing waits for fsheartbeat because callers still hold references to the window and its
// session. A window already queued is not added twice, so its end is reported once.
void FileServer::queueclose(const Tpickeritem& window, const QString& nick) {
  for (const Queued& q : fsterminatequeue)
    if (q.window == window.id) return;
  fsterminatequeue.push_back({window.id, nick});
}

void FileServer::chatended(const Tpickeritem& window) {
  if (const Fsession* s = session(window)) queueclose(window, s->nick);
}

bool FileServer::admit(Fsession& s) {
  const double now = c_.clock.now();
  s.tokens = std::min<double>(commandburst, s.tokens + (now - s.refilled) * secondsPerDay * commandspersecond);
  s.refilled = now;
  if (s.tokens < 1) return false;
  s.tokens -= 1;
  return true;
}

void FileServer::reply(Tpickeritem& window, const QStringList& lines) {
  Fsession* s = find(window);
  if (!s || s->cut || lines.isEmpty()) return;
  QString text;
  for (const QString& line : lines) text += line + '\n';
  // A peer that stops reading is not given more and more to hold: past the cap its chat ends.
  if (c_.chats.unsent(window) + text.size() > maxunsent) {
    // Nothing of this reply is written. The mark takes effect at once, while the window stays open
    // until the heartbeat: further commands and replies are ignored in between.
    s->cut = true;
    queueclose(window, s->nick);
    return;
  }
  c_.chats.write(window, text);
  const QString me = "<" + c_.server.mynick() + "> ";
  for (const QString& line : lines) c_.chatwindows.addline(window, me + line, 2);
}

void FileServer::reply(Tpickeritem& window, const QString& text) { reply(window, QStringList{text}); }

// --- the slot check and the chat's start ---

void FileServer::fscountslots() {
  // Offers still waiting for their peer hold a slot too, so a stream of triggers cannot open
  // listeners without end.
  int used = int(sessions_.size());
  // Other pending chats are passed over: the cast gives null for a different kind of socket, and
  // fileserver must be set on the listener. Counting afresh replaces whatever the running
  // increments had reached.
  for (const DccChats::Pending& p : c_.chats.dccchats())
    if (auto* l = qobject_cast<tdccchatinsocket*>(p.socket); l && l->fileserver) ++used;
  stats_.fsslotsused = used;
}

bool FileServer::slotcheck(const QString& nick) {
  const Settings::FileServer& f = c_.settings.fileserver;
  fscountslots();
  // UpDown2 is the number of slots: with 2 of 2 used the test 2 <= 2 refuses, and 0 refuses
  // everybody. The refusal is counted after the notice, so a notice showing the failed connects
  // does not include this one.
  if (f.UpDown2 <= stats_.fsslotsused) {
    if (!f.Edit26.trimmed().isEmpty()) fssendnoticefile(nick, f.Edit26.trimmed());
    ++stats_.fsfailedconnects;
    return false;
  }
  // Counted before the notice is expanded, so the slot figures in its text already include this
  // peer.
  ++stats_.fsslotsused;
  if (!f.Edit20.trimmed().isEmpty()) fssendnoticefile(nick, f.Edit20.trimmed());
  return true;
}

void FileServer::chatstart(Tpickeritem& window) {
  const Settings::FileServer& f = c_.settings.fileserver;
  Fsession s;
  s.nick = window.nick;
  s.lastactivity = c_.clock.now();
  s.fsroot = f.Edit22.trimmed();
  if (!s.fsroot.endsWith('/')) s.fsroot += '/';
  s.realroot = fs::realroot(f.Edit22.trimmed());
  // The bucket starts full, so the first commands of a new chat pass without waiting.
  s.tokens = commandburst;
  s.refilled = s.lastactivity;
  const quint64 id = window.id;
  // Stored before the greeting, since greet and the listing write nothing to a window that has no
  // session.
  sessions_[id] = s;
  // Comes before the greeting and the first listing because both read the peer's credit from this
  // list.
  fileservercredit::fsaddcredituser(c_.settings.fileserver.Memo1, window.nick, f.Edit30);
  emit creditschanged();
  greet(window, window.nick);
  // The greeting's lines may have let other events run: the window is looked up again.
  if (Tpickeritem* w = c_.windows.findbyid(id); w && find(*w)) fslistlong(*w, {});
}

void FileServer::greet(Tpickeritem& window, const QString& nick) {
  const QString name = c_.settings.fileserver.Edit27.trimmed();
  const Fsmessagefile file = readmessagefile(c_.dir.appfile("fileserver\\" + name));
  if (!file.opened) {
    c_.status.addstatusline("Can't Open " + name);
    return;
  }
  QStringList lines;
  // Empty lines stay as blank lines in the greeting and skip the expansion.
  for (const QString& line : greetinglines(file.lines))
    lines << (line.isEmpty() ? line : fsexpandplaceholders(nick, convertedtextcodes(line)));
  // Sent without reply so that an empty line appears in the window as the bare name, with no space
  // after it. A file that failed midway still has its lines sent first, and the error is reported
  // after them.
  if (Fsession* s = find(window); s && !s->cut && !lines.isEmpty()) {
    QString text;
    for (const QString& line : lines) text += line + '\n';
    c_.chats.write(window, text);
    const QString me = "<" + c_.server.mynick() + ">";
    for (const QString& line : lines) c_.chatwindows.addline(window, line.isEmpty() ? me : me + ' ' + line, 2);
  }
  if (file.readerror) c_.status.addstatusline("Can't Read from " + name);
}

// --- commands ---

void FileServer::fsprocesscommand(const QString& line, Tpickeritem& window) {
  Fsession* s = find(window);
  // admit stands last so that a token is spent only for a session that can still answer. A command
  // over the rate is dropped without a reply.
  if (!s || s->cut || !admit(*s)) return;
  // The lower-case copy is for recognising the command; names are cut from the line as typed and
  // keep their case. No space is needed after get: "getabc" asks for "abc".
  const QString lower = line.toLower();
  if (lower == "quit") {
    s->lastactivity = c_.clock.now();
    queueclose(window, s->nick);
  } else if (lower == "dir") {
    fslistlong(window, s->folder);
  } else if (lower == "ls") {
    fslistwide(window, s->folder);
  } else if (lower.startsWith("cd ") && lower.mid(3, 5) != "..") {
    // "cd .." alone is left to the next branch, since its text from position 3 is exactly "..".
    // "cd ../x" comes here, and resolve decides about the whole name "../x".
    cd(window, *s, line.mid(3).trimmed());
  } else if (lower.startsWith("cd..") || lower.startsWith("cd ..")) {
    // Whatever follows the dots in "cd..abc" is ignored; the session moves up one folder.
    cdup(window, *s);
  } else if (lower.startsWith("get")) {
    get(window, line.mid(3).trimmed());
  }
}

void FileServer::cd(Tpickeritem& window, Fsession& s, const QString& name) {
  const auto r = fs::resolve(s.realroot, s.folder, name, fs::Want::folder);
  if (!r) {
    reply(window, "Can't find " + shownname(name).toLower());
    return;
  }
  // The session's folder changes only after a successful resolve, and takes the parts that resolve
  // returned, not the text the peer typed.
  s.folder = r->parts;
  reply(window, fsfolder(s));
}

void FileServer::cdup(Tpickeritem& window, Fsession& s) {
  // At the root there is no part left to remove, so the session stays there and the reply shows
  // the root again.
  if (!s.folder.isEmpty()) s.folder.removeLast();
  reply(window, fsfolder(s));
}

// The size cell of the first row in the Sending list whose path matches, ignoring case; empty when
// the file is not in the list.
QString FileServer::sendingsize(const QString& path) const {
  const TransferList& rows = c_.sends.outboundfilelist();
  for (int i = 0; i < rows.count(); ++i)
    if (rows.cellat(i, TransferList::filename).compare(path, Qt::CaseInsensitive) == 0)
      return rows.cellat(i, TransferList::size);
  return {};
}

void FileServer::get(Tpickeritem& window, const QString& name) {
  // Used without a check: fsprocesscommand found this session just before calling. Another caller
  // would have to make sure of that first.
  Fsession* s = find(window);
  const auto r = fs::resolve(s->realroot, s->folder, name, fs::Want::file);
  // The real folder goes to the send as it is; one whose spelling the send would read as another
  // path (a backslash in a link's target) is not offered.
  const qsizetype slash = r ? r->real.lastIndexOf('/') : -1;
  if (!r || slash < 0 || r->real.left(slash).contains('\\')) {
    reply(window, shownname(name).toLower() + " doesn't exist.");
    return;
  }
  // "/srv/pub/a.zip" splits into the file "a.zip" and the folder "/srv/pub/", the slash staying
  // with the folder.
  const QString file = r->real.mid(slash + 1);
  const QString folder = r->real.left(slash + 1);
  // Copies, because the offer below may run the event loop and end the session: s and window are
  // not used again after a successful offer.
  const QString nick = s->nick;
  const qint64 size = r->size;
  const quint64 id = window.id;
  const Settings::FileServer& f = c_.settings.fileserver;
  if (!ratioon()) {
    // With a limit of 3 the fourth get is refused. Offers that did not go out are not counted, as
    // fsgets rises only after dccsendfile succeeds.
    if (s->fsgets >= f.UpDown3) {
      reply(window, "File Limit Exceeded.");
      return;
    }
    if (!c_.sends.dccsendfile(nick, file, false, folder)) return;
    // The full size is counted when the offer goes out, whether or not the peer then fetches the
    // file.
    stats_.fsbytessent = fileservercredit::saturatedadd(stats_.fsbytessent, size);
    ++stats_.fstotalgets;
    Tpickeritem* w = c_.windows.findbyid(id);
    Fsession* after = w ? find(*w) : nullptr;
    if (!after) return;
    ++after->fsgets;
    reply(*w, "Sending " + file);
    return;
  }
  // A nick without a readable credit gets no answer at all. A file exactly as large as the credit
  // still passes the next test.
  const std::optional<qint64> credit = fileservercredit::fsgetcredit(f.Memo1, nick);
  if (!credit) return;
  if (size > *credit) {
    reply(window, "You don't have enough Credit(" + QString::number(*credit) + " bytes)");
    return;
  }
  // With the ratio on, only an entry of the current folder itself is sent.
  if (r->parts.size() != s->folder.size() + 1 || r->parts.mid(0, s->folder.size()) != s->folder) {
    // In folder "a" a file must resolve to two parts, such as "a", "c.zip"; "a", "b", "c.zip" has
    // three and ends here.
    reply(window, {"Can't find " + shownname(name).toLower(), "Credit is " + QString::number(*credit) + " bytes."});
    return;
  }
  if (!c_.sends.dccsendfile(nick, file, false, folder)) {
    reply(window, "Credit is " + QString::number(*credit) + " bytes.");
    return;
  }
  // Charged once the offer has gone out, so a failed one costs nothing. A credit of 700 less a
  // file of 500 leaves 200; the size test above keeps this from going below zero.
  const qint64 left = *credit - size;
  fileservercredit::fssetcredit(c_.settings.fileserver.Memo1, nick, left);
  emit creditschanged();
  ++stats_.fstotalgets;
  stats_.fsbytessent = fileservercredit::saturatedadd(stats_.fsbytessent, size);
  // If the session ended during the offer, the credit and totals stay changed; just its own count
  // and the reply are skipped.
  Tpickeritem* w = c_.windows.findbyid(id);
  Fsession* after = w ? find(*w) : nullptr;
  if (!after) return;
  ++after->fsgets;
  reply(*w, {"Sending " + file, "Credit is " + QString::number(left) + " bytes."});
}

// --- listings ---

void FileServer::creditreply(Tpickeritem& window, const Fsession& s) {
  if (!ratioon()) return;
  if (const auto credit = fileservercredit::fsgetcredit(c_.settings.fileserver.Memo1, s.nick))
    reply(window, "Credit is " + QString::number(*credit) + " bytes.");
}

void FileServer::fslistlong(Tpickeritem& window, const QStringList& folder) {
  Fsession* s = find(window);
  if (!s) return;
  // A folder that can't be read gives no reply, and the session stays in the folder it had.
  const auto entries = fs::readfolder(s->realroot, folder);
  if (!entries) return;
  s->folder = folder;
  // Offers go out under the real folder, so rows of the Sending list are looked up by real path:
  // realroot "/srv/pub" with part "a" gives "/srv/pub/a/". The peer is shown fsfolder instead.
  const QString real = s->realroot + (folder.isEmpty() ? QString() : '/' + folder.join('/')) + '/';
  QStringList lines = fileserverlistings::longlisting(
      *entries, [this, &real](const QString& name) { return sendingsize(real + name); });
  lines << fsfolder(*s);
  reply(window, lines);
  creditreply(window, *s);
}

void FileServer::fslistwide(Tpickeritem& window, const QStringList& folder) {
  Fsession* s = find(window);
  if (!s) return;
  const auto entries = fs::readfolder(s->realroot, folder);
  if (!entries) return;
  s->folder = folder;
  const QString path = fsfolder(*s);
  reply(window, {path, fileserverlistings::widelisting(*entries), path});
  creditreply(window, *s);
}

// --- credit and statistics from the transfers ---

void FileServer::fsonupload(const QString& nick, qint64 bytes) {
  Settings::FileServer& f = c_.settings.fileserver;
  // Uploads count while both the ratio and the server are on. The received total grows even when
  // fsaddcredit reports no change to the list.
  if (!f.CheckBox16 || !f.RadioButton1) return;
  if (fileservercredit::fsaddcredit(f.Memo1, nick, bytes, f.UpDown4)) emit creditschanged();
  stats_.fsbytesgot = fileservercredit::saturatedadd(stats_.fsbytesgot, bytes);
}

void FileServer::bestrate(double rate) { stats_.fsbestrate = std::max(stats_.fsbestrate, rate); }

// --- heartbeat, timed message, notices ---

void FileServer::fsheartbeat() {
  std::vector<Queued> queue;
  // Swapped out so that a close which queues another window adds to the new queue and not to the
  // one being walked. Idle sessions found below therefore wait for the next heartbeat, which
  // leaves their farewell time to go out.
  queue.swap(fsterminatequeue);
  for (const Queued& q : queue) {
    if (Tpickeritem* w = c_.windows.findbyid(q.window)) c_.windows.closepickeritem(w, false);
    c_.status.addstatusline("FileServer for " + q.nick + " Terminated.");
  }
  const double now = c_.clock.now();
  // Minutes turned into the clock's days: a setting of 15 gives 900 seconds divided by
  // secondsPerDay. Values outside 1 to 100 are brought to the nearer end, so 0 means one minute.
  const double idle = std::clamp(c_.settings.fileserver.UpDown5, 1, 100) * 60.0 / secondsPerDay;
  // Ids are collected first because writing to a chat could change sessions_ during the walk; the
  // second loop looks each one up again.
  std::vector<quint64> idlers;
  for (const auto& [id, s] : sessions_)
    if (now - s.lastactivity > idle) idlers.push_back(id);
  for (quint64 id : idlers) {
    Tpickeritem* w = c_.windows.findbyid(id);
    Fsession* s = w ? find(*w) : nullptr;
    if (!s) continue;
    c_.status.addstatusline(".");
    // A cut session already holds too much unsent text, so it gets no farewell.
    if (!s->cut) c_.chats.write(*w, kicktext + '\n');
    queueclose(*w, s->nick);
  }
  fscountslots();
  const int left = c_.settings.fileserver.UpDown2 - stats_.fsslotsused;
  labels_.Label25 = "Busy Signals: " + QString::number(stats_.fsfailedconnects);
  labels_.Label33 = "Slots Left: " + QString::number(left);
  labels_.Label35 = "Slots Used: " + QString::number(stats_.fsslotsused);
  labels_.Label38 = "Bytes Sent: " + QString::number(stats_.fsbytessent);
  // Cut to four characters, not rounded: 12.3456 shows as "12.3" and 0.98765 as "0.98".
  labels_.Label36 = "Best Rate(k/s): " + QString::number(stats_.fsbestrate, 'g', 15).left(4);
  labels_.Label26 = "Total Gets: " + QString::number(stats_.fstotalgets);
  labels_.Label37 = "Bytes Received: " + QString::number(stats_.fsbytesgot);
  emit labelschanged();
}

void FileServer::fstimedmessage() {
  const Settings::FileServer& f = c_.settings.fileserver;
  ++stats_.fstimedmsgcount;
  // With UpDown1 at 10, nine ticks return here and the tenth sends. A setting of 0 counts as 1, so
  // each tick sends.
  if (std::clamp(f.UpDown1, 1, 120) > stats_.fstimedmsgcount) return;
  stats_.fstimedmsgcount = 0;
  if (!f.CheckBox12) return;
  const QString channel = f.Edit17.trimmed();
  const QString path = c_.dir.appfile("fileserver\\" + f.Edit13.trimmed());
  const Fsmessagefile file = readmessagefile(path);
  if (!file.opened) {
    c_.status.addstatusline("Can't Open " + path);
    return;
  }
  for (const QString& raw : file.lines) {
    // A channel message has no single recipient: the empty nick leaves the nick placeholder empty
    // and skips the credit lookup.
    const QString line = fsexpandplaceholders(QString(), convertedtextcodes(raw));
    c_.server.sendtoserver("PRIVMSG " + channel + " :" + line);
    // Looked up for every line: sending lets nothing close it, but the lookup is cheap.
    if (Tpickeritem* w = c_.windows.findchannelitem(channel))
      c_.chatwindows.addline(*w, "<" + c_.server.mynick() + "> " + line, 2);
  }
  if (file.readerror) c_.status.addstatusline("Can't Read from " + path);
}

void FileServer::fssendnoticefile(const QString& nick, const QString& name) {
  const Fsmessagefile file = readmessagefile(c_.dir.appfile("fileserver\\" + name));
  if (!file.opened) {
    c_.status.addstatusline("Can't Open " + name);
    return;
  }
  // Each line is expanded for this nick as it is sent. Lines read before a failure still go out,
  // and the failure is reported last.
  for (const QString& line : noticelines(file.lines))
    c_.server.sendtoserver("NOTICE " + nick + " :" + fsexpandplaceholders(nick, convertedtextcodes(line)));
  if (file.readerror) c_.status.addstatusline("Can't Read from " + name);
}

QString FileServer::fsexpandplaceholders(const QString& nick, const QString& line) const {
  // The figures are taken at the moment of the call, so callers must update the statistics first
  // if the text is to show the change.
  const Settings::FileServer& f = c_.settings.fileserver;
  Fsplaceholders v;
  v.bytessent = stats_.fsbytessent;
  v.bytesgot = stats_.fsbytesgot;
  v.bestrate = stats_.fsbestrate;
  v.slotstotal = QString::number(f.UpDown2);
  v.slotsused = stats_.fsslotsused;
  v.slotsleft = f.UpDown2 - stats_.fsslotsused;
  v.totalgets = stats_.fstotalgets;
  v.maxgets = QString::number(f.UpDown3);
  v.innick = nick;
  v.mynick = c_.server.mynick();
  v.trigger = f.Edit23.trimmed();
  v.ratio = QString::number(f.UpDown4);
  v.startcredit = f.Edit30.trimmed();
  v.root = f.Edit22.trimmed();
  v.maxidle = QString::number(f.UpDown5);
  // The user's credit from the credit list, when there is one.
  if (!nick.isEmpty() && fileservercredit::findline(f.Memo1, nick) >= 0)
    if (const auto credit = fileservercredit::fsgetcredit(f.Memo1, nick)) v.credit = QString::number(*credit);
  v.failedconnects = stats_.fsfailedconnects;
  v.server = c_.server.currentserverhost();
  // The leading colons pick the free function; without them the name would mean this member, which
  // takes other arguments.
  return ::fsexpandplaceholders(line, v);
}
