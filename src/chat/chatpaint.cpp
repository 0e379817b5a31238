// Painting: the background, full drawings composed on the shared chatbuffer, and direct drawing
// onto the view's own pixels.
#include <QFontMetrics>
#include <QPainter>
#include <optional>

#include "chat/chatbuffer.h"
#include "chat/chattext.h"

namespace {

// The phase is passed by reference from run to run, so the runs must be drawn in order. A
// selection within one run goes from before straight to after.
enum Selectionphase { before, inside, after };

}  // namespace

void Tchattext::setonscreen(bool on) {
  if (on == onscreen_) return;
  onscreen_ = on;
  // A zero-sized QImage is null and cannot be painted on, so the image is at least 1 by 1. Going
  // off screen frees it and drops the noted drawings, which would have nothing to draw on.
  if (on) {
    screen_ = QImage(qMax(width_, 1), qMax(height_, 1), QImage::Format_RGB32);
    screen_.fill(toQColor(theme_.backcolor));
    paintpending_ = true;
  } else {
    screen_ = QImage();
    pending_.clear();
  }
}

void Tchattext::Resize(int width, int height) {
  settle();
  width_ = qMax(width, 0);
  height_ = qMax(height, 0);
  if (onscreen_ && screen_.size() != QSize(qMax(width_, 1), qMax(height_, 1))) {
    screen_ = QImage(qMax(width_, 1), qMax(height_, 1), QImage::Format_RGB32);
    screen_.fill(toQColor(theme_.backcolor));
  }
  // A resized panel is repainted whole afterwards.
  paintpending_ = true;
  Resize();
}

void Tchattext::Resize() {
  if (isclosing()) return;
  // The last visible run is remembered before rewrap lays the text out anew; the page is then
  // drawn to end at this run, so the reader keeps the same place.
  resizeanchor_ = lastvis_;
  bgdirty_ = true;
  emit resized();
  rewrap();
  if (words_.count() == 0) return;
  // A view too low for even one run drew none, and kept no run worth anchoring at; it must find
  // its text again when it grows.
  if (resizeanchor_ < 0 || resizeanchor_ >= words_.count() || firstvis_ < 0) resizeanchor_ = fallbackanchor();
  const int first = anchortop(resizeanchor_);
  composebegin();
  drawwords(first, resizeanchor_);
  copytextarea();
  if (atbottom_)
    scrollbar_.setposition(scrollbar_.max - pagerows_ + 1);
  else
    scrollbar_.setposition(words_.row(first));
  scrollbarupdated();
}

void Tchattext::Paint() {
  if (isclosing()) return;
  paintpending_ = false;
  const int last = words_.count() - 1;
  int first = firstvis_;
  if (first < 0 && last >= 0) first = painttop();
  composebegin();
  drawwords(first, last);
  copyall();
}

// Where a full repaint starts when the last drawing found no run that fits.
int Tchattext::painttop() const {
  const int last = words_.count() - 1;
  if (!scrollbar_.visible) return 0;
  if (!atbottom_) {
    const int run = rowrun(scrollbar_.position);
    if (run >= 0) return run;
  }
  return anchortop(last);
}

// Opens a composition: drawwords must follow, then copytextarea or copyall. The chatbuffer may
// hold another view's pixels, so the background is painted over the whole size first. While
// deferring, the noted range is merely emptied.
void Tchattext::composebegin() {
  if (!onscreen_) return;
  if (deferring()) {
    composedfirst_ = composedend_ = 0;
    return;
  }
  settle();
  chatbuffer_->fit(width_, height_);
  paintbackground(0, 0, width_, height_);
}

QRect Tchattext::textarea() const {
  // textright_ and textbottom_ lie one past the area while QRect corners are inclusive: left 5 and
  // right 595 give the columns 5 to 594.
  return QRect(QPoint(textleft_, texttop_), QPoint(textright_ - 1, textbottom_ - 1));
}

