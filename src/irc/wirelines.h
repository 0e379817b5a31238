#pragma once
// How one line given to sendtoserver becomes lines on the wire. Pure, so the cuts can be tested
// byte for byte.
#include <QByteArray>
#include <QList>
#include <QString>

namespace wirelines {

// No line on the wire is longer than this before its CR LF.
constexpr qsizetype maxline = 253;
// The text of a PRIVMSG goes out in pieces of at most this many bytes.
constexpr qsizetype privmsgpiece = 210;

// The UTF-8 bytes of text with CR, LF and NUL removed, so no text can end a line early or become
// two lines.
QByteArray clean(const QString& text);
// The first bytes of utf8 that fit into limit bytes without splitting a character.
qsizetype fit(const QByteArray& utf8, qsizetype from, qsizetype limit);

// The lines to send for one line, each without its CR LF: one line cut to maxline bytes, or for
// a PRIVMSG the prefix (up to and including the first ":") followed by each piece of its text.
// A PRIVMSG without ":" gives no line. Pieces are small enough that the prefix and the piece fit
// into maxline together, so no piece is ever cut again.
QList<QByteArray> cut(const QString& line);

// The USER line of the login. The user field is the e-mail address up to its "@". Servers refuse
// a USER line with an empty user or real-name field, so an address without a user part gives the
// user field from the ident text, else the nick, and an empty real name gives the nick.
QString userline(const QString& email, const QString& identd, const QString& realname, const QString& nick);

// A protocol answer built from received bytes (a PONG): CR, LF and NUL removed, so it stays one
// line that every server can read, and at most maxline bytes; every other byte goes back as it
// came.
QByteArray echo(const QByteArray& line);

}  // namespace wirelines
