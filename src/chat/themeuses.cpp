/*
 * Answers which theme a window gets and edits those assignments directly in the text of the
 * entries, without a parsed form. A use is handled with its leading comma, as in
 * "night,CH#a,PCbob", and finduse locates it for lookup, adding and deleting alike. For the
 * editor, themeuserows turns an entry into readable rows and themeuseforrow turns a chosen row
 * back into the use that deletethemeuse takes.
 */
#include "chat/themeuses.h"

#include "chat/themefile.h"

namespace {

QString entrytheme(const QString& entry) { return entry.section(QLatin1Char(','), 0, 0); }

// Where the whole use stands in the entry (up to the next comma or the end), or -1.
qsizetype finduse(const QString& entry, const QString& use, Qt::CaseSensitivity cs) {
  if (use.isEmpty()) return -1;
  // A hit that runs on into a longer name is passed over and the search resumes one character
  // later. In "dark,CH#abc,CH#a" the use ",CH#a" first hits at 4, where "b" follows, and is then
  // found at 11.
  for (qsizetype at = entry.indexOf(use, 0, cs); at >= 0; at = entry.indexOf(use, at + 1, cs)) {
    const qsizetype end = at + use.size();
    if (end == entry.size() || entry[end] == QLatin1Char(',')) return at;
  }
  return -1;
}

// Uses match whole: the use of "#a" is not one of "#abc", nor that of "bob" one of "bobby".
QString findtheme(const QStringList& themeuses, const QString& marker, const QString& name) {
  if (themeuses.isEmpty()) return newtheme1;
  const QString key = marker + name;
  const QString defaultkey = marker + QStringLiteral("!unused!");
  const QString* fallback = &themeuses.first();
  for (const QString& entry : themeuses) {
    // A default is only remembered, because a later entry may name the window itself. With
    // "dark,CH!unused!" and "light,CH#a", channel #a gets light and #b gets dark.
    if (finduse(entry, defaultkey, Qt::CaseInsensitive) >= 0) fallback = &entry;
    if (finduse(entry, key, Qt::CaseInsensitive) >= 0) return entrytheme(entry);
  }
  return entrytheme(*fallback);
}

}  // namespace

QString findchanneltheme(const QStringList& themeuses, const QString& channel) {
  return findtheme(themeuses, QStringLiteral(",ch"), channel);
}
QString findprivatetheme(const QStringList& themeuses, const QString& nick) {
  return findtheme(themeuses, QStringLiteral(",pc"), nick);
}
QString finddcctheme(const QStringList& themeuses, const QString& nick) {
  return findtheme(themeuses, QStringLiteral(",dc"), nick);
}

QString themeuseforkind(int kind, const QString& argument) {
  static const char* const markers[] = {",CH", ",PC", ",DC"};
  if (kind < 0 || kind > 5) return {};
  if (kind < 3) return QLatin1String(markers[kind]) + QStringLiteral("!unused!");
  // Kinds 3 to 5 reuse the markers of 0 to 2: kind 4 with " bob " gives ",PCbob".
  const QString name = argument.trimmed();
  return name.isEmpty() ? QString() : QLatin1String(markers[kind - 3]) + name;
}

void addthemeuse(QStringList& themeuses, const QString& themename, const QString& use) {
  if (use.isEmpty()) return;
  for (QString& entry : themeuses) {
    const qsizetype at = finduse(entry, use, Qt::CaseInsensitive);
    if (at < 0) continue;
    // Removing before adding keeps a use in one place, even when the theme already had it. An
    // entry that loses its last use stays as a bare name, so it can still serve as the first-entry
    // fallback.
    entry.remove(at, use.size());
    break;
  }
  const QString theme = themename.toLower();
  for (QString& entry : themeuses) {
    if (entrytheme(entry).toLower() != theme) continue;
    entry += use;
    return;
  }
  themeuses.append(theme + use);
}

bool deletethemeuse(QStringList& themeuses, const QString& themename, const QString& use) {
  const QString theme = themename.toLower();
  for (QString& entry : themeuses) {
    if (!entry.startsWith(theme)) continue;
    const qsizetype at = finduse(entry, use, Qt::CaseSensitive);
    if (at < 0) continue;
    // The leading comma goes with the use, which leaves the rest well formed: "dark,CH#a,PCbob"
    // less ",CH#a" is "dark,PCbob".
    entry.remove(at, use.size());
    return true;
  }
  return false;
}

QStringList themeuserows(const QStringList& themeuses, const QString& themename) {
  const QString theme = themename.toLower();
  for (const QString& entry : themeuses) {
    if (!entry.contains(QLatin1Char(',')) || entrytheme(entry) != theme) continue;
    QStringList rows;
    const QStringList uses = entry.split(QLatin1Char(',')).mid(1);
    for (const QString& use : uses) {
      // The first two characters are the marker and the rest is the name, so "CH#a" becomes
      // "Channel #a". An unknown marker produces no row.
      const QString marker = use.left(2), name = use.mid(2);
      const bool isdefault = name == QLatin1String("!unused!");
      if (marker == QLatin1String("CH"))
        rows << (isdefault ? QStringLiteral("Channel Default") : QStringLiteral("Channel ") + name);
      else if (marker == QLatin1String("PC"))
        rows << (isdefault ? QStringLiteral("Private Default") : QStringLiteral("Private: ") + name);
      else if (marker == QLatin1String("DC"))
        rows << (isdefault ? QStringLiteral("DCC Default") : QStringLiteral("DCC: ") + name);
    }
    return rows;
  }
  return {};
}

QString themeuseforrow(const QString& row) {
  static const struct {
    const char* prefix;
    const char* marker;
  } rows[] = {{"Channel ", ",CH"}, {"Private: ", ",PC"}, {"DCC: ", ",DC"}};
  // This test has to precede the prefixes: "Channel Default" also begins with "Channel " and would
  // otherwise turn into the use ",CHDefault".
  if (row == QLatin1String("Channel Default") || row == QLatin1String("Private Default") ||
      row == QLatin1String("DCC Default"))
    return {};
  for (const auto& [prefix, marker] : rows)
    if (row.startsWith(QLatin1String(prefix))) return QLatin1String(marker) + row.mid(int(qstrlen(prefix)));
  return {};
}
