#pragma once
// A line received from the server, split once into its prefix, command and parameters. Every
// processor of received lines works on this; the word rules that decide the texts shown are small
// functions over it, beside their processor.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct IrcLine {
  QString line;               // the whole decoded line, as received
  QString prefix;             // the prefix without its ":"; empty when the line has none
  QString nick;               // the prefix up to "!" (or "@"); the whole prefix when it has neither
  QString user;               // between "!" and "@"; empty when absent
  QString host;               // after "@"; empty when absent
  QString command;            // as sent (numerics stay text: "001")
  QStringList params;         // the last one without its ":" when it is a trailing parameter
  bool trailing = false;      // the last parameter was given after " :" (it may hold blanks)
  qsizetype paramstart = -1;  // offset in `line` of the first parameter; -1 when none

  bool hasprefix() const { return !prefix.isEmpty(); }
  // Parameter i, or an empty text when there are fewer.
  QString param(qsizetype i) const { return i < params.size() ? params[i] : QString(); }
  // The text of the line from parameter i on, as received (blanks kept, the ":" of a trailing
  // parameter kept): what the older word rules call "the rest of the line".
  QString restfrom(qsizetype i) const;
  // The command as a numeric (three digits), or -1.
  int numeric() const;

 private:
  friend IrcLine parseircline(const QString&);
  QList<qsizetype> offsets_;  // offset in `line` of each parameter as received
};

// Splits a line. Runs of blanks between words count as one; blanks before the prefix are skipped.
// An empty line (or one of blanks) gives an empty command.
IrcLine parseircline(const QString& line);
