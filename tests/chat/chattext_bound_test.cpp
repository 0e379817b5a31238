#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "platform/textmeasurer.h"

namespace {

struct BoundView {
  FixedTextMeasurer measurer{8};
  Tchattext v{measurer};
  explicit BoundView(std::size_t bound) {
    settheme(v, [](Themevalues& t) {
      t.textscalex1 = t.textscaley1 = 0;
      t.textscalex2 = t.textscaley2 = 1000;
    });
    v.calclineheights();
    v.Resize(600, 400);
    v.setonscreen(true);
    v.setbound(bound);
  }
};

QString numbered(int i) { return "line " + QString::number(i) + " " + QString("x").repeated(i % 300); }

}  // namespace

TEST(ChattextBound, TheOldestLinesGoAndTheViewStaysWhole) {
  BoundView b(256 * 1024);
  const int n = 20000;
  for (int i = 0; i < n; ++i) b.v.addline(1, numbered(i));
  const Tchattext& v = b.v;
  EXPECT_EQ(v.linesadded(), n);
  EXPECT_LT(v.lineCount(), n);
  EXPECT_GT(v.lineCount(), 100);
  EXPECT_LE(v.words().bytes(), 2 * v.bound());
  // The newest lines stay, in order, from the first line on.
  const int kept = v.lineCount();
  for (int k = 0; k < kept; ++k) ASSERT_EQ(v.lineText(k), numbered(n - kept + k)) << k;
  // Following the end: the last run shows, the scroll bar at its end, rows from 0 again.
  EXPECT_TRUE(v.atbottom());
  EXPECT_EQ(v.lastvis(), v.words().count() - 1);
  EXPECT_EQ(v.words().row(0), 0);
  EXPECT_EQ(v.scrollbar().max, v.lastrow());
  const QImage shown = v.screen().copy();
  b.v.Paint();
  EXPECT_EQ(v.screen(), shown);

  // Scrolled back to the first row, later lines push it out: the view shows what it still has.
  b.v.scrollto(0);
  EXPECT_FALSE(v.atbottom());
  for (int i = n; i < 2 * n; ++i) b.v.addline(1, numbered(i));
  EXPECT_GE(v.firstvis(), 0);
  EXPECT_LT(v.lastvis(), v.words().count());
  EXPECT_LE(v.scrollbar().position, v.scrollbar().max);
  b.v.scrollto(v.scrollbar().max);
  EXPECT_TRUE(v.atbottom());
  EXPECT_EQ(v.lineText(v.lineCount() - 1), numbered(2 * n - 1));
}

TEST(ChattextBound, WithoutABoundEveryLineStays) {
  BoundView b(0);
  for (int i = 0; i < 5000; ++i) b.v.addline(0, numbered(i));
  EXPECT_EQ(b.v.lineCount(), 5000);
  EXPECT_EQ(Tchattext(b.measurer).bound(), Tchattext::defaultbound);
}
