#include "chat/chatword.h"

#include <algorithm>
#include <limits>

namespace {

// UTF-8 of text into out (room for 3 bytes per unit); a lone surrogate becomes U+FFFD.
int encodeutf8(QStringView text, char* out) {
  char* p = out;
  const int n = int(text.size());
  for (int i = 0; i < n; ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      *p++ = char(c);
    } else if (c < 0x800) {
      *p++ = char(0xC0 | c >> 6);
      *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = char(0xE0 | c >> 12);
      *p++ = char(0x80 | (c >> 6 & 0x3F));
      *p++ = char(0x80 | (c & 0x3F));
    } else {
      *p++ = char(0xF0 | c >> 18);
      *p++ = char(0x80 | (c >> 12 & 0x3F));
      *p++ = char(0x80 | (c >> 6 & 0x3F));
      *p++ = char(0x80 | (c & 0x3F));
    }
  }
  return int(p - out);
}

std::int16_t clamp16(int v) {
  return std::int16_t(std::clamp(v, int(std::numeric_limits<std::int16_t>::min()),
                                 int(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

size_t qHash(const Runformat& f, size_t seed) {
  return qHashMulti(seed, f.fontname, f.size, f.bold, f.italic, f.underline, f.color, f.backcolor, f.hasback,
                    f.height);
}

int Chatwords::intern(const Runformat& format) {
  const auto it = formatindex_.constFind(format);
  if (it != formatindex_.cend()) return *it;
  // Half a million formats would take thousands of themes in one view: past that the new ones
  // share the last.
  if (formats_.size() == maxformats) return int(maxformats - 1);
  const int index = int(formats_.size());
  formats_.push_back(format);
  formatindex_.insert(format, index);
  return index;
}

void Chatwords::append(QStringView text, int width, int format, bool linestart) {
  const std::size_t most = std::size_t(text.size()) * 3;
  // A run's text never crosses from one chunk into the next, and begins inside a chunk.
  if (text_.empty() || textused_ + most > textchunksize || textused_ == textchunksize) {
    if (!text_.empty()) textfilled_.push_back(std::uint32_t(textused_));
    text_.push_back(std::make_unique<char[]>(textchunksize));
    textused_ = 0;
  }
  const int length = encodeutf8(text, text_.back().get() + textused_);
  const std::uint64_t start = std::uint64_t(text_.size() - 1) * textchunksize + textused_;
  const std::size_t i = runs_.size();
  if ((i & ((std::size_t(1) << runchunkbits) - 1)) == 0) {
    textbase_.push_back(start);
    rowbase_.push_back(0);
  }
  Run r{};
  r.text = std::uint32_t(start - textbase_.back());
  r.width = clamp16(width);
  r.packed = std::uint32_t(format) << formatshift | (linestart ? linestartbit : 0);
  textused_ += std::size_t(length);
  if (linestart) lines_.push_back(std::uint32_t(i));
  runs_.push_back(r);
}

std::size_t Chatwords::textlength(int i) const {
  const std::uint64_t start = textstart(i);
  const std::uint64_t chunk = start / textchunksize;
  if (i + 1 < count()) {
    const std::uint64_t next = textstart(i + 1);
    if (next / textchunksize == chunk) return std::size_t(next - start);
  }
  const std::size_t filled = chunk < textfilled_.size() ? textfilled_[size_t(chunk)] : textused_;
  return std::size_t(chunk * textchunksize + filled - start);
}

QString Chatwords::text(int i) const {
  const std::uint64_t start = textstart(i);
  return QString::fromUtf8(text_[size_t(start / textchunksize)].get() + start % textchunksize,
                           qsizetype(textlength(i)));
}

void Chatwords::place(int i, int x, int row, int y) {
  Run& r = runs_[size_t(i)];
  r.x = clamp16(x);
  std::int32_t& base = rowbase_[size_t(i) >> runchunkbits];
  if ((size_t(i) & ((std::size_t(1) << runchunkbits) - 1)) == 0) base = row;
  r.packed = (r.packed & ~rowmask) | (std::uint32_t(row - base) & rowmask);
  if (size_t(row) >= rowtops_.size()) rowtops_.resize(size_t(row) + 1);
  rowtops_[size_t(row)] = y;
}

int Chatwords::firstofrow(int row, int hint) const {
  int hi = qBound(0, hint, count()), step = 1, lo = hi - 1;
  while (lo > 0 && this->row(lo) >= row) {
    hi = lo;
    step *= 2;
    lo = hi - step;
  }
  return firstofrow(row, qMax(lo, 0), hi);
}

int Chatwords::firstofrow(int row, int lo, int hi) const {
  // The first run in [lo, hi) whose row is not below the wanted one.
  if (hi < count()) ++hi;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (this->row(mid) < row)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < count() && this->row(lo) == row ? lo : -1;
}

tword Chatwords::at(int i) const {
  const Runformat& f = format(i);
  tword w;
  w.text = text(i);
  w.height = f.height;
  w.width = width(i);
  w.linestart = linestart(i);
  w.x = x(i);
  w.y = y(i);
  w.row = row(i);
  w.bold = f.bold;
  w.italic = f.italic;
  w.underline = f.underline;
  w.size = f.size;
  w.fontname = f.fontname;
  w.color = f.color;
  w.backcolor = f.backcolor;
  w.hasback = f.hasback;
  return w;
}

void Chatwords::clear() {
  runs_.clear();
  rowbase_.clear();
  textbase_.clear();
  rowtops_.clear();
  lines_.clear();
  text_.clear();
  text_.shrink_to_fit();
  textfilled_.clear();
  textused_ = 0;
  formats_.clear();
  formatindex_.clear();
}

std::size_t Chatwords::bytes() const {
  return runs_.bytes() + rowtops_.bytes() + lines_.bytes() + text_.size() * textchunksize +
         text_.capacity() * sizeof(void*) + formats_.capacity() * sizeof(Runformat) +
         (rowbase_.capacity() + textfilled_.capacity()) * 4 + textbase_.capacity() * 8;
}
