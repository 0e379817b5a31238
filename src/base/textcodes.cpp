#include "base/textcodes.h"

namespace {

QChar codefor(QChar letter) {
  switch (letter.unicode()) {
    case 'b':
      return QChar(2);
    case 'u':
      return QChar(31);
    case 'r':
      return QChar(22);
    case 'o':
      return QChar(15);
    case 'k':
      return QChar(3);
    default:
      return QChar();
  }
}

}  // namespace

// Replacing the first code of each letter pass after pass gives the same text as one scan from
// the left: the inserted byte is never part of a code, so removing a code never joins the text
// on its two sides into a new one. The scan stays linear on long pastes.
void converttextcodes(QString& text) {
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    if (i + 2 < n && text[i] == '\\' && text[i + 1] == '\\') {
      const QChar code = codefor(text[i + 2]);
      if (!code.isNull()) {
        out.append(code);
        i += 3;
        continue;
      }
    }
    out.append(text[i]);
    ++i;
  }
  text = std::move(out);
}

QString convertedtextcodes(QString text) {
  converttextcodes(text);
  return text;
}
