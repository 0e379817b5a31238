// Layout: the text area from the margins, runs placed in rows, and the runs that end a page.
#include "chat/chattext.h"

void Tchattext::rewrap() {
  // What waits to be drawn was placed in the old text area.
  settle();
  const int w = width_ - (scrollbar_.visible ? 12 : 0);
  const int h = height_;
  // Whole parts of thousandths of the size.
  textleft_ = int(qint64(theme_.textscalex1) * w / 1000);
  textright_ = int(qint64(theme_.textscalex2) * w / 1000);
  texttop_ = int(qint64(theme_.textscaley1) * h / 1000);
  textbottom_ = int(qint64(theme_.textscaley2) * h / 1000);
  if (words_.count() == 0) {
    words_.setrowcount(0);
    lastrow_ = 0;
    return;
  }
  layoutwords(0, words_.count() - 1);
}

void Tchattext::layoutwords(int first, int last) {
  if (first < 0 || last < first) return;
  int x = textleft_, y = 0, previousheight = 0, row = -1;
  if (first > 0) {
    x = words_.x(first - 1) + words_.width(first - 1);
    y = words_.y(first - 1);
    previousheight = words_.height(first - 1);
    row = words_.row(first - 1);
  }
  for (int i = first; i <= last; ++i) {
    const int w = words_.width(i);
    if (words_.linestart(i)) {
      x = textleft_;
      y += previousheight;
      ++row;
    } else if (x + w > textright_) {
      // A wrapped row is indented; its first run is placed however wide it is.
      x = textleft_ + 10;
      y += previousheight;
      ++row;
    }
    words_.place(i, x, row, y);
    x += w;
    previousheight = words_.height(i);
    lastrow_ = row;
  }
  if (last == words_.count() - 1) words_.setrowcount(row + 1);
}

// The earliest run whose top is at most one text-area height above the bottom of anchor: walking
// back from the anchor, the run after the first one that starts above that line. Tops only grow
// along the rows, so the walk is a search over the rows, in steps that double from the anchor back:
// it costs what the page holds, not what the view holds.
int Tchattext::anchortop(int anchor) const {
  const int limit = words_.y(anchor) + words_.height(anchor) - (textbottom_ - texttop_);
  const int anchorrow = words_.row(anchor);
  // A run taller than the text area is still its own top, never the run after it.
  if (words_.rowtop(anchorrow) < limit) return anchor;
  int hi = anchorrow, step = 1, lo = hi - 1;
  while (lo > 0 && words_.rowtop(lo) >= limit) {
    hi = lo;
    step *= 2;
    lo = hi - step;
  }
  lo = qMax(lo, 0);
  while (lo < hi) {  // the first row whose top is not above the limit
    const int mid = lo + (hi - lo) / 2;
    if (words_.rowtop(mid) < limit)
      lo = mid + 1;
    else
      hi = mid;
  }
  return words_.firstofrow(lo, anchor);
}

// The run to anchor a drawing at when no run could be drawn last time (a view too low for one):
// the last run while following the end, else the top of the scroll bar's page.
int Tchattext::fallbackanchor() const {
  if (atbottom_ || !scrollbar_.visible) return words_.count() - 1;
  const int run = rowrun(scrollbar_.position);
  return run >= 0 ? run : words_.count() - 1;
}

int Tchattext::rowrun(int row) const { return words_.firstofrow(row); }
