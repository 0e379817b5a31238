/*
 * Turns control characters into visible hex escapes and back, one character at a time. escape
 * doubles a backslash just where unescape would otherwise misread it, so the two functions must
 * change together.
 */
#include "irc/controlescape.h"

namespace controlescape {

namespace {

bool textcode(char16_t c) { return c == 2 || c == 3 || c == 15 || c == 22 || c == 31; }

int hexvalue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

}  // namespace

bool escaped(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && !textcode(u)) || (u >= 0x7F && u <= 0x9F);
}

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (escaped(c)) {
      // The escaped range ends at 0x9F, so two digits are enough; padding turns BEL into "\x07",
      // the fixed width that unescape reads.
      out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, '0');
    } else if (c == '\\') {
      // Doubled where the next character would make it read as an escape.
      const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar(u' ');
      // Literal text "\x41" goes out as "\\x41" and comes back unchanged, while "\temp" keeps its
      // single backslash.
      out += (next == 'x' || next == '\\' || escaped(next)) ? QStringLiteral("\\\\") : QStringLiteral("\\");
    } else {
      out += c;
    }
  }
  return out;
}

QString unescape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == '\\' && i + 1 < text.size() && text.at(i + 1) == '\\') {
      // The pair is used up together, so its second backslash cannot start a hex escape.
      out += c;
      ++i;
    } else if (c == '\\' && i + 3 < text.size() && text.at(i + 1) == 'x' && hexvalue(text.at(i + 2)) >= 0 &&
               hexvalue(text.at(i + 3)) >= 0) {
      out += QChar(char16_t(hexvalue(text.at(i + 2)) * 16 + hexvalue(text.at(i + 3))));
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace controlescape
