/*
 * Finds files by names whose separators and letter case may differ from those on disk. AppDir
 * joins a name to its folder as plain text, relying on the trailing slash its constructor ensures,
 * and resolvePathIgnoringCase then corrects the result part by part.
 */
#include "platform/appdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

AppDir::AppDir(const QString& folder) {
  dir_ = QDir::fromNativeSeparators(folder);
  dir_.replace('\\', '/');
  if (!dir_.endsWith('/')) dir_ += '/';
}

QString AppDir::appfile(const QString& relative) const { return resolvePathIgnoringCase(dir_ + relative); }

QString resolvePathIgnoringCase(const QString& path) {
  QString p = path;
  p.replace('\\', '/');
  const bool absolute = p.startsWith('/');
  const QStringList parts = p.split('/');
  QString done = absolute ? QStringLiteral("/") : QString();
  bool exists = true;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // Leading, doubled and trailing slashes give empty parts; only a trailing one is put back, so
    // "a//b/" becomes "a/b/".
    if (part.isEmpty()) {
      if (i == parts.size() - 1 && i > 0 && !done.endsWith('/')) done += '/';
      continue;
    }
    QString next = part;
    if (exists && part != "." && part != "..") {
      const QString base = done.isEmpty() ? QStringLiteral(".") : done;
      // An exact spelling wins over one that differs in case, and spares listing the folder.
      if (!QFileInfo::exists(base + (base.endsWith('/') ? "" : "/") + part)) {
        const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        next.clear();
        for (const QString& e : entries)
          if (e.compare(part, Qt::CaseInsensitive) == 0) {
            next = e;
            break;
          }
        if (next.isEmpty()) {
          next = part;
          exists = false;
        }
      }
    }
    if (!done.isEmpty() && !done.endsWith('/')) done += '/';
    done += next;
  }
  return done;
}

bool unreadablefile(const QString& path) {
  const QFileInfo info(path);
  // exists() follows links, so a dangling link passes on to the open below, which fails and
  // reports it unreadable.
  if (!info.exists() && !info.isSymLink()) return false;
  QFile file(path);
  return !file.open(QIODevice::ReadOnly);
}
