// The mouse in a chat text view: links under the pointer and their highlight, presses on them,
// selection by dragging and its text, the lower-right corner that clears the view, and colour
// sampling in the theme editor's preview.
#include <QPainter>

#include "chat/chatlinks.h"
#include "chat/chattext.h"

namespace {

// The lower-right corner: a right press there clears the view, whether the scroll bar shows or not.
constexpr int cornerwidth = 28, cornerheight = 16;

}  // namespace

int Tchattext::runat(int x, int y, bool linktest) const {
  if (firstvis_ < 0 || lastvis_ < 0 || words_.count() == 0) return -1;
  const int last = qMin(lastvis_, words_.count() - 1);
  if (firstvis_ > last) return -1;
  const int reference = words_.y(firstvis_);
  // Rows grow downwards: find the row under the point, then the run in it.
  for (int row = words_.row(firstvis_), lastrow = words_.row(last); row <= lastrow; ++row) {
    const int top = words_.rowtop(row) - reference + texttop_;
    if (top >= y) break;
    const int first = words_.firstofrow(row, last);
    if (first < 0) continue;
    for (int i = qMax(first, firstvis_); i <= last && words_.row(i) == row; ++i) {
      const int h = words_.height(i);
      if (!(top < y && y < top + h)) continue;
      const int left = words_.x(i), right = left + words_.width(i);
      const bool inside = linktest ? left + 3 < x && x < right - 5 : left < x && x < right;
      if (inside) return i;
    }
  }
  return -1;
}

void Tchattext::hittestlink(int x, int y) {
  link_.islink = false;
  link_.linkkind.clear();
  bool hand = false;
  const int hit = runat(x, y, true);
  if (hit >= 0) {
    const Chattoken token = findtoken(words_, hit, firstvis_, lastvis_);
    link_.linkfirst = token.first;
    link_.linklast = token.last;
    link_.linktext.clear();
    const int first = firstvis_, last = lastvis_;
    const Linkmeaning m = linkmeaning(token.text, [&] { return linenick(words_, hit, first, last); });
    if (!m.kind.isEmpty()) {
      link_.linkkind = m.kind;
      link_.linktext = m.linktext;
      link_.islink = true;
      hand = true;
    }
  }
  if (hand != pointerhand_) {
    pointerhand_ = hand;
    emit pointerchanged();
  }
}

void Tchattext::cmmouseleave() {
  link_.linktext.clear();
  link_.linkkind.clear();
  link_.islink = false;
}

void Tchattext::sampleat(int x, int y) {
  if (!onscreen_ || x < 0 || y < 0 || x >= screen_.width() || y >= screen_.height()) return;
  settle();
  const QColor c = screen_.pixelColor(x, y);
  emit colorsampled(colorvalues::rgb(c.red(), c.green(), c.blue()));
}

void Tchattext::chatmousedown(Qt::MouseButton button, Qt::MouseButtons, int x, int y) {
  pressconsumed_ = true;
  if (button == Qt::RightButton && x > width_ - cornerwidth && y > height_ - cornerheight) {
    clear();
    return;
  }
  const bool sampled = preview_ && button == Qt::RightButton;
  if (sampled) sampleat(x, y);
  if (link_.islink) {
    if (!linksactive_ || !linkhandler_) return;
    const QPointer<Tchattext> self(this);
    Chatlink link = link_;
    const bool handled = linkhandler_->linkpressed(*this, link, button);
    // A dialog the handler showed may have outlived the view.
    if (!self) return;
    link_.linktext = link.linktext;
    if (handled) return;
  }
  // A selection starts. A press that starts none (an empty view, beside the text) did nothing
  // either: its right-button release still opens the menu.
  pressconsumed_ = sampled;
  if (firstvis_ < 0 || lastvis_ < 0) return;
  pressat_ = QPoint(x, y);
  dragged_ = false;
  const int run = runat(x, y, false);
  if (run < 0) {
    selection_ = Chatselection{};
    return;
  }
  selection_.selstartrun = selection_.selendrun = run;
  selection_.selstartx = selection_.selendx = x;
  selection_.selecting = true;
}

