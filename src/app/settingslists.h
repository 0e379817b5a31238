#pragma once
// The lists of velmar.ini, each kept in several keys of its section: the receive filters and the
// aliases (a last-index key and numbered keys), the sound links (a fixed set of numbered keys),
// the permanent ignores (numbered keys up to the first empty one), the theme uses and the
// favourite channels (a last-index key and numbered keys), and the values that pack a list into
// one text (the notify nicks and the notify column toggles).
#include <QString>
#include <QStringList>

#include "base/settings.h"

class IniFile;

namespace settingslists {

QStringList readfilters(const IniFile& ini);
void writefilters(IniFile& ini, const QStringList& filterlist);
QStringList readaliases(const IniFile& ini);
void writealiases(IniFile& ini, const QStringList& aliaslist);

// Items in the Sound page's order, each its caption unless a file is linked.
QList<Settings::Sound::Item> readsoundlist(const IniFile& ini);
void writesoundlist(IniFile& ini, const QList<Settings::Sound::Item>& soundlist);

QStringList readignores(const IniFile& ini);
void writeignores(IniFile& ini, const QStringList& nicks);

QStringList readthemeuses(const IniFile& ini);
void writethemeuses(IniFile& ini, const QStringList& themeuses);

// A favourite as stored: the five fields separated by 0x82, or channel "  -  " description, or
// the channel alone.
Settings::Favorite parsefavorite(const QString& value);
QString favoritevalue(const Settings::Favorite& f);
QList<Settings::Favorite> readfavorites(const IniFile& ini);
void writefavorites(IniFile& ini, const QList<Settings::Favorite>& favorites);

// NOTIFY/notifylimit: a character a toggle, "0" up and anything else (or none) down.
void readnotifylimit(const QString& value, Settings::Notify& notify);
QString notifylimit(const Settings::Notify& notify);
// NOTIFY/notifies: nicks separated by ",".
QStringList readnotifies(const QString& value);

}  // namespace settingslists
