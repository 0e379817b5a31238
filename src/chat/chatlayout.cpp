// Layout: the text area from the margins, runs placed in rows, and the runs that end a page.
#include "chat/chattext.h"

void Tchattext::rewrap() {
  // What waits to be drawn was placed in the old text area.
  settle();
  const int w = width_ - (scrollbar.visible ? 12 : 0);
  const int h = height_;
  // Whole parts of thousandths of the size.
  textleft = int(qint64(textscalex1) * w / 1000);
  textright = int(qint64(textscalex2) * w / 1000);
  texttop = int(qint64(textscaley1) * h / 1000);
  textbottom = int(qint64(textscaley2) * h / 1000);
  if (words.count() == 0) {
    words.setrowcount(0);
    lastrow = 0;
    return;
  }
  layoutwords(0, words.count() - 1);
}

void Tchattext::layoutwords(int first, int last) {
  if (first < 0 || last < first) return;
  int x = textleft, y = 0, previousheight = 0, row = -1;
  if (first > 0) {
    x = words.x(first - 1) + words.width(first - 1);
    y = words.y(first - 1);
    previousheight = words.height(first - 1);
    row = words.row(first - 1);
  }
  for (int i = first; i <= last; ++i) {
    const int w = words.width(i);
    if (words.linestart(i)) {
      x = textleft;
      y += previousheight;
      ++row;
    } else if (x + w > textright) {
      // A wrapped row is indented; its first run is placed however wide it is.
      x = textleft + 10;
      y += previousheight;
      ++row;
    }
    words.place(i, x, row, y);
    x += w;
    previousheight = words.height(i);
    lastrow = row;
  }
  if (last == words.count() - 1) words.setrowcount(row + 1);
}

// The earliest run whose top is at most one text-area height above the bottom of anchor: walking
// back from the anchor, the run after the first one that starts above that line. Tops only grow
// along the rows, so the walk is a search over the rows, in steps that double from the anchor back:
// it costs what the page holds, not what the view holds.
int Tchattext::anchortop(int anchor) const {
  const int limit = words.y(anchor) + words.height(anchor) - (textbottom - texttop);
  const int anchorrow = words.row(anchor);
  // A run taller than the text area is still its own top, never the run after it.
  if (words.rowtop(anchorrow) < limit) return anchor;
  int hi = anchorrow, step = 1, lo = hi - 1;
  while (lo > 0 && words.rowtop(lo) >= limit) {
    hi = lo;
    step *= 2;
    lo = hi - step;
  }
  lo = qMax(lo, 0);
  while (lo < hi) {  // the first row whose top is not above the limit
    const int mid = lo + (hi - lo) / 2;
    if (words.rowtop(mid) < limit)
      lo = mid + 1;
    else
      hi = mid;
  }
  return words.firstofrow(lo, anchor);
}

// The run to anchor a drawing at when no run could be drawn last time (a view too low for one):
// the last run while following the end, else the top of the scroll bar's page.
int Tchattext::fallbackanchor() const {
  if (atbottom || !scrollbar.visible) return words.count() - 1;
  const int run = rowrun(scrollbar.position);
  return run >= 0 ? run : words.count() - 1;
}

int Tchattext::rowrun(int row) const { return words.firstofrow(row); }