void Tchattext::chatmousemove(Qt::MouseButtons buttons, int x, int y) {
  if (preview_ && buttons == Qt::RightButton) sampleat(x, y);
  if (selection_.selecting) {
    if (QPoint(x, y) != pressat_) dragged_ = true;
    const int run = runat(x, y, false);
    if (run < 0) return;
    selection_.selendrun = qMax(run, selection_.selstartrun);
    selection_.selendx = x;
    Paint();
    return;
  }
  hittestlink(x, y);
  if (link_.islink) {
    const bool other = link_.highlightfirst != -1 &&
                       (link_.highlightfirst != link_.linkfirst || link_.highlightlast != link_.linklast);
    if (other) drawlinkruns(link_.highlightfirst, link_.highlightlast, false);
    drawlinkruns(link_.linkfirst, link_.linklast, true);
    link_.highlightfirst = link_.linkfirst;
    link_.highlightlast = link_.linklast;
  } else if (link_.highlightfirst != -1) {
    drawlinkruns(link_.highlightfirst, link_.highlightlast, false);
  }
}

void Tchattext::chatmouseup(Qt::MouseButton button, int x, int y) {
  if (!selection_.selecting) {
    if (button == Qt::RightButton && !pressconsumed_) emit contextrequested(QPoint(x, y));
    pressconsumed_ = true;
    return;
  }
  // The characters as the drawing counts them, also when the pointer did not move.
  countselection();
  selection_.seltext = selectiontext();
  const QString text = selection_.seltext;
  // Only a selection the user dragged is copied: a click into the view keeps the clipboard.
  const bool copy = dragged_ && !text.isEmpty();
  const bool context = button == Qt::RightButton && !dragged_ && !pressconsumed_;
  selection_ = Chatselection{};
  dragged_ = false;
  pressconsumed_ = true;
  Paint();
  if (copy) emit selectioncopied(text);
  if (context) emit contextrequested(QPoint(x, y));
}

void Tchattext::countselection() {
  const Chatselection& s = selection_;
  if (s.selstartrun < 0 || s.selendrun < s.selstartrun || s.selendrun >= words_.count()) return;
  int phase = 0;
  for (int i = s.selstartrun; i <= s.selendrun; ++i) drawselection(nullptr, i, 0, phase);
}

QString Tchattext::selectiontext() const {
  const Chatselection& s = selection_;
  if (s.selstartrun < 0 || s.selendrun < s.selstartrun || s.selendrun >= words_.count()) return {};
  const QString first = words_.text(s.selstartrun);
  if (s.selstartrun == s.selendrun)
    return first.mid(s.selstartchar - 1, qMax(0, s.selendchar - s.selstartchar + 1));
  QString text = first.mid(s.selstartchar - 1);
  // Lines end with LF; the wrapped rows of one line are joined without a break.
  for (int i = s.selstartrun + 1; i < s.selendrun; ++i) {
    if (words_.linestart(i)) text += QLatin1Char('\n');
    text += words_.text(i);
  }
  if (words_.linestart(s.selendrun)) text += QLatin1Char('\n');
  text += words_.text(s.selendrun).left(s.selendchar);
  return text;
}

void Tchattext::drawlinkruns(int first, int last, bool linkcolored) {
  if (!onscreen_ || isclosing() || firstvis_ < 0) return;
  first = qMax(first, firstvis_);
  last = qMin(last, qMin(lastvis_, words_.count() - 1));
  if (first > last) return;
  settle();
  const int reference = words_.y(firstvis_);
  QPainter p(&screen_);
  paintspecset_ = false;
  QRect drawn;
  const QRect area = textarea();
  for (int i = first; i <= last; ++i) {
    const int top = words_.y(i) - reference + texttop_;
    const QRect r = QRect(words_.x(i), top, words_.width(i), words_.height(i)) & area;
    if (r.isEmpty()) continue;
    // Within the run's own box, on its background: no trace of the other colour stays at the edges
    // of the letters, and the neighbours are left as they are.
    p.setClipRect(r);
    if (theme_.tileon && !bgcache_.isNull())
      p.drawImage(r, bgcache_, r);
    else
      p.fillRect(r, toQColor(theme_.backcolor));
    drawpiece(&p, i, words_.text(i), words_.x(i), top, words_.width(i), false, linkcolored);
    drawn |= r;
  }
  p.end();
  if (!drawn.isEmpty()) emit changed(drawn & textarea());
}
