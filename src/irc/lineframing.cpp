/*
 * Cuts a byte stream that arrives in arbitrary pieces into lines ended by LF. append() stores the
 * bytes, and takeline() hands out the lines between start_ and complete_, the end of the last
 * whole line; the partial_ bytes after it wait for their LF.
 */
#include "irc/lineframing.h"

#include <cstring>

qsizetype LineFramer::find(const QByteArray& bytes, qsizetype from, qsizetype to) const {
  const char* begin = bytes.constData() + from;
  const void* lf = std::memchr(begin, '\n', size_t(to - from));
  const qsizetype at = lf ? qsizetype(static_cast<const char*>(lf) - bytes.constData()) : -1;
  searched_ += (at < 0 ? to : at + 1) - from;
  return at;
}

bool LineFramer::append(const QByteArray& bytes) {
  // Taken lines leave the buffer only when they are most of it, so a read copies little.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.remove(0, start_);
    complete_ -= start_;
    start_ = 0;
  }
  bool dropped = false;
  qsizetype at = 0;
  while (at < bytes.size()) {
    const qsizetype lf = find(bytes, at, bytes.size());
    const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
    const qsizetype length = (lf < 0 ? end : lf) - at;
    if (discarding_) {
      discarding_ = lf < 0;
    } else if (partial_ + length > maxline) {
      // Takes back what earlier reads stored of this overlong line. If its LF has not come yet,
      // discarding_ makes later reads skip up to and including it.
      buffer_.truncate(buffer_.size() - partial_);
      partial_ = 0;
      discarding_ = lf < 0;
      dropped = true;
    } else {
      buffer_.append(bytes.constData() + at, end - at);
      if (lf < 0) {
        partial_ += length;
      } else {
        partial_ = 0;
        complete_ = buffer_.size();
      }
    }
    at = end;
  }
  return dropped;
}

bool LineFramer::takeline(QByteArray& line) {
  if (start_ >= complete_) return false;
  // complete_ sits just past an LF, so this search finds one.
  const qsizetype lf = find(buffer_, start_, complete_);
  qsizetype end = lf;
  if (end > start_ && buffer_.at(end - 1) == '\r') --end;
  line = buffer_.mid(start_, end - start_);
  start_ = lf + 1;
  if (start_ >= buffer_.size()) {
    buffer_.clear();
    start_ = complete_ = 0;
  }
  return true;
}

void LineFramer::clear() {
  buffer_.clear();
  start_ = 0;
  complete_ = 0;
  partial_ = 0;
  discarding_ = false;
}
