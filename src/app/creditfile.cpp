/*
 * Loads and stores a list of text lines as a file with CR LF line ends, and reports the outcome as
 * a status text.
 */
#include "app/creditfile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/textcodec.h"

QString readcreditfile(const QString& path, QStringList& lines) {
  QFile file(path);
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Can't Open creditinfo.dat");
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    // A blank line still holds its line end, so an empty array with an error set means a failed
    // read.
    if (line.isEmpty() && file.error() != QFileDevice::NoError)
      return QStringLiteral("Can't Read from creditinfo.dat");
    // "bob,5\r\n" and "bob,5\n" both become "bob,5".
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) lines << textcodec::decode(line);
  }
  return {};
}

QString writecreditfile(const QString& path, const QStringList& lines) {
  // The credits of the file server's users are theirs and ours alone: owner-only, also when an
  // earlier file was readable by others.
  constexpr QFileDevice::Permissions owneronly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // QSaveFile writes to a temporary file that replaces the old one at commit, so a failed write
  // keeps the earlier credits.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Can't Write to creditinfo.dat");
  file.setPermissions(owneronly);
  for (const QString& line : lines) file.write(textcodec::encode(line) + "\r\n");
  if (!file.commit() || !QFile::setPermissions(path, owneronly))
    return QStringLiteral("Can't Write to creditinfo.dat");
  return {};
}
