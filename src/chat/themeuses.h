#pragma once
// Which theme a new window gets. `themeuses` holds one entry per theme with uses: the theme name,
// then each use as "," + a marker ("CH" channel, "PC" private chat, "DC" DCC chat) + a channel or
// nick, or + "!unused!" for the default of that kind of window. Names and markers compare
// ignoring letter case; a use belongs to one entry at most.
#include <QString>
#include <QStringList>

// The theme for a new window of the channel or with the nick: the entry holding its use, else
// the one holding the kind's default, else the first entry; the built-in theme when there is no
// entry at all, so that a first start shows readable windows.
QString findchanneltheme(const QStringList& themeuses, const QString& channel);
QString findprivatetheme(const QStringList& themeuses, const QString& nick);
QString finddcctheme(const QStringList& themeuses, const QString& nick);

// The use of the editor's kind choice (0 to 2 the defaults, 3 to 5 channel, private and DCC chat)
// with its argument; empty for a named kind without an argument.
QString themeuseforkind(int kind, const QString& argument);
// Moves the use to the theme's entry (lower-cased; a new entry at the end when it has none).
void addthemeuse(QStringList& themeuses, const QString& themename, const QString& use);
// Takes the use (letter case counting) out of the first entry of the theme that holds it; false
// when none does.
bool deletethemeuse(QStringList& themeuses, const QString& themename, const QString& use);

// The editor's rows for the uses of a theme, in order ("Channel Default", "Channel #a", ...).
QStringList themeuserows(const QStringList& themeuses, const QString& themename);
// The use a row stands for; empty for the default rows, which are never deleted.
QString themeuseforrow(const QString& row);

// `Tthemewiz`: the themes of folder to pick one for a chat. themewizresult: the file name chosen
// (with its extension), or "-1" when cancelled.
struct TthemewizFields {
  static constexpr const char* classname = "Tthemewiz";
  QString folder;
  QString themewizresult = QStringLiteral("-1");
};
