/*
 * Cuts received IRC lines into the words their handlers use, and splits the user's connect text
 * into commands. Lines with a server prefix and lines with a user prefix each go from a parsed
 * IrcLine into their own struct, which replytext and quitreason read once it is filled; the other
 * functions work on plain text or parameters. No state is kept between calls.
 */
#include "irc/replywords.h"

#include <algorithm>

bool replywords(const IrcLine& line, ServerReply& out) {
  if (!line.line.startsWith(':') || line.command.isEmpty() || line.params.isEmpty()) return false;
  out.prefix = ':' + line.prefix;
  out.command = line.command;
  out.target = line.params.first();
  // By now the prefix, command and target are written, so out counts only after a true result.
  if (out.target.isEmpty()) return false;
  out.rest = line.restfrom(1);
  out.text = out.rest.startsWith(':') ? out.rest.mid(1) : out.rest;
  out.resthasblank = out.rest.contains(' ');
  out.param = firstword(out.rest);
  out.params = line.params.mid(1);
  return true;
}

QString replytext(const ServerReply& r) { return r.params.join(' '); }

bool parsereply(const QString& line, ServerReply& out) { return replywords(parseircline(line), out); }

QString firstword(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  return blank < 0 ? text : text.left(blank);
}

QString afterfirstword(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  // The second character skipped is normally the colon of a trailing parameter: "#chan :hello"
  // gives "hello".
  return blank < 0 ? QString() : text.mid(blank + 2);
}

QString removecolons(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool removed = false;
  for (const QChar c : text) {
    // The flag spares the colon right after a removed one: "a::b" becomes "a:b", and ":::" becomes
    // ":".
    if (c == ':' && !removed) {
      removed = true;
      continue;
    }
    removed = false;
    out.append(c);
  }
  return out;
}

QString namesentry(const QString& name, const QString& prefixmodes, const QString& prefixes) {
  qsizetype n = 0;
  qsizetype highest = -1;
  for (; n < name.size(); ++n) {
    const qsizetype rank = prefixes.indexOf(name[n]);
    if (rank < 0) break;
    // A lower index ranks higher, so the order in the name does not matter: "+@nick" with "@+"
    // gives 0.
    if (highest < 0 || rank < highest) highest = rank;
  }
  const QString nick = name.mid(n);
  if (nick.isEmpty()) return {};
  if (highest < 0) return 'c' + nick;
  const qsizetype op = prefixmodes.indexOf('o');
  const qsizetype voice = prefixmodes.indexOf('v');
  // Without o or v among the announced modes, the usual prefixes still mean what they say.
  if (op < 0 || voice < 0) {
    const QChar p = prefixes[highest];
    return (p == '@' ? 'a' : p == '+' ? 'b' : 'c') + nick;
  }
  // Both strings share their indexes: with "qaohv" and "~&@%+", "%nick" has rank 3, below o at 2
  // but above v at 4, and becomes "bnick".
  return (highest <= op ? 'a' : highest <= voice ? 'b' : 'c') + nick;
}

QStringList namesentries(const QString& names, const QString& prefixmodes, const QString& prefixes) {
  QStringList out;
  for (const QString& name : names.split(' ', Qt::SkipEmptyParts)) {
    const QString entry = namesentry(name, prefixmodes, prefixes);
    if (!entry.isEmpty()) out.append(entry);
  }
  return out;
}

bool namesreply(const QStringList& params, const QString& chantypes, QString& channel, QString& names) {
  if (params.size() < 2) return false;
  // Counted from the end because 353 puts a symbol before the channel and 366 does not.
  const QString& name = params.at(params.size() - 2);
  if (name.isEmpty() || !chantypes.contains(name.front())) return false;
  channel = name;
  names = params.last();
  return true;
}

QStringList connectcommands(const QString& currentservercommand) {
  QString rest = currentservercommand.trimmed();
  if (!rest.startsWith('/')) return {};
  // The added " /" ends the last command like the others, so the loop needs no special case for
  // it.
  rest = rest.mid(1) + QStringLiteral(" /");
  QStringList out;
  for (qsizetype slash = rest.indexOf('/'); slash >= 0; slash = rest.indexOf('/')) {
    // The clamp matters for a slash at index 0, where left(-1) would return the whole text.
    out.append('/' + rest.left(std::max<qsizetype>(0, slash - 1)).trimmed());
    rest.remove(0, slash + 1);
  }
  return out;
}

QByteArray pongfor(const QByteArray& received) {
  if (!received.startsWith(':')) {
    if (received == "PING" || received.startsWith("PING ")) return "PONG" + received.mid(4);
    return {};
  }
  const qsizetype blank = received.indexOf(' ');
  // Skipping the blank and the four letters keeps the blank before the token: ":srv PING :x" gives
  // "PONG :x".
  if (blank > 0 && received.mid(blank + 1).startsWith("PING ")) return "PONG" + received.mid(blank + 5);
  return {};
}

bool errortext(const QString& line, QString& text) {
  if (!line.startsWith(QLatin1String("ERROR :"))) return false;
  text = line.mid(7);
  const qsizetype paren = text.indexOf('(');
  if (paren >= 0) text = text.mid(paren);
  return true;
}

namespace {
QString withoutcolon(const QString& s) { return s.startsWith(':') ? s.mid(1) : s; }
}  // namespace

bool usermessagewords(const IrcLine& line, Usermessage& out) {
  const qsizetype bang = line.prefix.indexOf('!');
  if (bang < 0 || line.command.isEmpty() || line.paramstart < 0) return false;
  out.nick = line.prefix.left(bang);
  out.nicklower = out.nick.toLower();
  out.userhost = line.prefix.mid(bang + 1).toLower();
  out.command = line.command.toUpper();
  const QString rest = line.restfrom(0);
  const qsizetype blank = rest.indexOf(' ');
  // A lone word loses its colon here, as in "JOIN :#chan"; before a blank the target keeps it.
  out.target = blank < 0 ? withoutcolon(rest) : rest.left(blank);
  out.text = blank < 0 ? QString() : withoutcolon(rest.mid(blank + 1));
  out.params = line.params.mid(1);
  return true;
}

void kickwords(const QString& text, QString& victim, QString& reason) {
  const qsizetype blank = text.indexOf(' ');
  victim = blank < 0 ? text : text.left(blank);
  reason = blank < 0 ? QString() : withoutcolon(text.mid(blank + 1)).trimmed();
}

// "QUIT :Ping timeout" was split into ":Ping" and "timeout"; joining them first puts the colon in
// front, where it is removed.
QString quitreason(const Usermessage& m) { return withoutcolon(m.target + ' ' + m.text); }
