#include "chat/chatlog.h"

#include <QFile>
#include <QFileDevice>

#include "base/statuslist.h"
#include "chat/pickeritem.h"
#include "platform/appdir.h"
#include "platform/clock.h"
#include "platform/textcodec.h"

namespace {

const QString rule = QString(55, QChar('-'));
constexpr qsizetype maxfilenamebytes = 255;

bool escaped(char32_t c, bool onlydots) {
  return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%' || (onlydots && c == '.');
}

bool write(QFile& file, const QString& text) {
  const QByteArray bytes = textcodec::encode(text) + "\r\n";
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
  return out.toUtf8().size() > maxfilenamebytes ? QString() : out;
}

void ChatLogs::openchatlog(Tpickeritem& item) {
  item.logging = true;
  const QString filename = chatlogfilename(item.kind == windowkinds::channel ? item.channel : item.nick);
  auto file = std::make_unique<QFile>(filename.isEmpty() ? QString() : dir_.appfile("logs\\" + filename));
  // A log is the user's own reading: a new one is created readable by the user alone (a folder
  // that keeps no permissions does not make the log fail).
  const bool opened = !filename.isEmpty() && file->open(QIODevice::WriteOnly | QIODevice::Append,
                                                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!opened) {
    status_.addstatusline("Can't create a LogFile.");
    item.logging = false;
    return;
  }
  item.logpath = file->fileName();
  item.logfile = std::move(file);
  const QString what = windowdescription(item);
  if (!write(*item.logfile, "Logging Started for " + what + " at " + datetimestamp(clock_.now())) ||
      !write(*item.logfile, rule)) {
    item.logfile.reset();
    item.logging = false;
    status_.addstatusline("Can't create a LogFile.");
    return;
  }
  status_.addstatusline("Now Logging " + (item.kind == windowkinds::channel ? item.channel : what) + " as " +
                        item.logpath);
}

bool ChatLogs::writechatlog(Tpickeritem& item, const QString& line) {
  if (!item.logging) return false;
  if (item.logfile && write(*item.logfile, line)) return true;
  item.logfile.reset();
  item.logging = false;
  status_.addstatusline("Can't write to " + item.logpath + ". Logging Terminated.");
  return false;
}

void ChatLogs::closechatlog(Tpickeritem& item) {
  if (!item.logging) return;
  if (item.logfile) {
    write(*item.logfile, rule);
    write(*item.logfile, "Log Terminated. " + datetimestamp(clock_.now()) + "\r\n");
  }
  status_.addstatusline("Logging Terminated. (" + item.logpath + ")");
  item.logging = false;
  item.logfile.reset();
}
