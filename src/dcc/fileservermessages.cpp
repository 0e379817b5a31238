/*
 * Loads message files as decoded lines, decides how many of them go out, and fills in
 * placeholders. Reading keeps empty lines because the greeting and notice filters use them as end
 * marks, so those filters need the lines before anything drops the empty ones.
 */
#include "dcc/fileservermessages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <array>

#include "platform/textcodec.h"

QString fsexpandplaceholders(const QString& line, const Fsplaceholders& v) {
  const auto n = [](qint64 x) { return QString::number(x); };
  const std::array<std::pair<QLatin1StringView, QString>, 18> table{{
      {QLatin1StringView("<bytessent>"), n(v.bytessent)},
      {QLatin1StringView("<bytesgot>"), n(v.bytesgot)},
      {QLatin1StringView("<bestrate>"), QString::number(v.bestrate, 'g', 15)},
      {QLatin1StringView("<slotstotal>"), v.slotstotal},
      {QLatin1StringView("<slotsused>"), n(v.slotsused)},
      {QLatin1StringView("<slotsleft>"), n(v.slotsleft)},
      {QLatin1StringView("<totalgets>"), n(v.totalgets)},
      {QLatin1StringView("<maxgets>"), v.maxgets},
      {QLatin1StringView("<innick>"), v.innick},
      {QLatin1StringView("<mynick>"), v.mynick},
      {QLatin1StringView("<trigger>"), v.trigger},
      {QLatin1StringView("<ratio>"), v.ratio},
      {QLatin1StringView("<startcredit>"), v.startcredit},
      {QLatin1StringView("<root>"), v.root},
      {QLatin1StringView("<maxidle>"), v.maxidle},
      {QLatin1StringView("<credit>"), v.credit},
      {QLatin1StringView("<failedconnects>"), n(v.failedconnects)},
      {QLatin1StringView("<server>"), v.server},
  }};
  QString out;
  out.reserve(line.size());
  // One pass over the input: values go straight to out and are never scanned, so an innick of
  // "<root>" stays as typed.
  for (qsizetype i = 0; i < line.size();) {
    bool matched = false;
    if (line[i] == '<') {
      const QStringView rest = QStringView(line).mid(i);
      for (const auto& [name, value] : table) {
        if (!rest.startsWith(name)) continue;
        out += value;
        i += name.size();
        matched = true;
        break;
      }
    }
    // A "<" that starts no known name is copied alone, so the scan still finds the placeholder in
    // "<<innick>".
    if (!matched) out += line[i++];
  }
  return out;
}

Fsmessagefile readmessagefile(const QString& path) {
  Fsmessagefile f;
  // Opened without waiting, and kept only when it is a regular file.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return f;
  struct stat st;
  QFile file;
  // The descriptor must be closed here on failure; once open succeeds, file owns it and closes it.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return f;
  }
  f.opened = true;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    // A blank line still holds its line end at this point, so an empty result together with an
    // error means reading failed.
    if (line.isEmpty() && file.error() != QFileDevice::NoError) {
      f.readerror = true;
      break;
    }
    // LF goes first so that the CR before it becomes the last byte.
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    f.lines << textcodec::decode(line);
  }
  return f;
}

QStringList greetinglines(const QStringList& lines) {
  QStringList out;
  bool empty = false;
  for (const QString& line : lines) {
    // The second empty line is not copied: "a", "", "", "b" gives "a", "".
    if (line.isEmpty() && empty) break;
    empty = line.isEmpty();
    out << line;
  }
  return out;
}

QStringList noticelines(const QStringList& lines) {
  QStringList out;
  for (const QString& line : lines) {
    if (line.isEmpty()) break;
    out << line;
  }
  return out;
}
