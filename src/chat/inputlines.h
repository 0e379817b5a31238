#pragma once
// What a window's input line asks of the program: Enter hands over the typed text, F1 asks for
// the nicks to complete from. The line names itself; its window is found from it.
#include <QObject>
#include <QString>
#include <QStringList>

class InputLines {
 public:
  virtual ~InputLines() = default;
  virtual void entered(QObject* textentry, const QString& text) = 0;
  // The nick-list entries (sort letter and nick) of the line's channel window; none elsewhere.
  virtual QStringList nickentries(QObject* textentry) const = 0;
};
