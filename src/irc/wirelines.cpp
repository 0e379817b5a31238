#include "irc/wirelines.h"

namespace wirelines {

QByteArray clean(const QString& text) {
  QByteArray bytes = text.toUtf8();
  bytes.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return bytes;
}

qsizetype fit(const QByteArray& utf8, qsizetype from, qsizetype limit) {
  const qsizetype left = utf8.size() - from;
  if (left <= limit) return left;
  qsizetype n = limit;
  // Back off continuation bytes so the cut falls before the first byte of a character.
  while (n > 0 && (uchar(utf8.at(from + n)) & 0xC0) == 0x80) --n;
  return n;
}

QList<QByteArray> cut(const QString& line) {
  const QByteArray bytes = clean(line);
  if (!bytes.startsWith("PRIVMSG")) return {bytes.left(fit(bytes, 0, maxline))};

  const qsizetype colon = bytes.indexOf(':');
  if (colon < 0) return {};
  const QByteArray prefix = bytes.left(colon + 1);
  const qsizetype room = std::min(privmsgpiece, maxline - prefix.size());
  // A target so long that no text fits: the line goes out as any over-long line does.
  if (room <= 0) return {bytes.left(fit(bytes, 0, maxline))};

  QList<QByteArray> out;
  qsizetype at = colon + 1;
  do {
    const qsizetype n = fit(bytes, at, room);
    // A character wider than the room: no piece can hold it whole, so the line is cut as any
    // over-long line rather than sent as broken characters.
    if (n == 0) return {bytes.left(fit(bytes, 0, maxline))};
    out.append(prefix + bytes.mid(at, n));
    at += n;
  } while (at < bytes.size());
  return out;
}

QString userline(const QString& email, const QString& identd, const QString& realname, const QString& nick) {
  QString user = email;
  if (user.isEmpty()) user = identd.trimmed();
  if (user.isEmpty()) user = nick;
  const QString name = realname.trimmed();
  return "USER " + user + " empty empty :" + (name.isEmpty() ? nick : name);
}

QByteArray echo(const QByteArray& line) {
  QByteArray out = line;
  out.removeIf([](char c) { return c == '\r' || c == '\n'; });
  out.truncate(maxline);
  return out;
}

}  // namespace wirelines
