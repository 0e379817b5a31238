#include "irc/lineframing.h"

bool LineFramer::append(const QByteArray& bytes) {
  if (start_ > 0) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
  QByteArray data = bytes;
  if (discarding_) {
    const qsizetype lf = data.indexOf('\n');
    if (lf < 0) return false;
    data.remove(0, lf + 1);
    discarding_ = false;
  }
  buffer_.append(data);
  const qsizetype lastlf = buffer_.lastIndexOf('\n');
  if (buffer_.size() - (lastlf + 1) <= maxline) return false;
  buffer_.truncate(lastlf + 1);
  discarding_ = true;
  return true;
}

bool LineFramer::takeline(QByteArray& line) {
  const qsizetype lf = buffer_.indexOf('\n', start_);
  if (lf < 0) return false;
  qsizetype end = lf;
  if (end > start_ && buffer_.at(end - 1) == '\r') --end;
  line = buffer_.mid(start_, end - start_);
  start_ = lf + 1;
  if (start_ >= buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return true;
}

void LineFramer::clear() {
  buffer_.clear();
  start_ = 0;
  discarding_ = false;
}
