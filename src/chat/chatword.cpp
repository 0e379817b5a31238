#include "chat/chatword.h"

#include <algorithm>
#include <cstring>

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

}  // namespace

size_t qHash(const Runformat& f, size_t seed) {
  return qHashMulti(seed, f.fontname, f.size, f.bold, f.italic, f.underline, f.color, f.backcolor, f.hasback,
                    f.height);
}

int Chatwords::intern(const Runformat& format) {
  const auto it = formatindex_.constFind(format);
  if (it != formatindex_.cend()) return *it;
  // Some 32,000 formats take every colour pair, with and without bold and underline, of a dozen
  // faces; the table is cut down to the formats in use whenever the oldest lines go. Past that the
  // new ones share the last.
  if (formats_.size() == maxformats) return int(maxformats - 1);
  const int index = int(formats_.size());
  formats_.push_back(format);
  formatindex_.insert(format, index);
  return index;
}

void Chatwords::appendbytes(const char* bytes, std::size_t n) {
  while (n > 0) {
    const std::size_t offset = std::size_t(textsize_ & (textchunksize - 1));
    if (offset == 0 && (textsize_ >> textchunkbits) == text_.size())
      text_.push_back(std::make_unique<char[]>(textchunksize));
    const std::size_t piece = std::min(n, textchunksize - offset);
    std::memcpy(text_[size_t(textsize_ >> textchunkbits)].get() + offset, bytes, piece);
    bytes += piece;
    n -= piece;
    textsize_ += piece;
  }
}

void Chatwords::appendrun(std::size_t length, int width, int format, bool linestart) {
  const std::size_t i = runs_.size();
  if ((i & groupmask) == 0) {
    textbase_.push_back(textsize_ - length);
    rowbase_.push_back(0);
  }
  Run r{};
  r.length = length;
  r.width = std::uint64_t(std::clamp(width, 0, maxwidth));
  r.format = std::uint64_t(format);
  r.linestart = linestart ? 1 : 0;
  if (linestart) lines_.push_back(std::uint32_t(i));
  runs_.push_back(r);
}

void Chatwords::append(QStringView text, int width, int format, bool linestart) {
  char buffer[3 * maxrunchars];
  const int length = encodeutf8(text.left(maxrunchars), buffer);
  appendbytes(buffer, std::size_t(length));
  appendrun(std::size_t(length), width, format, linestart);
}

std::uint64_t Chatwords::textstart(int i) const {
  // The runs of a group lie in one chunk of records, one after another.
  const std::size_t first = size_t(i) & ~groupmask;
  const Run* group = &runs_[first];
  std::uint64_t start = textbase_[first >> groupbits];
  for (std::size_t k = 0, n = size_t(i) - first; k < n; ++k) start += group[k].length;
  return start;
}

void Chatwords::readtext(std::uint64_t start, std::size_t n, char* out) const {
  while (n > 0) {
    const std::size_t offset = std::size_t(start & (textchunksize - 1));
    const std::size_t piece = std::min(n, textchunksize - offset);
    std::memcpy(out, text_[size_t(start >> textchunkbits)].get() + offset, piece);
    out += piece;
    n -= piece;
    start += piece;
  }
}

QString Chatwords::text(int i) const {
  const std::size_t n = run(i).length;
  if (n == 0) return {};
  const std::uint64_t start = textstart(i);
  const std::size_t offset = std::size_t(start & (textchunksize - 1));
  if (offset + n <= textchunksize)
    return QString::fromUtf8(text_[size_t(start >> textchunkbits)].get() + offset, qsizetype(n));
  char buffer[3 * maxrunchars];
  readtext(start, n, buffer);
  return QString::fromUtf8(buffer, qsizetype(n));
}

void Chatwords::place(int i, int x, int row, int y) {
  Run& r = runs_[size_t(i)];
  r.x = std::clamp(x, -maxx, maxx);
  std::int32_t& base = rowbase_[size_t(i) >> groupbits];
  if ((size_t(i) & groupmask) == 0) base = row;
  r.row = std::uint64_t(row - base) & ((1u << 6) - 1);
  if (size_t(row) >= rowtops_.size()) rowtops_.resize(size_t(row) + 1);
  rowtops_[size_t(row)] = y;
}

void Chatwords::dropfront(int n) {
  n = std::clamp(n, 0, count());
  Chatwords kept;
  // Only the formats still in use go over, in the order they are met.
  std::vector<int> newformat(formats_.size(), -1);
  std::uint64_t start = n < count() ? textstart(n) : 0;
  // What is read no more is freed as the copy goes, so that the copy takes the room of what it
  // leaves behind instead of adding to it: a view at its bound holds little more than the bound.
  lines_.clear();
  rowtops_.clear();
  std::size_t textfreed = 0;
  char buffer[3 * maxrunchars];
  for (int i = n, end = count(); i < end; ++i) {
    if ((size_t(i) & (runs_.chunksize - 1)) == 0) runs_.releasebefore(size_t(i));
    for (; textfreed < (start >> textchunkbits); ++textfreed) text_[textfreed].reset();
    const Run& r = run(i);
    int& f = newformat[r.format];
    if (f < 0) f = kept.intern(formats_[r.format]);
    readtext(start, r.length, buffer);
    kept.appendbytes(buffer, r.length);
    kept.appendrun(r.length, int(r.width), f, r.linestart != 0);
    start += r.length;
  }
  *this = std::move(kept);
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
  textsize_ = 0;
  formats_.clear();
  formatindex_.clear();
}

std::size_t Chatwords::bytes() const {
  return runs_.bytes() + rowtops_.bytes() + lines_.bytes() + text_.size() * textchunksize +
         text_.capacity() * sizeof(void*) + formats_.capacity() * sizeof(Runformat) +
         rowbase_.capacity() * 4 + textbase_.capacity() * 8;
}
