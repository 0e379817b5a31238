// The chat text view: appending into views of 0 to 1,000,000 lines shown at the end, hidden and
// scrolled back; a full repaint of a 1920x1080 view; the bytes held per stored line; one word of
// 60,000 characters into the shown server view. Times are the thread's processor time.
#include <malloc.h>
#include <time.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "benchsupport.h"
#include "chat/chatbuffer.h"
#include "chat/chattext.h"
#include "platform/textmeasurer.h"

namespace {

using colorvalues::rgb;

using bench::cputime;
using bench::report;

// Line n: 80 characters in ten words, one of them coloured on a background, one bold.
QString chatline(int n) {
  QString line;
  for (int k = 0; k < 10; ++k) {
    QString word;
    for (int c = 0; c < (k == 9 ? 8 : 7); ++c) word += QChar('a' + (n * 7 + k * 3 + c * 5) % 26);
    if (k == 3)
      word =
          "\x03"
          "4,2" +
          word + "\x03";
    if (k == 6) word = "\x02" + word + "\x02";
    line += word;
    if (k < 9) line += ' ';
  }
  return line;
}

std::unique_ptr<Tchattext> makeview(TextMeasurer& m) {
  auto v = std::make_unique<Tchattext>(m);
  settheme(*v, [&](Themevalues& t) { t.textscalex1 = t.textscaley1 = 5; });
  settheme(*v, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = 995; });
  settheme(*v, [&](Themevalues& t) { t.serverfont = t.otherfont = t.youfont = "DejaVu Sans"; });
  settheme(*v, [&](Themevalues& t) { t.serversize = t.othersize = t.yousize = 9; });
  settheme(*v, [&](Themevalues& t) { t.servercolor = t.othercolor = t.youcolor = rgb(220, 220, 220); });
  settheme(*v, [&](Themevalues& t) { t.backcolor = rgb(0, 0, 40); });
  v->calclineheights();
  // The figures at a million lines are of the view itself, without the bound on what it holds.
  v->setbound(0);
  // As on screen: drawn once a frame.
  v->setcoalescing(true);
  v->Resize(1920, 1080);
  return v;
}

enum Mode { shown, hidden, scrolled };
const char* modename[] = {"shown", "hidden", "scrolled"};

void setmode(Tchattext& v, Mode mode) {
  v.setonscreen(mode != hidden);
  // A few repaints first: the first drawings after a long pause run slower on any view.
  for (int i = 0; mode != hidden && i < 5; ++i) {
    v.Paint();
    v.flushframe();
  }
  if (mode == scrolled) {
    v.scrollto(0);
  } else if (!v.atbottom()) {
    v.scrollto(v.scrollbar().max);
  }
  v.flushframe();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Lines per second of one slice of appends, with the frames drawn meanwhile and the last one after
// it. The event loop runs every 16 lines, as the server's line loop lets it run between lines.
double slicerate(Tchattext& v, Mode mode, int lines, int& counter) {
  setmode(v, mode);
  const double start = cputime();
  for (int i = 0; i < lines; ++i) {
    v.addline(1, chatline(counter++));
    if ((i & 15) == 15) QCoreApplication::processEvents();
  }
  v.flushframe();
  return lines / (cputime() - start);
}

// A view holding nothing yet; scrolled back needs something to scroll: one page more than fits.
std::unique_ptr<Tchattext> emptyview(TextMeasurer& m, Mode mode, int& counter) {
  auto v = makeview(m);
  if (mode == scrolled)
    while (!v->scrollbar().visible) v->addline(1, chatline(counter++));
  return v;
}

}  // namespace

// One word of 60,000 random letters, no blank, into the server view shown at 1920x1080.
void longword(TextMeasurer& m) {
  auto chatbuffer = std::make_shared<Chatbuffer>();
  QString word;
  for (int i = 0; i < 60000; ++i) word += QChar('a' + (i * 7919 + i / 26) % 26);
  std::vector<double> times;
  for (int round = 0; round < 5; ++round) {
    auto v = createservertext(m, {}, chatbuffer);
    v->setcoalescing(true);
    v->Resize(1920, 1080);
    v->setonscreen(true);
    v->Paint();
    v->addline(0, "before");
    v->flushframe();
    const double start = cputime();
    v->addline(0, word);
    v->flushframe();
    times.push_back((cputime() - start) * 1e3);
  }
  report("longword_60k_ms", median(times), "ms");
}

