/*
 * Strips formatting codes from chat text and checks channel names, each in one pass over the
 * characters.
 */
#include "irc/controlcodes.h"

namespace {
bool isdigitorcomma(QChar c) { return (c >= '0' && c <= '9') || c == ','; }
}  // namespace

QString stripcontrolcodes(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == 2 || c == 15 || c == 22 || c == 31) continue;
    if (c == 3) {
      // At most five characters go with the code: byte 3 and "04,12Hi" leave "Hi", and a sixth
      // digit would stay as text.
      qsizetype n = 0;
      while (n < 5 && i + 1 < text.size() && isdigitorcomma(text[i + 1])) {
        ++i;
        ++n;
      }
      continue;
    }
    out.append(text[i]);
  }
  return out;
}

bool isvalidchannelname(const QString& name) {
  if (name.size() < 2 || name.size() > 200) return false;
  if (!QStringLiteral("#&+!").contains(name[0])) return false;
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c == ' ' || c == ',' || c.unicode() == 0x7f) return false;
  return true;
}
