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
    emit scrollbarchanged();
  }
  if (lastrow <= pagerows) {
    if (scrollbar.visible) {
      scrollbar.visible = false;
      emit scrollbarchanged();
      Resize();
    }
  } else if (!scrollbar.visible) {
    scrollbar.visible = true;
    emit scrollbarchanged();
    Resize();
    bgdirty = true;
    Paint();
    emit scrollbarchanged();
    // The new scroll bar shows the last page. That scroll sets atbottom from where the bar stood
    // before, which is stale when the user had scrolled back before everything fitted; a view
    // that shows its last page must follow the end.
    int position = scrollbar.max;
    scrollbarscroll(position);
    scrollbar.setposition(position);
    atbottom = scrollbar.max <= scrollbar.position + pagerows;
    emit scrollbarchanged();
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
  emit scrollbarchanged();
}

void Tchattext::scrollto(int position) {
  int p = position;
  scrollbarscroll(p);
  scrollbar.setposition(p);
  // Every scroll ends with an end-of-scroll event at the position reached.
  p = scrollbar.position;
  scrollbarscroll(p);
  scrollbar.setposition(p);
  emit scrollbarchanged();
}

void Tchattext::newlineatbottom(int last) {
  const int first = anchortop(last);
  composebegin();
  drawwords(first, last);
  copytextarea();
  scrollbar.setposition(scrollbar.max - pagerows + 1);
  emit scrollbarchanged();
}
