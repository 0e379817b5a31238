#pragma once
// The runs of a chat text view. A view may hold millions of them, so they are stored compactly:
// fixed-size records in chunks, their characters as UTF-8 in one shared text store, and their
// formats (font, size, style, colours, line height) interned in a small table. `tword` is how a
// run reads to the rest of the system.
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "chat/mirccolor.h"

struct tword {
  QString text;  // the characters, control codes removed
  int height = 0;
  int width = 0;
  quint8 linestart = 0;
  int x = 0;
  int y = 0;  // from 0 at the top of the first line
  int row = 0;
  quint8 bold = 0;
  quint8 italic = 0;
  quint8 underline = 0;
  int size = 0;
  QString fontname;
  ColorValue color = 0;
  ColorValue backcolor = 0;
  quint8 hasback = 0;
};

// Everything a run shares with the other runs of its format.
struct Runformat {
  QString fontname;
  int size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  ColorValue color = 0;
  ColorValue backcolor = colorvalues::none;
  bool hasback = false;
  int height = 0;
  bool operator==(const Runformat&) const = default;
};
size_t qHash(const Runformat& f, size_t seed = 0);

// A growable array in fixed chunks: no element moves once stored, growth never copies the whole,
// and at most one chunk stands half empty.
template <typename T, int chunkbits = 12>
class Chunkedarray {
 public:
  static constexpr std::size_t chunksize = std::size_t(1) << chunkbits;
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return chunks_[i >> chunkbits][i & (chunksize - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> chunkbits][i & (chunksize - 1)]; }
  void push_back(const T& v) {
    if ((size_ >> chunkbits) == chunks_.size()) chunks_.push_back(std::make_unique<T[]>(chunksize));
    (*this)[size_++] = v;
  }
  void resize(std::size_t n) {
    while (size_ < n) push_back(T());
    size_ = n;
    const std::size_t need = (n + chunksize - 1) >> chunkbits;
    if (chunks_.size() > need) chunks_.resize(need);
  }
  void clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    size_ = 0;
  }
  std::size_t bytes() const {
    return chunks_.size() * chunksize * sizeof(T) + chunks_.capacity() * sizeof(void*);
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

// The `words` of a view: its runs in display order.
class Chatwords {
 public:
  // The longest text one run stores, in UTF-16 units. Only a run of characters without width
  // (combining marks) comes near it; such a run is continued in a next run of the same format.
  static constexpr int maxrunchars = 8000;

  int count() const { return int(runs_.size()); }
  tword at(int i) const;

  QString text(int i) const;
  int width(int i) const { return runs_[size_t(i)].width; }
  int height(int i) const { return formats_[formatindex(i)].height; }
  bool linestart(int i) const { return (runs_[size_t(i)].packed & linestartbit) != 0; }
  int x(int i) const { return runs_[size_t(i)].x; }
  int row(int i) const {
    return rowbase_[size_t(i) >> runchunkbits] + int(runs_[size_t(i)].packed & rowmask);
  }
  int y(int i) const { return rowtops_[size_t(row(i))]; }
  int formatindex(int i) const { return int(runs_[size_t(i)].packed >> formatshift); }
  const Runformat& format(int i) const { return formats_[size_t(formatindex(i))]; }
  const Runformat& formatat(int index) const { return formats_[size_t(index)]; }

  // The format's index in the table, added when new.
  int intern(const Runformat& format);
  // Appends a run; text at most maxrunchars long.
  void append(QStringView text, int width, int format, bool linestart);
  // Layout: the run's place, and the top of its row.
  void place(int i, int x, int row, int y);
  // Rows past this count are forgotten (after a layout of everything).
  void setrowcount(int rows) { rowtops_.resize(size_t(rows)); }
  int rowtop(int row) const { return rowtops_[size_t(row)]; }
  int rowcount() const { return int(rowtops_.size()); }
  // The first run of the row, or -1 when no run has it. Rows only grow along the runs. With a
  // hint (a run at or after the row's first) the search starts there and stays near it.
  int firstofrow(int row) const { return firstofrow(row, 0, count()); }
  int firstofrow(int row, int hint) const;

  int linecount() const { return int(lines_.size()); }
  // The runs of a line: first and one past the last.
  int linefirst(int line) const { return int(lines_[size_t(line)]); }
  int lineend(int line) const { return line + 1 < linecount() ? linefirst(line + 1) : count(); }

  void clear();
  // Heap bytes held, roughly.
  std::size_t bytes() const;

 private:
  // 12 bytes a run. Its text and row are kept from those of the first run of its chunk of runs:
  // a chunk holds 4096 runs, each starting at most one new row, so the row fits in 12 bits. The
  // length of its text is where the next run's text begins (or where its text chunk ends).
  struct Run {
    std::uint32_t text;  // bytes after the text of the chunk's first run
    std::int16_t x;
    std::int16_t width;
    std::uint32_t packed;  // row after the chunk's first row (12 bits), line start, format index
  };
  static_assert(sizeof(Run) == 12);
  static constexpr int runchunkbits = 12;
  static constexpr std::uint32_t rowmask = 0xFFF, linestartbit = 0x1000;
  static constexpr int formatshift = 13;
  static constexpr std::size_t maxformats = std::size_t(1) << (32 - formatshift);
  static constexpr std::size_t textchunksize = 65536;
  int firstofrow(int row, int lo, int hi) const;
  // Where the text of run i begins in the text store (chunk number times the chunk size, plus the
  // offset in that chunk), and how long it is.
  std::uint64_t textstart(int i) const {
    return textbase_[size_t(i) >> runchunkbits] + runs_[size_t(i)].text;
  }
  std::size_t textlength(int i) const;

  Chunkedarray<Run, runchunkbits> runs_;
  std::vector<std::int32_t> rowbase_;    // per chunk of runs: the row of its first run
  std::vector<std::uint64_t> textbase_;  // per chunk of runs: where its first run's text begins
  Chunkedarray<std::int32_t> rowtops_;
  Chunkedarray<std::uint32_t> lines_;
  std::vector<std::unique_ptr<char[]>> text_;
  std::vector<std::uint32_t> textfilled_;  // bytes used in each text chunk before the last
  std::size_t textused_ = 0;               // bytes used in the last chunk
  std::vector<Runformat> formats_;
  QHash<Runformat, int> formatindex_;
};
