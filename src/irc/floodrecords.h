#pragma once
// The flood records: lines counted per user@host within five seconds. Keyed by user@host and kept
// in the order of their first lines, so the sweep looks only at the records it frees, and bounded:
// when too many senders are counted at once the oldest record goes first.
#include <QHash>
#include <QString>
#include <deque>

class FloodRecords {
 public:
  // A record whose first line lies more than this far back is swept (five whole seconds).
  static constexpr qint64 window = 6000;  // ms
  static constexpr int maxrecords = 16384;

  // Counts a line of user@host at now (monotonic ms); true when it completes a flood: more than
  // limit lines within the window. A flood frees the sender's record.
  bool countline(const QString& userhost, const QString& nick, qint64 now, int limit);
  // Frees every record (the flood limit changed).
  void clear();
  int size() const { return int(records_.size()); }
  // The nick of the last counted line of a sender; empty when none is counted.
  QString nick(const QString& userhost) const;

 private:
  void sweep(qint64 now);

  struct Record {
    QString nick;
    int count = 0;  // lines after the first
    qint64 firstline = 0;
    quint64 id = 0;
  };
  struct Entry {
    qint64 firstline;
    QString userhost;
    quint64 id;
  };
  QHash<QString, Record> records_;
  // Every record's first line in time order; an entry whose id is no longer its record's is stale.
  std::deque<Entry> order_;
  quint64 nextid_ = 0;
};
