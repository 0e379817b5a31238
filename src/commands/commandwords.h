#pragma once
// The word rules of the slash commands and aliases, written once.
#include <QString>
#include <QStringList>

namespace commandwords {

// The first word is the text before the first blank, the rest the text after that blank. Without
// a blank the first word is empty and the rest is the whole text.
struct Split {
  QString first;
  QString rest;
};
Split splitfirst(const QString& text);

// A line begins with a command word when its first characters, lower-cased, are the word and a
// blank or the end of the line follows them.
bool beginswithword(const QString& line, QLatin1StringView word);

// $1 to $5 of an alias call: the argument text with one blank appended, cut at every blank; the
// first five pieces (consecutive blanks give empty ones, missing ones are empty).
QStringList aliasarguments(const QString& argumenttext);
// Every "$1" to "$5" replaced by its argument; inserted text is not scanned again.
QString replacearguments(const QString& body, const QStringList& arguments);
// The body cut before every two blanks followed by "/": the pieces in order (each begins with "/"
// but perhaps the first); the cutting stops when the rest, trimmed, is empty.
QStringList aliaspieces(const QString& body);

// A text split at its line breaks (CR LF, LF or CR). A break at the very end gives no last line.
QStringList textlines(const QString& text);

}  // namespace commandwords
