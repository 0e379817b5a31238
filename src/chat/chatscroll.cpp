// Scrolling: the scroll bar's range and visibility, its scroll event, and following the end.
#include "chat/chatbuffer.h"
#include "chat/chattext.h"

void Tchattext::updatescrollbar() {
  if (isclosing()) return;
  emit focusrequest();
  if (firstvis >= 0 && lastvis >= 0) {
    pagerows = words.row(lastvis) - words.row(firstvis);
    scrollbar.max = lastrow;
    scrollbar.pagesize = pagerows + 1;
    scrollbar.setposition(scrollbar.position);
    scrollbarupdated();
  }
  if (lastrow <= pagerows) {
    if (scrollbar.visible) {
      scrollbar.visible = false;
      scrollbarupdated();
      Resize();
    }
  } else if (!scrollbar.visible) {
    scrollbar.visible = true;
    scrollbarupdated();
    // The whole view is painted below: nothing that waits to be drawn would show.
    if (deferring()) pending_.clear();
    Resize();
    bgdirty = true;
    Paint();
    scrollbarupdated();
    // The new scroll bar shows the last page. That scroll sets atbottom from where the bar stood
    // before, which is stale when the user had scrolled back before everything fitted; a view
    // that shows its last page must follow the end.
    int position = scrollbar.max;
    scrollbarscroll(position);
    scrollbar.setposition(position);
    atbottom = scrollbar.max <= scrollbar.position + pagerows;
    scrollbarupdated();
  }
}

void Tchattext::scrollbarscroll(int& position) {
  if (isclosing()) return;
  atbottom = scrollbar.max <= scrollbar.position + pagerows;
  if (scrollbar.max <= position + pagerows) position = scrollbar.max - pagerows;
  // Rows only grow along the runs: a search finds any row, however far back.
  const int first = rowrun(position);
  if (first < 0) return;
  composebegin();
  drawwords(first, words.count() - 1);
  copytextarea();
  scrollbarupdated();
}

void Tchattext::scrollto(int position) {
  int p = position;
  scrollbarscroll(p);
  scrollbar.setposition(p);
  // Every scroll ends with an end-of-scroll event at the position reached.
  p = scrollbar.position;
  scrollbarscroll(p);
  scrollbar.setposition(p);
  scrollbarupdated();
}

void Tchattext::newlineatbottom(int last) {
  const int first = anchortop(last);
  composebegin();
  drawwords(first, last);
  copytextarea();
  scrollbar.setposition(scrollbar.max - pagerows + 1);
  scrollbarupdated();
}
