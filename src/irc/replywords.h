#pragma once
// The word rules that decide the texts shown for received lines: each rule is written once here,
// as a function over the parsed line (or over a word of it), and every processor uses these.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "irc/ircline.h"

// A reply with the server's prefix, in the words its handlers use.
struct ServerReply {
  QString prefix;   // with its ":"
  QString command;  // the word after the prefix
  QString target;   // the word after the command
  QString rest;     // the line after the target
  QString text;     // rest without one leading ":"
  QString param;    // the word of rest before its first blank
  bool resthasblank = false;
  QStringList params;  // the parameters after the target, a trailing one without its ":"
};

// What a reply says, as it is shown: its parameters after the target joined by blanks, so the
// colon that marks the trailing one is never shown.
QString replytext(const ServerReply& r);
// The words of a reply. False when it lacks a prefix, a command or a target.
bool replywords(const IrcLine& line, ServerReply& out);
// The same for a line not yet parsed.
bool parsereply(const QString& line, ServerReply& out);

// The text before the first blank; the whole text when it has none.
QString firstword(const QString& text);
// The text after the first word, its blank and one more character; empty when it has no blank.
QString afterfirstword(const QString& text);
// Every ":" removed in one pass from the left; a ":" directly after a removed one stays.
QString removecolons(const QString& text);
// The nick-list entry of one NAMES name: every member prefix of `prefixes` stripped, the highest
// kept as the letter "a" (its mode is "o" or ranks above it in `prefixmodes`), "b" (ranks at
// most as "v") or "c". `prefixmodes` and `prefixes` name the modes and their prefixes, highest
// first, as the server announces them (005 PREFIX). Empty for a name of prefixes alone.
QString namesentry(const QString& name, const QString& prefixmodes = QStringLiteral("ov"),
                   const QString& prefixes = QStringLiteral("@+"));
// The nick-list entries of the names of one NAMES reply: "a" operators, "b" voiced, "c" others.
QStringList namesentries(const QString& names, const QString& prefixmodes = QStringLiteral("ov"),
                         const QString& prefixes = QStringLiteral("@+"));
// The channel and the names of a NAMES reply (353, also 366) from its parameters after the own
// nick: the last is the names, the one before it the channel. False when it names no channel
// (a name that begins with none of chantypes).
bool namesreply(const QStringList& params, const QString& chantypes, QString& channel, QString& names);
// The commands on connect, each with its "/", in order; none when the text does not begin with
// "/". Commands are separated by a blank and a "/".
QStringList connectcommands(const QString& currentservercommand);

// The answer to a PING as received: the same bytes with "PONG" in place of "PING". A line with a
// prefix is answered when its second word is PING and a blank follows. Null when the line is no
// PING that gets an answer. Bytes, not text: the token goes back exactly as it came.
QByteArray pongfor(const QByteArray& received);
// The text an ERROR line shows: from its first "(" when it has one. False when the line is not
// "ERROR :" and its text.
bool errortext(const QString& line, QString& text);

// A line with another user's prefix, in the words its handling uses.
struct Usermessage {
  QString nick;
  QString nicklower;
  QString userhost;  // the prefix after "!", lower-cased
  QString command;   // upper-cased
  QString target;    // the word after the command; without a further blank, the rest less one ":"
  QString text;      // after the target and its blank, less one leading ":"
  QStringList params;  // the parameters after the target, a trailing one without its ":"
};
// The words of a user message. False for a line without "!" in its prefix or without a command.
bool usermessagewords(const IrcLine& line, Usermessage& out);
// A KICK's text: the victim before the first blank, the reason after it less its ":" and trimmed.
// A text without a comment gives an empty reason.
void kickwords(const QString& text, QString& victim, QString& reason);
// A QUIT's reason: the target, a blank and the text, less one leading ":".
QString quitreason(const Usermessage& m);
