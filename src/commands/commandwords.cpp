/*
 * Cuts command lines and alias bodies into words, arguments and pieces. The functions keep no
 * state and return new strings. An alias call can pass through three of them: aliasarguments makes
 * the list that replacearguments indexes, and aliaspieces cuts a body into commands.
 */
#include "commands/commandwords.h"

namespace commandwords {

Split splitfirst(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0) return {QString(), text};
  return {text.left(blank), text.mid(blank + 1)};
}

bool beginswithword(const QString& line, QLatin1StringView word) {
  if (line.size() < word.size()) return false;
  if (QStringView(line).left(word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
  // The size test comes first, so the index stays inside the line. "/me" matches "/me" and "/me
  // hi", but not "/mean".
  return line.size() == word.size() || line[word.size()] == ' ';
}

QStringList aliasarguments(const QString& argumenttext) {
  // "a  b" gives "a", "", "b" and then two empty pieces.
  QStringList pieces = (argumenttext + ' ').split(' ');
  pieces.removeLast();  // the empty text after the appended blank
  while (pieces.size() < 5) pieces.append(QString());
  return pieces.mid(0, 5);
}

QString replacearguments(const QString& body, const QStringList& arguments) {
  QString out;
  out.reserve(body.size());
  for (qsizetype i = 0; i < body.size(); ++i) {
    if (body[i] == '$' && i + 1 < body.size() && body[i + 1] >= '1' && body[i + 1] <= '5') {
      // "$1" reads index 0. value() gives an empty string past the end of a shorter list, and
      // "$12" is argument 1 followed by a "2".
      out.append(arguments.value(body[i + 1].unicode() - '1'));
      ++i;
    } else {
      out.append(body[i]);
    }
  }
  return out;
}

QStringList aliaspieces(const QString& body) {
  static const QString cut = QStringLiteral("  /");
  QStringList out;
  QString rest = body;
  while (!rest.trimmed().isEmpty()) {
    const qsizetype at = rest.indexOf(cut);
    if (at < 0) {
      out.append(rest);
      break;
    }
    out.append(rest.left(at));
    // Skips the two blanks but keeps the "/": "/a  /b" gives "/a" and "/b". Each cut shortens the
    // rest, so the loop ends.
    rest = rest.mid(at + 2);
  }
  return out;
}

QStringList textlines(const QString& text) {
  QString normal = text;
  // CR LF must go first, or the next replacement would turn it into two breaks.
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normal.replace('\r', '\n');
  QStringList lines = normal.split('\n');
  // An empty text splits into one empty string, so it ends up as no lines; "a\n\n" keeps "a" and
  // one empty line.
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace commandwords
