#include "irc/wirelines.h"

#include <QRegularExpression>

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
  QByteArray prefix = bytes.left(colon + 1);
  qsizetype at = colon + 1;
  qsizetype end = bytes.size();
  // A CTCP message (an ACTION) cut into pieces: each piece carries the framing, so every piece
  // reaches others as the same kind of message and none holds half of it.
  QByteArray suffix;
  if (end - at > privmsgpiece && bytes.at(at) == '\x01' && bytes.endsWith('\x01')) {
    const qsizetype blank = bytes.indexOf(' ', at);
    if (blank > at && blank < end - 1) {
      prefix = bytes.left(blank + 1);
      at = blank + 1;
      end -= 1;
      suffix = "\x01";
    }
  }
  const qsizetype room = std::min(privmsgpiece, maxline - prefix.size() - suffix.size());
  // A target so long that no text fits: the line goes out as any over-long line does.
  if (room <= 0) return {bytes.left(fit(bytes, 0, maxline))};

  QList<QByteArray> out;
  do {
    const qsizetype n = fit(bytes.left(end), at, room);
    // A character wider than the room: no piece can hold it whole, so the line is cut as any
    // over-long line rather than sent as broken characters.
    if (n == 0) return {bytes.left(fit(bytes, 0, maxline))};
    out.append(prefix + bytes.mid(at, n) + suffix);
    at += n;
  } while (at < end);
  return out;
}

QString userline(const QString& email, const QString& identd, const QString& realname, const QString& nick) {
  // The user field is a user name: servers refuse one with "@" ("Your username is not valid"),
  // and a blank would shift the fields after it. The address gives the part before its "@".
  QString user = email.left(email.indexOf('@'));
  user.remove(QRegularExpression(QStringLiteral("\\s")));
  if (user.isEmpty()) user = identd.trimmed();
  if (user.isEmpty()) user = nick;
  const QString name = realname.trimmed();
  return "USER " + user + " empty empty :" + (name.isEmpty() ? nick : name);
}

QByteArray echo(const QByteArray& line) {
  QByteArray out = line;
  out.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  out.truncate(maxline);
  return out;
}

}  // namespace wirelines
