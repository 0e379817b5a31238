#pragma once
// The receive buffer of the server link and its cutting into lines. Pure: bytes in, lines out.
#include <QByteArray>

class LineFramer {
 public:
  // A partial line longer than this is dropped: a peer that never sends LF cannot make the buffer
  // grow without end.
  static constexpr qsizetype maxline = 64 * 1024;

  // Appends received bytes. Returns true when a partial line passed the limit and was dropped
  // (the rest of that line, up to its LF, is dropped as well).
  bool append(const QByteArray& bytes);
  // Cuts the next whole line out of the buffer, without its LF and a CR just before the LF.
  // Returns false when no whole line is waiting. The line may be empty (callers skip those).
  bool takeline(QByteArray& line);
  bool isEmpty() const { return buffer_.size() == start_; }
  qsizetype size() const { return buffer_.size() - start_; }
  void clear();

 private:
  QByteArray buffer_;
  qsizetype start_ = 0;      // taken lines are removed lazily, so one read is not copied per line
  bool discarding_ = false;  // inside an over-long line: drop up to its LF
};
