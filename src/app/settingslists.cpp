/*
 * Turns lists and packed texts into ini keys and back, in pairs of a reader and a writer that must
 * agree on key names and layout. Filters, aliases, theme uses and favourites store their last
 * index beside numbered keys; ignored nicks run to the first empty value, and sounds follow a
 * fixed set of captions. The writers only add or replace keys, so leftovers of a longer list stay
 * unless the caller empties the section first, as writesettings does for all of these except the
 * sounds.
 */
#include "app/settingslists.h"

#include <array>

#include "irc/favourites.h"
#include "platform/inifile.h"
#include "scripts/soundevents.h"

namespace settingslists {
namespace {

const QString top = QStringLiteral("top");

// The last index of a list: none when the key is missing or no number.
int lastindex(const IniFile& ini, const QString& section, const QString& key) {
  // The -1 keeps the loops up to and including this index from running. An empty list is stored
  // the same way, as its size less one.
  return ini.readInteger(section, key, -1);
}

// The text between separator n - 1 and n (the rest after the last for the final field).
QString field(const QStringList& parts, int n) { return n < parts.size() ? parts[n] : QString(); }

// The order is the order of characters in the stored text, so moving an entry changes what saved
// values mean.
bool Settings::Notify::*const toggles[] = {
    &Settings::Notify::addressbutton, &Settings::Notify::channelsbutton, &Settings::Notify::idlebutton,
    &Settings::Notify::namebutton,    &Settings::Notify::pingbutton,     &Settings::Notify::serverbutton,
    &Settings::Notify::timebutton,    &Settings::Notify::versionbutton,
};

}  // namespace

// Empty entries are dropped and later ones move up: a top of 2 with key 1 missing gives two lines.
QStringList readfilters(const IniFile& ini) {
  const QString section = QStringLiteral("FILTERS");
  QStringList lines;
  for (int i = 0, n = lastindex(ini, section, top); i <= n; ++i) {
    const QString v = ini.readString(section, QString::number(i));
    if (!v.isEmpty()) lines.append(v);
  }
  return lines;
}

void writefilters(IniFile& ini, const QStringList& filterlist) {
  const QString section = QStringLiteral("FILTERS");
  // Counts blank lines too, although they get no key. Three lines with a blank second give a top
  // of 2 and the keys 0 and 2, so the reader still reaches the last one.
  ini.writeInteger(section, top, int(filterlist.size()) - 1);
  for (int i = 0; i < filterlist.size(); ++i)
    if (!filterlist[i].trimmed().isEmpty()) ini.writeString(section, QString::number(i), filterlist[i]);
}

// Unlike the filters, empty lines are kept, so each alias line keeps its position.
QStringList readaliases(const IniFile& ini) {
  const QString section = QStringLiteral("ALIASES");
  QStringList lines;
  for (int i = 0, n = lastindex(ini, section, top); i <= n; ++i)
    lines.append(ini.readString(section, QString::number(i)));
  return lines;
}

void writealiases(IniFile& ini, const QStringList& aliaslist) {
  const QString section = QStringLiteral("ALIASES");
  ini.writeInteger(section, top, int(aliaslist.size()) - 1);
  for (int i = 0; i < aliaslist.size(); ++i) ini.writeString(section, QString::number(i), aliaslist[i]);
}

// The captions decide how many items there are, and keys beyond them are not read.
QList<Settings::Sound::Item> readsoundlist(const IniFile& ini) {
  QList<Settings::Sound::Item> items;
  for (size_t i = 0; i < soundevents::captions.size(); ++i) {
    const std::string_view c = soundevents::captions[i];
    const QString caption = QString::fromLatin1(c.data(), qsizetype(c.size()));
    const QString v = ini.readString(QStringLiteral("SOUND"), "s" + QString::number(i), QStringLiteral("0,"));
    // Skips the flag and the comma: "1,ding.wav" gives a checked item with the file ding.wav,
    // while "0," leaves the bare caption.
    const QString file = v.mid(2);
    items.append({file.trimmed().isEmpty() ? caption : caption + " - " + file, v.startsWith('1')});
  }
  return items;
}

void writesoundlist(IniFile& ini, const QList<Settings::Sound::Item>& soundlist) {
  for (int i = 0; i < soundlist.size(); ++i) {
    const QString text = soundlist[i].text.trimmed();
    const qsizetype dash = text.indexOf('-');
    // Steps over the dash and the blank after it. In "Join - a.wav" the dash is at 5, so the file
    // starts at 7.
    const QString file = dash < 0 ? QString() : text.mid(dash + 2);
    ini.writeString(QStringLiteral("SOUND"), "s" + QString::number(i),
                    (soundlist[i].checked ? QStringLiteral("1,") : QStringLiteral("0,")) + file);
  }
}

QStringList readignores(const IniFile& ini) {
  // Up to the first empty value: every nick the shutdown wrote comes back.
  QStringList nicks;
  for (int n = 0;; ++n) {
    const QString v = ini.readString(QStringLiteral("IGNORE"), "i" + QString::number(n));
    if (v.isEmpty()) break;
    nicks.append(v);
  }
  return nicks;
}

// No count is stored, so the list must hold no empty nick: the reader would stop there.
void writeignores(IniFile& ini, const QStringList& nicks) {
  for (int n = 0; n < nicks.size(); ++n)
    ini.writeString(QStringLiteral("IGNORE"), "i" + QString::number(n), nicks[n]);
}

QStringList readthemeuses(const IniFile& ini) {
  const QString section = QStringLiteral("DISPLAY");
  QStringList uses;
  // The default here is 0, not -1, so without the key the entry 0 is still tried; it is dropped if
  // empty.
  for (int i = 0, n = ini.readInteger(section, QStringLiteral("lasttheme"), 0); i <= n; ++i) {
    const QString v = ini.readString(section, QString::number(i));
    if (!v.isEmpty()) uses.append(v);
  }
  return uses;
}

void writethemeuses(IniFile& ini, const QStringList& themeuses) {
  const QString section = QStringLiteral("DISPLAY");
  ini.writeInteger(section, QStringLiteral("lasttheme"), int(themeuses.size()) - 1);
  for (int i = 0; i < themeuses.size(); ++i) ini.writeString(section, QString::number(i), themeuses[i]);
}

// Takes three layouts: fields split by the separator, a channel and description around a spaced
// dash, or a channel alone. Fields that are absent come out empty.
Settings::Favorite parsefavorite(const QString& value) {
  const QChar separator(0x82);
  if (value.contains(separator)) {
    const QStringList parts = value.split(separator);
    // The join commands take everything after the fourth separator.
    return {field(parts, 0), field(parts, 1), field(parts, 2), field(parts, 3),
            parts.size() > 4 ? parts.mid(4).join(separator) : QString()};
  }
  const QString dash = QStringLiteral("  -  ");
  // In "#a  -  talk" the dash text starts at 2 and is 5 long, so the description starts at 7.
  if (const qsizetype at = value.indexOf(dash); at >= 0) return {value.left(at), value.mid(at + dash.size())};
  return {value};
}

// Puts in all four separators even around empty fields, so what it writes is read by the first
// branch of parsefavorite.
QString favoritevalue(const Settings::Favorite& f) {
  // A field never holds a separator: a topic kept as a description must not come back as a key,
  // a web site or join commands.
  const QChar s(0x82);
  return favoritefield(f.channel) + s + favoritefield(f.description) + s + favoritefield(f.password) + s +
         favoritefield(f.website) + s + favoritefield(f.commands);
}

// An empty value still makes a row, with an empty channel.
QList<Settings::Favorite> readfavorites(const IniFile& ini) {
  const QString section = QStringLiteral("CHANNELS");
  QList<Settings::Favorite> rows;
  for (int i = 0, n = lastindex(ini, section, QStringLiteral("topfav")); i <= n; ++i)
    rows.append(parsefavorite(ini.readString(section, "fav" + QString::number(i))));
  return rows;
}

void writefavorites(IniFile& ini, const QList<Settings::Favorite>& favorites) {
  const QString section = QStringLiteral("CHANNELS");
  ini.writeInteger(section, QStringLiteral("topfav"), int(favorites.size()) - 1);
  for (int i = 0; i < favorites.size(); ++i)
    ini.writeString(section, "fav" + QString::number(i), favoritevalue(favorites[i]));
}

// Anything but '0' is on, and so is a position past the end: "10" turns off only the second
// switch.
void readnotifylimit(const QString& value, Settings::Notify& notify) {
  for (int i = 0; i < int(std::size(toggles)); ++i) notify.*toggles[i] = i >= value.size() || value[i] != '0';
}

QString notifylimit(const Settings::Notify& notify) {
  QString out;
  for (bool Settings::Notify::*t : toggles) out += notify.*t ? '1' : '0';
  return out;
}

// Splitting an empty text gives one empty string; removing it makes that an empty list. "a,,b"
// gives two nicks.
QStringList readnotifies(const QString& value) {
  QStringList nicks = value.split(',');
  nicks.removeAll(QString());
  return nicks;
}

}  // namespace settingslists
