// Scrolling: the scroll bar's range and visibility, its scroll event, and following the end.
#include "chat/chatbuffer.h"
#include "chat/chattext.h"

void Tchattext::updatescrollbar() {
  if (isclosing()) return;
  emit focusrequest();
  if (firstvis_ >= 0 && lastvis_ >= 0) {
    pagerows_ = words_.row(lastvis_) - words_.row(firstvis_);
    scrollbar_.max = lastrow_;
    scrollbar_.pagesize = pagerows_ + 1;
    scrollbar_.setposition(scrollbar_.position);
    scrollbarupdated();
  }
  if (lastrow_ <= pagerows_) {
    if (scrollbar_.visible) {
      scrollbar_.visible = false;
      scrollbarupdated();
      Resize();
    }
  } else if (!scrollbar_.visible) {
    scrollbar_.visible = true;
    scrollbarupdated();
    // The whole view is painted below: nothing that waits to be drawn would show.
    if (deferring()) pending_.clear();
    Resize();
    bgdirty_ = true;
    Paint();
    scrollbarupdated();
    // The new scroll bar shows the last page. That scroll sets atbottom from where the bar stood
    // before, which is stale when the user had scrolled back before everything fitted; a view
    // that shows its last page must follow the end.
    int position = scrollbar_.max;
    scrollbarscroll(position);
    scrollbar_.setposition(position);
    atbottom_ = scrollbar_.max <= scrollbar_.position + pagerows_;
    scrollbarupdated();
  }
}

void Tchattext::scrollbarscroll(int& position) {
  if (isclosing()) return;
  atbottom_ = scrollbar_.max <= scrollbar_.position + pagerows_;
  if (scrollbar_.max <= position + pagerows_) position = scrollbar_.max - pagerows_;
  // Rows only grow along the runs: a search finds any row, however far back.
  const int first = rowrun(position);
  if (first < 0) return;
  composebegin();
  drawwords(first, words_.count() - 1);
  copytextarea();
  scrollbarupdated();
}

void Tchattext::scrollto(int position) {
  int p = position;
  scrollbarscroll(p);
  scrollbar_.setposition(p);
  // Every scroll ends with an end-of-scroll event at the position reached.
  p = scrollbar_.position;
  scrollbarscroll(p);
  scrollbar_.setposition(p);
  scrollbarupdated();
}

void Tchattext::newlineatbottom(int last) {
  const int first = anchortop(last);
  composebegin();
  drawwords(first, last);
  copytextarea();
  scrollbar_.setposition(scrollbar_.max - pagerows_ + 1);
  scrollbarupdated();
}
