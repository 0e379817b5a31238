#pragma once
// The receive buffer of the server link and its cutting into lines. Pure: bytes in, lines out.
#include <QByteArray>

class LineFramer {
 public:
  // A line longer than this is dropped: a peer that never sends LF cannot make the buffer grow
  // without end.
  static constexpr qsizetype maxline = 64 * 1024;

  // Appends received bytes. Returns true when a line passed the limit and was dropped (the rest
  // of that line, up to and including its LF, is dropped as well).
  bool append(const QByteArray& bytes);
  // Cuts the next whole line out of the buffer, without its LF and a CR just before the LF.
  // Returns false when no whole line is waiting. The line may be empty (callers skip those).
  bool takeline(QByteArray& line);
  bool isEmpty() const { return buffer_.size() == start_; }
  qsizetype size() const { return buffer_.size() - start_; }
  void clear();
  // The bytes looked at in search of line ends since construction: each received byte is looked
  // at a bounded number of times, however the stream is split into reads.
  qint64 searched() const { return searched_; }

 private:
  qsizetype find(const QByteArray& bytes, qsizetype from, qsizetype to) const;

  QByteArray buffer_;
  qsizetype start_ = 0;      // taken lines are removed lazily, so one read is not copied per line
  qsizetype complete_ = 0;   // the end of the last whole line in buffer_ (after its LF)
  qsizetype partial_ = 0;    // the bytes of the line not yet ended, at the end of buffer_
  bool discarding_ = false;  // inside an over-long line: drop up to its LF
  mutable qint64 searched_ = 0;
};