// A drag selecting across a full 1920x1080 view: each move repaints the whole view with the
// selection; the milliseconds of one move.
void selectdrag(TextMeasurer& m, int& counter) {
  auto v = makeview(m);
  v->setonscreen(true);
  while (!v->scrollbar().visible) v->addline(1, chatline(counter++));
  for (int i = 0; i < 200; ++i) v->addline(1, chatline(counter++));
  v->Paint();
  v->flushframe();
  const int first = v->firstvis();
  const int y0 = v->texttop() + 3;
  v->chatmousemove(Qt::NoButton, v->words().x(first) + 2, y0);
  v->chatmousedown(Qt::LeftButton, Qt::LeftButton, v->words().x(first) + 2, y0);
  // Every move lands on a run (a line is some 500 pixels wide): a move beside the text changes
  // nothing and draws nothing.
  const int textwidth = v->words().x(v->lastvis()) - v->textleft();
  std::vector<double> times;
  for (int i = 1; i <= 60; ++i) {
    const int x = v->textleft() + 20 + (i * 97) % qMax(textwidth / 2, 1);
    // The middle of a row: a row's edges belong to none.
    const int row = v->words().row(first) + 1 + (i * 7) % qMax(v->pagerows(), 1);
    const int y = v->words().rowtop(row) - v->words().y(first) + v->texttop() + v->words().height(first) / 2;
    const double start = cputime();
    v->chatmousemove(Qt::LeftButton, x, y);
    v->flushframe();
    times.push_back((cputime() - start) * 1e3);
    if (v->selection().selendx != x) std::fprintf(stderr, "select_drag: a move missed the text\n");
  }
  v->chatmouseup(Qt::LeftButton, 1800, 1000);
  report("select_drag_1080p_ms", median(times), "ms");
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  FontTextMeasurer measurer;
  int counter = 0;
  char name[96];
  longword(measurer);
  selectdrag(measurer, counter);

  auto v = makeview(measurer);
  v->setonscreen(false);
  const size_t heapbefore = mallinfo2().uordblks;
  for (int size : {10000, 100000, 1000000}) {
    const char* label = size == 10000 ? "10k" : size == 100000 ? "100k" : "1m";
    setmode(*v, hidden);
    while (v->lineCount() < size) v->addline(1, chatline(counter++));
    if (size == 1000000) {
      const size_t heapafter = mallinfo2().uordblks;
      report("chattext_bytes_per_line", double(heapafter - heapbefore) / v->lineCount(), "bytes");
    }
    for (Mode mode : {shown, hidden, scrolled}) {
      // At a million lines each slice alternates with one into an empty view, so that both see
      // the same machine.
      std::vector<double> full, empty;
      const bool compare = size == 1000000;
      const int lines = 30000;
      for (int round = 0; round < 5; ++round) {
        if (compare) {
          auto e = emptyview(measurer, mode, counter);
          empty.push_back(slicerate(*e, mode, lines, counter));
        }
        full.push_back(slicerate(*v, mode, lines, counter));
      }
      std::snprintf(name, sizeof name, "chattext_append_rate_%s_%s", modename[mode], label);
      report(name, median(full), "lines/s");
      if (size == 1000000) {
        std::snprintf(name, sizeof name, "chattext_append_rate_%s_0", modename[mode]);
        report(name, median(empty), "lines/s");
        std::snprintf(name, sizeof name, "chattext_append_ratio_%s", modename[mode]);
        report(name, median(full) / median(empty), "ratio");
      }
    }
    // A full repaint of the 1920x1080 view, at the end of the text.
    setmode(*v, shown);
    std::vector<double> paints;
    for (int round = 0; round < 5; ++round) {
      const double start = cputime();
      for (int i = 0; i < 8; ++i) {
        v->Paint();
        v->flushframe();
      }
      paints.push_back((cputime() - start) * 1e3 / 8);
    }
    std::snprintf(name, sizeof name, "chattext_paint_1080p_%s", label);
    report(name, median(paints), "ms");
  }
  // Shown at the end against hidden, slice by slice on the same view, so that both see the same
  // machine.
  std::vector<double> ratios;
  for (int round = 0; round < 5; ++round) {
    const double hiddenrate = slicerate(*v, hidden, 30000, counter);
    ratios.push_back(slicerate(*v, shown, 30000, counter) / hiddenrate);
  }
  report("chattext_append_ratio_shown_hidden", median(ratios), "ratio");
  // Scrolling from the end to the first row of a million lines.
  setmode(*v, shown);
  const double start = cputime();
  v->scrollto(0);
  v->flushframe();
  report("chattext_scroll_to_first_row_1m", (cputime() - start) * 1e3, "ms");
  return 0;
}
