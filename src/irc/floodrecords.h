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
  // limit lines within the window. A flood frees the sender's record. key: qHash(userhost).
  bool countline(size_t key, qint64 now, int limit);
  bool countline(const QString& userhost, qint64 now, int limit) { return countline(qHash(userhost), now, limit); }
  // Frees every record (the flood limit changed).
  void clear();
  int size() const { return int(records_.size()); }
  // Lines counted for a sender after its first; -1 when it has no record.
  int count(const QString& userhost) const;

 private:
  void sweep(qint64 now);

  struct Record {
    qint64 firstline = 0;
    quint32 id = 0;
    int count = 0;  // lines after the first
  };
  struct Entry {
    qint64 firstline;
    size_t key;
    quint32 id;
  };
  // Keyed by the 64-bit hash of the user@host, which is computed once a line: two senders would
  // share a count only if their hashes were equal.
  QHash<size_t, Record> records_;
  // Every record's first line in time order; an entry whose id is no longer its record's is stale.
  std::deque<Entry> order_;
  quint32 nextid_ = 0;
};
