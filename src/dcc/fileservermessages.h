#pragma once
// The file server's message files (on connect, can't connect, greeting, timed message), plain
// text files in the program folder's "fileserver" folder, and the placeholders of their lines.
#include <QString>
#include <QStringList>

// What the placeholders stand for when a line is expanded.
struct Fsplaceholders {
  qint64 bytessent = 0;
  qint64 bytesgot = 0;
  double bestrate = 0;
  QString slotstotal;
  qint64 slotsused = 0;
  qint64 slotsleft = 0;
  qint64 totalgets = 0;
  QString maxgets;
  QString innick;
  QString mynick;
  QString trigger;
  QString ratio;
  QString startcredit;
  QString root;
  QString maxidle;
  QString credit;
  qint64 failedconnects = 0;
  QString server;
};

// Every placeholder of line replaced by its value; what a value brings in is not expanded again.
QString fsexpandplaceholders(const QString& line, const Fsplaceholders& values);

// A message file's lines without their line ends. Only a regular file is opened (a FIFO or a
// device named there would block the program); opened false when it could not be.
struct Fsmessagefile {
  bool opened = false;
  bool readerror = false;  // the lines end where reading failed
  QStringList lines;
};
Fsmessagefile readmessagefile(const QString& path);

// The greeting's lines as they go out: up to two empty lines in a row (the second ends it, also
// the end of the file); an empty line goes out empty.
QStringList greetinglines(const QStringList& lines);
// A notice file's lines as they go out: up to the first empty line.
QStringList noticelines(const QStringList& lines);
