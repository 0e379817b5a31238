/*
 * Converts the typed codes first and then copies the text while swapping placeholders for values,
 * so codes inside a nick or channel stay as they are.
 */
#include "base/expandvars.h"

#include <array>
#include <utility>

#include "base/textcodes.h"

QString expandvars(const QString& text, const QString& nick, const QString& channel, const QString& yournick,
                   const QString& word) {
  const QString converted = convertedtextcodes(text);
  const std::array<std::pair<QLatin1String, const QString*>, 4> placeholders{{
      {QLatin1String("<nick>"), &nick},
      {QLatin1String("<yournick>"), &yournick},
      {QLatin1String("<channel>"), &channel},
      {QLatin1String("<word>"), &word},
  }};
  // One pass from the left, so nothing inserted is read again.
  QString out;
  qsizetype i = 0;
  while (i < converted.size()) {
    bool replaced = false;
    if (converted[i] == '<') {
      for (const auto& [name, value] : placeholders) {
        // The match is case-sensitive, and no placeholder is the beginning of another, so their
        // order in the table does not matter.
        if (QStringView(converted).mid(i).startsWith(name)) {
          out += *value;
          i += name.size();
          replaced = true;
          break;
        }
      }
    }
    // A "<" that starts no placeholder is copied like any other character.
    if (!replaced) out += converted[i++];
  }
  return out;
}
