/*
 * Writes the lines of chat windows to log files while limiting how many files are open at once.
 * openchatlog creates or continues a file, writechatlog adds lines and closechatlog ends it. The
 * item owns its file; order_ holds weak pointers to the same files and open_ counts the open ones,
 * so a file must be reported to opened and released through closing for the count to stay right.
 * Past the limit, opened rests the oldest log, and reopen wakes it before its next line.
 */
#include "chat/chatlog.h"

#include <sys/resource.h>

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include "base/statuslist.h"
#include "chat/pickeritem.h"
#include "platform/appdir.h"
#include "platform/clock.h"
#include "platform/textcodec.h"

namespace {

// A log closed to make room for another: it opens again when its window writes. A log closed for
// any other reason stays closed.
class RestingLog : public QFile {
 public:
  using QFile::QFile;
  bool resting = false;
};

const QString rule = QString(55, QChar('-'));
constexpr qsizetype maxfilenamebytes = 255;

bool escaped(char32_t c, bool onlydots) {
  // A "%" is escaped too, so a name that holds "%2F" cannot share a file with one that holds "/".
  // Dots matter only in a name made of nothing else: ".." becomes "%2E%2E.txt", while "a.b" keeps
  // its dot.
  return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%' || (onlydots && c == '.');
}

bool write(QFile& file, const QString& text) {
  const QByteArray bytes = textcodec::encode(text) + "\r\n";
  // The flush makes a full disk show up on this line rather than on a later one.
  return file.write(bytes) == bytes.size() && file.flush();
}

QString windowdescription(const Tpickeritem& item) {
  switch (item.kind) {
    case windowkinds::channel:
      return "Channel " + item.channel;
    case windowkinds::privatechat:
      return "Private Chat with " + item.nick;
    default:
      return "DCC Chat with " + item.nick;
  }
}

}  // namespace

QString chatlogfilename(const QString& name) {
  if (name.isEmpty()) return {};
  const bool onlydots = name.count('.') == name.size();
  QString out;
  for (const char32_t c : name.toUcs4()) {
    if (!escaped(c, onlydots)) {
      out += QString::fromUcs4(&c, 1);
      continue;
    }
    for (const char byte : QString::fromUcs4(&c, 1).toUtf8())
      out += '%' + QString::number(uchar(byte), 16).toUpper().rightJustified(2, '0');
  }
  out += QStringLiteral(".txt");
  // Counted in UTF-8 bytes, with the escapes and ".txt": 251 plain letters fit, 252 do not.
  return out.toUtf8().size() > maxfilenamebytes ? QString() : out;
}

ChatLogs::ChatLogs(const AppDir& dir, StatusList& status, Clock& clock) : dir_(dir), status_(status), clock_(clock) {
  rlimit limit{};
  rlim_t files = 1024;
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) files = limit.rlim_cur;
  // Half the limit, at most 2,000: the default limit of 1,024 keeps 512 logs open.
  setmaxopenlogs(int(std::min<rlim_t>(files / 2, 2000)));
}

void ChatLogs::opened(QFile* file) {
  order_.emplace_back(file);
  ++open_;
  // The new log stands at the back, so older ones go first: with a limit of 2 and A and B open,
  // opening C raises open_ to 3, closes A and brings it back to 2.
  while (open_ > maxopen_ && !order_.empty()) {
    QPointer<QFile> oldest = order_.front();
    order_.pop_front();
    if (!oldest || !oldest->isOpen()) continue;  // closed already, counted then
    if (auto* log = dynamic_cast<RestingLog*>(oldest.data())) log->resting = true;
    oldest->close();
    --open_;
  }
  // Logs closed with their windows leave empty places behind: sweep them now and then.
  if (order_.size() > size_t(4 * maxopen_)) {
    std::erase_if(order_, [](const QPointer<QFile>& f) { return !f || !f->isOpen(); });
  }
}

void ChatLogs::closing(Tpickeritem& item) {
  // Must come before the reset, which destroys the file. A resting log was counted off when it was
  // closed, so it is not counted off again.
  if (item.logfile && item.logfile->isOpen()) --open_;
  item.logfile.reset();
}

bool ChatLogs::reopen(Tpickeritem& item) {
  if (!item.logfile) return false;
  if (item.logfile->isOpen()) return true;
  auto* log = dynamic_cast<RestingLog*>(item.logfile.get());
  if (!log || !log->resting || !log->open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  log->resting = false;
  opened(item.logfile.get());
  return true;
}

void ChatLogs::openchatlog(Tpickeritem& item) {
  item.logging = true;
  const QString filename = chatlogfilename(item.kind == windowkinds::channel ? item.channel : item.nick);
  const QString folder = dir_.appfile("logs");
  QString spelt = filename;
  if (!filename.isEmpty() && !QFileInfo::exists(folder + '/' + filename)) {
    const QString found = names_.find(folder, filename);
    if (!found.isEmpty()) spelt = found;
  }
  // Has to be asked before the open below, which creates the file.
  const bool isnew = !QFileInfo::exists(folder + '/' + spelt);
  auto file = std::make_unique<RestingLog>(filename.isEmpty() ? QString() : folder + '/' + spelt);
  // A log is the user's own reading: a new one is created readable by the user alone (a folder
  // that keeps no permissions does not make the log fail).
  const bool made = !filename.isEmpty() && file->open(QIODevice::WriteOnly | QIODevice::Append,
                                                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!made) {
    status_.addstatusline("Can't create a LogFile.");
    item.logging = false;
    return;
  }
  if (isnew) names_.added(folder, spelt);
  item.logpath = file->fileName();
  item.logfile = std::move(file);
  opened(item.logfile.get());
  const QString what = windowdescription(item);
  if (!write(*item.logfile, "Logging Started for " + what + " at " + datetimestamp(clock_.now())) ||
      !write(*item.logfile, rule)) {
    // The file was already counted by opened, so it has to leave through closing.
    closing(item);
    item.logging = false;
    status_.addstatusline("Can't create a LogFile.");
    return;
  }
  status_.addstatusline("Now Logging " + (item.kind == windowkinds::channel ? item.channel : what) + " as " +
                        item.logpath);
}

bool ChatLogs::writechatlog(Tpickeritem& item, const QString& line) {
  if (!item.logging) return false;
  if (reopen(item) && write(*item.logfile, line)) return true;
  closing(item);
  // With logging off, later lines return at once, so the message below is not repeated for each of
  // them.
  item.logging = false;
  status_.addstatusline("Can't write to " + item.logpath + ". Logging Terminated.");
  return false;
}

void ChatLogs::closechatlog(Tpickeritem& item) {
  if (!item.logging) return;
  // A resting log is opened again just for its closing lines. The last one carries an extra line
  // break, which sets off the next session in the same file.
  if (reopen(item)) {
    write(*item.logfile, rule);
    write(*item.logfile, "Log Terminated. " + datetimestamp(clock_.now()) + "\r\n");
  }
  status_.addstatusline("Logging Terminated. (" + item.logpath + ")");
  item.logging = false;
  closing(item);
}
