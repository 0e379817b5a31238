/*
 * Splits a received server line in one pass from left to right: optional prefix, command, then
 * parameters. parseircline() also notes where each parameter starts, so that restfrom() can return
 * the untouched text of the line from a given parameter on.
 */
#include "irc/ircline.h"

namespace {

qsizetype skipblanks(const QString& s, qsizetype i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

qsizetype wordend(const QString& s, qsizetype i) {
  while (i < s.size() && s[i] != ' ') ++i;
  return i;
}

}  // namespace

IrcLine parseircline(const QString& line) {
  IrcLine out;
  out.line = line;
  qsizetype i = skipblanks(line, 0);
  if (i < line.size() && line[i] == ':') {
    const qsizetype end = wordend(line, i + 1);
    out.prefix = line.mid(i + 1, end - i - 1);
    const qsizetype bang = out.prefix.indexOf('!');
    // The "@" is looked for after the "!", so one inside the nick part is not taken for the
    // host's.
    const qsizetype at = out.prefix.indexOf('@', bang < 0 ? 0 : bang);
    if (bang >= 0) {
      out.nick = out.prefix.left(bang);
      out.user = at < 0 ? out.prefix.mid(bang + 1) : out.prefix.mid(bang + 1, at - bang - 1);
    } else {
      out.nick = at < 0 ? out.prefix : out.prefix.left(at);
    }
    if (at >= 0) out.host = out.prefix.mid(at + 1);
    i = skipblanks(line, end);
  }
  const qsizetype cend = wordend(line, i);
  out.command = line.mid(i, cend - i);
  i = skipblanks(line, cend);
  while (i < line.size()) {
    out.offsets_.append(i);
    if (out.paramstart < 0) out.paramstart = i;
    // A ":" opens the last parameter, which keeps its blanks: "PRIVMSG #a :hi all" gives "#a" and
    // "hi all".
    if (line[i] == ':') {
      out.params.append(line.mid(i + 1));
      out.trailing = true;
      break;
    }
    const qsizetype end = wordend(line, i);
    out.params.append(line.mid(i, end - i));
    i = skipblanks(line, end);
  }
  return out;
}

QString IrcLine::restfrom(qsizetype i) const {
  if (i < 0 || i >= offsets_.size()) return QString();
  return line.mid(offsets_[i]);
}

int IrcLine::numeric() const {
  if (command.size() != 3) return -1;
  for (const QChar c : command)
    if (c < '0' || c > '9') return -1;
  return command.toInt();
}
