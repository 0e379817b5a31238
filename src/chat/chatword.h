#pragma once
// The runs of a chat text view. A view may hold millions of them, so they are stored compactly:
// fixed-size records in chunks, their characters as UTF-8 in one shared text store, and their
// formats (font, size, style, colours, line height) interned in a small table. `tword` is how a
// run reads to the rest of the system.
#include <QHash>
#include <QString>
#include <algorithm>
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
  // The chunks wholly before element i are freed; those elements must not be read again.
  void releasebefore(std::size_t i) {
    for (std::size_t k = 0, n = std::min(i >> chunkbits, chunks_.size()); k < n; ++k) chunks_[k].reset();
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
  int width(int i) const { return int(run(i).width); }
  int height(int i) const { return formats_[size_t(formatindex(i))].height; }
  bool linestart(int i) const { return run(i).linestart != 0; }
  int x(int i) const { return int(run(i).x); }
  int row(int i) const { return rowbase_[size_t(i) >> groupbits] + int(run(i).row); }
  int y(int i) const { return rowtops_[size_t(row(i))]; }
  int formatindex(int i) const { return int(run(i).format); }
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
  // The oldest n runs go, and the lines they began; the rest keep their texts, widths, formats
  // and line starts, but must be laid out again (place) from the first.
  void dropfront(int n);
  // Heap bytes held, roughly.
  std::size_t bytes() const;

 private:
  // 8 bytes a run. Runs come in groups of 64 (a group never crosses a chunk of records): the
  // group keeps where its first run's text begins and that run's row; a run keeps the length of
  // its text and its row after the group's first (each run starts at most one new row, so 6 bits
  // hold it). The texts follow one another in the text store, a run's text where the one before
  // it ends. x is kept within +-16383, the width within 0 to 4095 pixels (a run is cut at 80
  // unless one character is wider).
  struct Run {
    std::uint64_t length : 15;  // bytes of its text (maxrunchars units are at most 24,000 bytes)
    std::int64_t x : 15;
    std::uint64_t width : 12;
    std::uint64_t row : 6;
    std::uint64_t linestart : 1;
    std::uint64_t format : 15;
  };
  static_assert(sizeof(Run) == 8);
  static constexpr int runchunkbits = 12;
  static constexpr int groupbits = 6;
  static constexpr std::size_t groupmask = (std::size_t(1) << groupbits) - 1;
  static constexpr int maxx = (1 << 14) - 1, maxwidth = (1 << 12) - 1;
  static constexpr std::size_t maxformats = std::size_t(1) << 15;
  static constexpr std::size_t textchunkbits = 16, textchunksize = std::size_t(1) << textchunkbits;
  int firstofrow(int row, int lo, int hi) const;
  const Run& run(int i) const { return runs_[size_t(i)]; }
  // Where the text of run i begins in the text store.
  std::uint64_t textstart(int i) const;
  // The bytes [start, start + n) of the text store into out; a text may cross from one chunk
  // into the next.
  void readtext(std::uint64_t start, std::size_t n, char* out) const;
  void appendbytes(const char* bytes, std::size_t n);
  void appendrun(std::size_t length, int width, int format, bool linestart);

  Chunkedarray<Run, runchunkbits> runs_;
  std::vector<std::int32_t> rowbase_;    // per group of runs: the row of its first run
  std::vector<std::uint64_t> textbase_;  // per group of runs: where its first run's text begins
  Chunkedarray<std::int32_t> rowtops_;
  Chunkedarray<std::uint32_t> lines_;
  std::vector<std::unique_ptr<char[]>> text_;  // chunks of textchunksize bytes
  std::uint64_t textsize_ = 0;                 // bytes used in all of them
  std::vector<Runformat> formats_;
  QHash<Runformat, int> formatindex_;
};
