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
  int height(int i) const { return formats_[runs_[size_t(i)].format].height; }
  bool linestart(int i) const { return runs_[size_t(i)].linestart != 0; }
  int x(int i) const { return runs_[size_t(i)].x; }
  int row(int i) const { return runs_[size_t(i)].row; }
  int y(int i) const { return rowtops_[size_t(runs_[size_t(i)].row)]; }
  int formatindex(int i) const { return int(runs_[size_t(i)].format); }
  const Runformat& format(int i) const { return formats_[runs_[size_t(i)].format]; }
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
  struct Run {
    std::uint32_t chunk;   // text store chunk
    std::uint16_t offset;  // bytes into the chunk
    std::uint16_t length;  // bytes
    std::uint32_t format : 31;
    std::uint32_t linestart : 1;
    std::int32_t row;
    std::int16_t x;
    std::int16_t width;
  };
  static_assert(sizeof(Run) == 20);
  static constexpr std::size_t textchunksize = 65536;
  int firstofrow(int row, int lo, int hi) const;

  Chunkedarray<Run> runs_;
  Chunkedarray<std::int32_t> rowtops_;
  Chunkedarray<std::uint32_t> lines_;
  std::vector<std::unique_ptr<char[]>> text_;
  std::size_t textused_ = 0;  // bytes used in the last chunk
  std::vector<Runformat> formats_;
  QHash<Runformat, int> formatindex_;
};
