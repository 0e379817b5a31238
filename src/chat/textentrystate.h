#pragma once
// What an input line remembers: the history of entered texts with its Up/Down position, and the
// F1 nick completion being cycled. The widget (Ttextentry) feeds it keys; it holds no widget.
#include <QString>
#include <QStringList>

class TextEntryState {
 public:
  static constexpr int maxhistory = 99;

  // Enter with the typed text: false when it is blank (nothing happens, the line keeps its text);
  // else the text, as typed, joins the history and the line is to be cleared and the text sent.
  bool enter(const QString& text);

  // F1 on the line (channel: the window is a channel; entries: its nick list, sort letter and
  // nick). True when the line changed; the caret then goes to its end.
  bool complete(QString& line, bool channel, const QStringList& entries);

  // Any key other than F1 ends a completion; Up and Down then walk the history. True when the line
  // changed.
  enum class Key { up, down, other };
  bool otherkey(Key key, QString& line);

  const QStringList& history() const { return history_; }
  int historyindex() const { return historyindex_; }

 private:
  void resetcompletion();

  QStringList history_;
  int historyindex_ = -1;
  int completeindex_ = 0;
  QString completeprefix_;
  bool completing_ = false;
};
