#include <gtest/gtest.h>

#include <QEventLoop>
#include <QRandomGenerator>
#include <functional>

#include "chat/chattext.h"
#include "platform/textmeasurer.h"

using colorvalues::rgb;

namespace {

// A view on screen in real fonts, italic for other users' text (its letters reach past their
// runs), margins all round, so that runs wider than the text area and glyphs past its edge show.
std::unique_ptr<Tchattext> makeview(TextMeasurer& m, int w, int h, bool coalescing) {
  auto v = std::make_unique<Tchattext>(m);
  settheme(*v, [&](Themevalues& t) { t.textscalex1 = t.textscaley1 = 20; });
  settheme(*v, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = 980; });
  settheme(*v, [&](Themevalues& t) { t.serverfont = t.otherfont = t.youfont = "DejaVu Sans"; });
  settheme(*v, [&](Themevalues& t) { t.serversize = 9; });
  settheme(*v, [&](Themevalues& t) { t.othersize = 10; });
  settheme(*v, [&](Themevalues& t) { t.yousize = 12; });
  settheme(*v, [&](Themevalues& t) { t.otheritalic = true; });
  settheme(*v, [&](Themevalues& t) { t.youbold = true; });
  settheme(*v, [&](Themevalues& t) { t.servercolor = rgb(200, 200, 200); });
  settheme(*v, [&](Themevalues& t) { t.othercolor = rgb(255, 255, 255); });
  settheme(*v, [&](Themevalues& t) { t.youcolor = rgb(255, 220, 120); });
  settheme(*v, [&](Themevalues& t) { t.backcolor = rgb(0, 0, 60); });
  v->calclineheights();
  v->setcoalescing(coalescing);
  v->Resize(w, h);
  v->setonscreen(true);
  v->Paint();
  return v;
}

// Words of random letters, some long enough to be split, with every kind of control code.
QString randomline(QRandomGenerator& r) {
  static const char* codes[] = {"\x02",
                                "\x1f",
                                "\x16",
                                "\x0f",
                                "\x03"
                                "4",
                                "\x03"
                                "9,2",
                                "\x03"
                                "12,13"};
  QString line;
  const int words = 1 + int(r.bounded(12));
  for (int w = 0; w < words; ++w) {
    if (r.bounded(5) == 0) line += codes[r.bounded(7)];
    const int length = r.bounded(10) == 0 ? 20 + int(r.bounded(60)) : 1 + int(r.bounded(9));
    for (int c = 0; c < length; ++c)
      line += QChar(r.bounded(4) == 0 ? 'A' + r.bounded(26) : 'a' + r.bounded(26));
    if (w + 1 < words) line += ' ';
  }
  return line;
}

using Step = std::function<void(Tchattext&)>;

struct FrameCase {
  const char* name;
  int width, height;
  int before;  // lines the view holds before the burst
  std::vector<Step> steps;
};

Step lines(int n) {
  return [n](Tchattext& v) {
    QRandomGenerator r(quint32(v.words().count() * 31 + n));
    for (int i = 0; i < n; ++i) v.addline(int(r.bounded(3)), randomline(r));
  };
}
Step scrollto(int row) {
  return [row](Tchattext& v) { v.scrollto(row < 0 ? v.scrollbar().max : row); };
}
Step resize(int w, int h) {
  return [w, h](Tchattext& v) { v.Resize(w, h); };
}
const Step clear = [](Tchattext& v) { v.clear(); };

}  // namespace

// A burst drawn a frame at a time leaves exactly the picture and the state that drawing each
// line at once leaves, however the frames fall.
TEST(ChattextFrame, FramesShowWhatLineByLineDrawingShows) {
  const std::vector<FrameCase> cases = {
      {"filling from empty", 300, 200, 0, {lines(150)}},
      {"narrower than its runs", 70, 160, 10, {lines(60)}},
      {"at the end", 640, 300, 60, {lines(200)}},
      {"scrolled back, then to the end", 400, 250, 80, {scrollto(3), lines(90), scrollto(-1), lines(40)}},
      {"resized in the burst",
       300,
       200,
       40,
       {lines(30), resize(260, 330), lines(30), resize(500, 120), lines(20)}},
      {"cleared in the burst", 300, 200, 50, {lines(20), clear, lines(45)}},
      {"still fitting", 500, 400, 2, {lines(3)}},
  };
  FontTextMeasurer measurer;
  for (const FrameCase& c : cases) {
    for (quint32 seed : {1u, 2u, 3u}) {
      auto once = makeview(measurer, c.width, c.height, false);
      auto framed = makeview(measurer, c.width, c.height, true);
      framed->flushframe();
      lines(c.before)(*once);
      lines(c.before)(*framed);
      framed->flushframe();
      // Frames fall between the lines at random.
      QRandomGenerator r(seed);
      for (const Step& step : c.steps) {
        step(*once);
        const int before = framed->words().count();
        step(*framed);
        if (r.bounded(2) == 0 && framed->words().count() != before) framed->flushframe();
      }
      framed->flushframe();
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      EXPECT_EQ(framed->screen(), once->screen());
      EXPECT_EQ(QList<int>(
                    {framed->firstvis(), framed->lastvis(), framed->pagerows(), framed->lastrow(), framed->atbottom()}),
                QList<int>({once->firstvis(), once->lastvis(), once->pagerows(), once->lastrow(), once->atbottom()}));
      EXPECT_EQ(QList<int>({framed->scrollbar().max, framed->scrollbar().position, framed->scrollbar().pagesize,
                            framed->scrollbar().visible}),
                QList<int>({once->scrollbar().max, once->scrollbar().position, once->scrollbar().pagesize,
                            once->scrollbar().visible}));
      EXPECT_FALSE(framed->framepending());
    }
  }
}

// However many lines arrive between two frames, the view draws once, and its scroll bar is
// signalled once, at the frame.
TEST(ChattextFrame, ABurstIsDrawnOnceAFrame) {
  FontTextMeasurer measurer;
  auto v = makeview(measurer, 600, 300, true);
  v->flushframe();
  lines(40)(*v);
  v->flushframe();
  int draws = 0, scrollbars = 0;
  QObject::connect(v.get(), &Tchattext::changed, [&] { ++draws; });
  QObject::connect(v.get(), &Tchattext::scrollbarchanged, [&] { ++scrollbars; });
  lines(500)(*v);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(scrollbars, 0);
  EXPECT_TRUE(v->framepending());
  v->flushframe();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(scrollbars, 1);
  EXPECT_EQ(v->lastvis(), v->words().count() - 1);
}

// The frame comes by itself once the lines stop.
TEST(ChattextFrame, TheFrameFollowsTheBurstByItself) {
  FontTextMeasurer measurer;
  auto v = makeview(measurer, 300, 200, true);
  lines(50)(*v);
  QEventLoop loop;
  QObject::connect(v.get(), &Tchattext::framedone, &loop, &QEventLoop::quit);
  if (v->framepending()) loop.exec();
  EXPECT_FALSE(v->framepending());
  auto once = makeview(measurer, 300, 200, false);
  lines(50)(*once);
  EXPECT_EQ(v->screen(), once->screen());
}
