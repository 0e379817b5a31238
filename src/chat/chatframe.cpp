// Coalescing: drawings noted as they are asked for and drawn once a screen frame, in order, so
// that a frame shows exactly what drawing each of them at once would have left on the screen.
#include <QPainter>

#include "chat/chatbuffer.h"
#include "chat/chattext.h"

namespace {

// A screen frame; and during a burst of lines the drawing takes at most about a seventeenth of
// the time: the next frame waits at least sixteen times as long as the last one took. A line that
// comes after a pause is drawn at once.
constexpr qint64 frameinterval = 16'000'000;  // nanoseconds
constexpr qint64 drawingshare = 16;

}  // namespace

void Tchattext::setcoalescing(bool on) {
  if (coalescing_ && !on) flushframe();
  coalescing_ = on;
}

bool Tchattext::deferring() const { return coalescing_ && onscreen_ && !selection_.selecting && !isclosing(); }

void Tchattext::note(const Drawing& d) {
  if (!d.direct && d.area == QRect(0, 0, width_, height_)) {
    // Covers the whole screen: nothing noted before it would show.
    pending_.clear();
  } else if (!pending_.empty()) {
    Drawing& b = pending_.back();
    if (!d.direct && !b.direct && b.area == d.area) {
      b = d;
      scheduleframe();
      return;
    }
    // The same composition again, copied to a part of what the last one covered.
    if (!d.direct && !b.direct && b.first == d.first && b.end == d.end && b.area.contains(d.area)) return;
    if (d.direct && b.direct && b.end == d.first && b.reference == d.reference &&
        b.linkcolored == d.linkcolored) {
      b.end = d.end;
      scheduleframe();
      return;
    }
  }
  pending_.push_back(d);
  scheduleframe();
}

void Tchattext::scrollbarupdated() {
  if (!coalescing_ || isclosing()) {
    emit scrollbarchanged();
    return;
  }
  scrollbarpending_ = true;
  scheduleframe();
}

void Tchattext::scheduleframe() {
  // Lines are paced to the burst; the user's scrolling and resizing get the next screen frame.
  // A frame already waiting comes no later than a line's would.
  if (pacing_ && frametimer_.isActive()) return;
  const qint64 gap = pacing_ ? qMax(frameinterval, drawingshare * framecost_) : frameinterval;
  const qint64 wait = lastframe_.isValid() ? qMax<qint64>(0, gap - lastframe_.nsecsElapsed()) : 0;
  const int ms = int((wait + 999'999) / 1'000'000);
  if (frametimer_.isActive() && frametimer_.remainingTime() <= ms) return;
  frametimer_.start(ms);
}

// hole: a part of the area that the next drawing covers; what lies in it is not drawn.
void Tchattext::replay(const Drawing& d, const QRect& hole, QRect& changed) {
  if (d.direct) {
    QPainter p(&screen_);
    changed |= drawrange(&p, d.first, d.end, d.reference, d.linkcolored);
    return;
  }
  if (hole.isEmpty() && (!theme_.tileon || tilebitmap_.isNull())) {
    // On a plain background, composing on the screen itself within the area gives the pixels that
    // composing on the chatbuffer and copying the area gives, without the copy.
    QPainter p(&screen_);
    p.setClipRect(d.area);
    p.fillRect(d.area, toQColor(theme_.backcolor));
    drawrange(&p, d.first, d.end, d.reference, false);
    changed |= d.area;
    return;
  }
  chatbuffer_->fit(width_, height_);
  paintbackground(0, 0, width_, height_);
  {
    QPainter p(&chatbuffer_->image);
    drawrange(&p, d.first, d.end, d.reference, false, hole);
  }
  QPainter p(&screen_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (!hole.isEmpty()) p.setClipRegion(QRegion(d.area).subtracted(hole));
  p.drawImage(d.area, chatbuffer_->image, d.area);
  changed |= d.area;
}

void Tchattext::settle() {
  if (pending_.empty()) return;
  std::vector<Drawing> todo;
  todo.swap(pending_);
  if (!onscreen_ || isclosing()) return;
  QRect area;
  for (size_t i = 0; i < todo.size(); ++i) {
    // A page drawn whole and then another in its text area (the scroll bar's first showing):
    // of the first only its edges show.
    const bool covered = i + 1 < todo.size() && !todo[i].direct && !todo[i + 1].direct &&
                         todo[i].area.contains(todo[i + 1].area);
    replay(todo[i], covered ? todo[i + 1].area : QRect(), area);
  }
  if (!area.isEmpty()) emit changed(area);
}

void Tchattext::flushframe() {
  frametimer_.stop();
  QElapsedTimer cost;
  cost.start();
  settle();
  if (scrollbarpending_) {
    scrollbarpending_ = false;
    emit scrollbarchanged();
  }
  framecost_ = cost.nsecsElapsed();
  lastframe_.start();
  emit framedone();
}