void Tchattext::copytextarea() {
  if (!onscreen_) return;
  const QRect area = textarea();
  if (deferring()) {
    note(Drawing{false, composedfirst_, composedend_, composedfirst_, false, area});
    return;
  }
  QPainter p(&screen_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(area, chatbuffer_->image, area);
  p.end();
  emit changed(area);
}

void Tchattext::copyall() {
  if (!onscreen_) return;
  if (deferring()) {
    note(Drawing{false, composedfirst_, composedend_, composedfirst_, false, QRect(0, 0, width_, height_)});
    return;
  }
  QPainter p(&screen_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, chatbuffer_->image, 0, 0, width_, height_);
  p.end();
  emit changed(QRect(0, 0, width_, height_));
}

bool Tchattext::loadtile(const QString& path) {
  QImage image;
  if (!image.load(path) || image.isNull()) return false;
  tilebitmap_ = image.convertToFormat(QImage::Format_RGB32);
  bgdirty_ = true;
  return true;
}

void Tchattext::paintbackground(int left, int top, int right, int bottom) {
  if (!onscreen_) return;
  QPainter p(&chatbuffer_->image);
  // Right and bottom are exclusive. Plain colour fills the given rectangle, but a tiled background
  // ignores it and draws the whole cache at 0, 0.
  if (!theme_.tileon || tilebitmap_.isNull()) {
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), toQColor(theme_.backcolor));
    return;
  }
  // The scaled or tiled picture is kept until bgdirty_ is set, so a change of size, picture or
  // stretch must set it. It is 12 pixels narrower while the scroll bar is visible: a 600 wide view
  // gets 588.
  if (bgdirty_ || bgcache_.isNull()) {
    const int w = qMax(width_ - (scrollbar_.visible ? 12 : 0), 1), h = qMax(height_, 1);
    if (theme_.tilestretch) {
      // Pixels are dropped or repeated, never blended.
      bgcache_ = tilebitmap_.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
      bgcache_ = QImage(w, h, QImage::Format_RGB32);
      QPainter tiles(&bgcache_);
      for (int y = 0; y < h; y += tilebitmap_.height())
        for (int x = 0; x < w; x += tilebitmap_.width()) tiles.drawImage(x, y, tilebitmap_);
    }
  }
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, bgcache_);
  bgdirty_ = false;
}

void Tchattext::drawpiece(QPainter* p, int run, const QString& text, int x, int top, int width, bool selected,
                          bool linkcolored) {
  if (!p || text.isEmpty()) return;
  const Runformat& f = words_.format(run);
  const int format = words_.formatindex(run);
  // Runs of one format skip the font lookup; formats that differ just in colour have equal specs
  // and skip setFont. The remembered state belongs to one painter, so paintspecset_ must be false
  // when a new one starts.
  if (!paintspecset_ || format != paintformat_) {
    const FontSpec spec = fontspec(f);
    if (!paintspecset_ || !(spec == paintspec_)) {
      auto it = paintfonts_.find(spec);
      if (it == paintfonts_.end()) {
        const QFont font = FontTextMeasurer::toQFont(spec);
        it = paintfonts_.insert(spec, Paintfont{font, QFontMetrics(font).ascent()});
      }
      p->setFont(it->font);
      paintascent_ = it->ascent;
      paintspec_ = spec;
    }
    paintformat_ = format;
  }
  if (selected || f.hasback)
    p->fillRect(x, top, width, f.height, toQColor(selected ? theme_.selectbackcolor : f.backcolor));
  const ColorValue pen = selected ? theme_.selectfontcolor : linkcolored ? theme_.linkcolor : f.color;
  if (!paintspecset_ || pen != paintpen_) {
    p->setPen(toQColor(pen));
    paintpen_ = pen;
  }
  paintspecset_ = true;
  // drawText takes the baseline: top 100 with ascent 11 draws at 111.
  p->drawText(x, top + paintascent_, text);
}

// A run of a drawing while a selection is dragged: the phase goes from before the selection
// through its start run, the runs inside and its end run to after it.
void Tchattext::drawselection(QPainter* p, int run, int top, int& phase) {
  const QString t = words_.text(run);
  const int n = int(t.size());
  const int x0 = words_.x(run);
  const FontSpec spec = fontspec(words_.format(run));
  // Edges are measured from the start of the run, not added up letter by letter, and a piece's
  // width is the distance between two of them, so neighbouring pieces meet without a gap.
  const auto leftedge = [&](int k) { return x0 + measurer_.width(t.left(k), spec); };
  const auto rightedge = [&](int k) { return leftedge(k + 1); };
  const auto piece = [&](int from, int to, bool selected) {  // characters from..to-1
    if (to > from && p) {
      const int x = leftedge(from);
      drawpiece(p, run, t.mid(from, to - from), x, top, leftedge(to) - x, selected, false);
    }
  };

  if (phase == before && run == selection_.selstartrun) {
    int k = 0;
    while (k < n && rightedge(k) <= selection_.selstartx) ++k;
    // The first character whose right edge passes selstartx starts the selection. In a run at x 10
    // with letters 8 wide, selstartx 20 skips the one ending at 18, so k is 1 and selstartchar 2.
    selection_.selstartchar = k + 1;
    piece(0, k, false);
    if (selection_.selendrun > run) {
      piece(k, n, true);
      phase = inside;
      return;
    }
    // An end left of the first selected character makes selendchar one less than selstartchar, an
    // empty selection. Otherwise the character under the end is included: in the same run, selendx
    // 35 stops at the letter ending at 42, so selendchar is 4.
    if (k >= n || leftedge(k) > selection_.selendx) {
      selection_.selendchar = k;  // nothing selected
      piece(k, n, false);
    } else {
      int j = k;
      while (j < n && rightedge(j) <= selection_.selendx) ++j;
      if (j >= n) j = n - 1;
      selection_.selendchar = j + 1;
      piece(k, j + 1, true);
      piece(j + 1, n, false);
    }
    phase = after;
  } else if (phase == inside && run == selection_.selendrun) {
    // The added width of the run's last character takes in the letter under the pointer: at x 10
    // with letters 8 wide, selendx 20 becomes 28, and the letters ending at 18 and 26 are
    // selected.
    const int limit = selection_.selendx + (n > 0 ? measurer_.width(t.right(1), spec) : 0);
    int j = 0;
    while (j < n && rightedge(j) <= limit) ++j;
    selection_.selendchar = j;
    piece(0, j, true);
    piece(j, n, false);
    phase = after;
  } else {
    piece(0, n, phase == inside);
  }
}

// Rows grow downwards and the runs of a row share their line's height, so the bottoms of the runs
// only grow: the first run that does not fit is found by a search.
int Tchattext::fitend(int first, int last, int reference) const {
  // The page bottom in layout coordinates: a text area 100 high with its reference at y 1000 gives
  // 1100, and a run ending exactly there fits. The result is first when no run fits.
  const int limit = textbottom_ - texttop_ + words_.y(reference);
  const auto fits = [&](int i) { return words_.y(i) + words_.height(i) <= limit; };
  int lo = first, hi = last + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

QRect Tchattext::drawrange(QPainter* p, int first, int end, int reference, bool linkcolored,
                           const QRect& hole) {
  if (first >= end) return {};
  paintspecset_ = false;
  const int top = words_.y(reference);
  QRect drawn;
  for (int i = first; i < end; ++i) {
    const int offset = words_.y(i) - top;
    if (offset < 0) continue;
    const QRect r(words_.x(i), offset + texttop_, words_.width(i), words_.height(i));
    const int h = r.height();
    if (!hole.isEmpty() && hole.contains(r.adjusted(-h, -h, h, h))) continue;
    drawpiece(p, i, words_.text(i), r.x(), r.y(), r.width(), false, linkcolored);
    drawn |= r;
  }
  return drawn;
}

void Tchattext::drawwords(int first, int last) {
  firstvis_ = -1;
  if (first == -1) return;
  if (last < first) {
    lastvis_ = 0;
    composedfirst_ = composedend_ = 0;
    updatescrollbar();
    return;
  }
  const int end = fitend(first, last, first);
  if (selection_.selecting) {
    std::optional<QPainter> painter;
    if (onscreen_) painter.emplace(&chatbuffer_->image);
    QPainter* p = painter ? &*painter : nullptr;
    paintspecset_ = false;
    const int reference = words_.y(first);
    int phase = before;
    for (int i = first; i < end; ++i) drawselection(p, i, words_.y(i) - reference + texttop_, phase);
  } else if (deferring()) {
    composedfirst_ = first;
    composedend_ = end;
  } else if (onscreen_) {
    QPainter p(&chatbuffer_->image);
    drawrange(&p, first, end, first, false);
  }
  if (end > first) firstvis_ = first;
  lastvis_ = end - 1;
  // Comes last because it reads firstvis_ and lastvis_, and may draw the view again through Resize
  // when the scroll bar appears or goes.
  updatescrollbar();
}

// Draws onto the pixels already on screen, placing runs relative to the current top run. With
// drawdirect_ set, for a link being redrawn, the drawing is made at once instead of noted and
// lastvis_ stays as it is.
void Tchattext::drawwordsdirect(int first, int last) {
  if (firstvis_ == -1) firstvis_ = 0;
  if (last < first) {
    if (!drawdirect_) lastvis_ = 0;
    return;
  }
  const int reference = firstvis_;
  const int end = fitend(first, last, reference);
  if (onscreen_ && deferring() && !drawdirect_) {
    note(Drawing{true, first, end, reference, drawlinkcolor_, {}});
  } else if (onscreen_) {
    settle();
    QPainter p(&screen_);
    const QRect drawn = drawrange(&p, first, end, reference, drawlinkcolor_);
    p.end();
    if (!drawn.isEmpty()) emit changed(drawn);
  }
  if (end <= last) {
    if (!drawdirect_) lastvis_ = end - 1;
    updatescrollbar();
    return;
  }
  if (!drawdirect_) lastvis_ = last;
}
