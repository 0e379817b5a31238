/*
 * Adds lines of known size to a view and checks where the runs land, which rows are visible and
 * what the scroll bar reports. With the fixed measurer positions follow from arithmetic alone, so
 * exact pixels are compared. LayoutView sets the theme first, then computes row heights and only
 * then gives the view its size. The tests go on with addline, scrollto and Resize and read the
 * view's state back.
 */
#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "platform/textmeasurer.h"

namespace {

// Runs 8 pixels a character; rows 13 pixels high for kind 0, 14 for kind 1.
struct LayoutView {
  FixedTextMeasurer measurer{8};
  Tchattext v{measurer};
  explicit LayoutView(int w = 200, int h = 100, int margin1 = 0, int margin2 = 1000) {
    settheme(v, [&](Themevalues& t) { t.textscalex1 = t.textscaley1 = margin1; });
    settheme(v, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = margin2; });
    settheme(v, [&](Themevalues& t) { t.serverfont = t.otherfont = t.youfont = "F"; });
    // A row is four pixels higher than its font size here, so 9 gives the 13 pixel rows and 10 the
    // 14 pixel ones.
    settheme(v, [&](Themevalues& t) { t.serversize = t.yousize = 9; });
    settheme(v, [&](Themevalues& t) { t.othersize = 10; });
    v.calclineheights();
    v.Resize(w, h);
  }
  // Lines of one run each.
  void lines(int n, const QString& prefix = "line-") {
    for (int i = 0; i < n; ++i) v.addline(0, prefix + QString::number(i));
  }
  int last() const { return v.words().count() - 1; }
  // Run positions count from the top of the whole text; taking off the first visible run's y and
  // adding the text area's top turns them into view coordinates.
  int bottomof(int run) const {
    return v.words().y(run) - v.words().y(v.firstvis()) + v.texttop() + v.words().height(run);
  }
};

struct Place {
  int x, row, y;
  bool operator==(const Place&) const = default;
};
void PrintTo(const Place& p, std::ostream* os) { *os << "(" << p.x << "," << p.row << "," << p.y << ")"; }

std::vector<Place> places(const Tchattext& v) {
  std::vector<Place> out;
  for (int i = 0; i < v.words().count(); ++i) out.push_back({v.words().x(i), v.words().row(i), v.words().y(i)});
  return out;
}

}  // namespace

TEST(ChattextLayout, TextAreaIsTheMarginsInThousandthsOfTheView) {
  LayoutView t(600, 400, 5, 995);
  EXPECT_EQ(QList<int>({t.v.textleft(), t.v.textright(), t.v.texttop(), t.v.textbottom()}),
            QList<int>({3, 597, 2, 398}));
}

TEST(ChattextLayout, RunsFillRowsAndWrappedRowsAreIndented) {
  // Too narrow for any run: each run of a line starts its own row, the first at the left edge.
  LayoutView narrow(40, 100);
  narrow.v.addline(0, "hello world foo");
  EXPECT_EQ(places(narrow.v), (std::vector<Place>{{0, 0, 0}, {10, 1, 13}, {10, 2, 26}}));
  EXPECT_EQ(narrow.v.lastrow(), 2);

  // A row's height is that of its line's kind.
  LayoutView t(100, 200);
  // "aaaa " is 40 pixels, so two runs reach 80 and a third would pass 100; the wrapped row starts
  // at 10. The kind 1 line at y 26 is 14 high, which puts the next at 40.
  t.v.addline(0, "aaaa bbbb cccc dddd");
  t.v.addline(1, "x");
  t.v.addline(0, "y");
  EXPECT_EQ(places(t.v),
            (std::vector<Place>{{0, 0, 0}, {40, 0, 0}, {10, 1, 13}, {50, 1, 13}, {0, 2, 26}, {0, 3, 40}}));

  // A new width lays every run out again from the widths measured when they were made.
  t.v.Resize(60, 200);
  EXPECT_EQ(places(t.v),
            (std::vector<Place>{{0, 0, 0}, {10, 1, 13}, {10, 2, 26}, {10, 3, 39}, {0, 4, 52}, {0, 5, 66}}));
}

TEST(ChattextLayout, FirstLineThatDoesNotFitShowsTheScrollBarAndNarrowsTheText) {
  LayoutView t(200, 100);  // seven rows of 13 fit
  t.lines(7);
  EXPECT_FALSE(t.v.scrollbar().visible);
  EXPECT_EQ(t.v.textright(), 200);
  EXPECT_EQ(t.v.lastvis(), 6);
  // Eight rows need 104 pixels. The bar takes 12 of the width, and its maximum is the last row's
  // number, 7; a page is one row less than the seven visible, so the end position is 7 - 6 = 1.
  t.lines(1, "eighth-");
  EXPECT_TRUE(t.v.scrollbar().visible);
  EXPECT_EQ(t.v.textright(), 188);
  EXPECT_TRUE(t.v.atbottom());
  EXPECT_EQ(t.v.firstvis(), 1);
  EXPECT_EQ(t.v.lastvis(), 7);
  EXPECT_EQ(t.v.pagerows(), 6);
  EXPECT_EQ(t.v.scrollbar().max, 7);
  EXPECT_EQ(t.v.scrollbar().position, 1);

  // Following the end: every new line ends at the bottom of the text area.
  t.lines(20);
  EXPECT_EQ(t.v.lastvis(), t.last());
  EXPECT_EQ(t.v.firstvis(), t.last() - 6);
  EXPECT_EQ(t.v.scrollbar().position, t.v.scrollbar().max - t.v.pagerows());

  // All rows fit again: the scroll bar goes and the text widens.
  t.v.Resize(200, 1000);
  EXPECT_FALSE(t.v.scrollbar().visible);
  EXPECT_EQ(t.v.textright(), 200);
}

TEST(ChattextLayout, ScrolledBackTheViewStaysWhereItIsUntilScrolledToTheEnd) {
  LayoutView t(200, 100);
  t.v.setonscreen(true);
  t.v.Paint();
  t.lines(50);
  t.v.scrollto(10);
  EXPECT_FALSE(t.v.atbottom());
  EXPECT_EQ(t.v.firstvis(), 10);
  EXPECT_EQ(t.v.lastvis(), 16);
  const QImage before = t.v.screen().copy();
  const int maxbefore = t.v.scrollbar().max;
  int changes = 0;
  QObject::connect(&t.v, &Tchattext::changed, [&] { ++changes; });
  t.lines(10, "more-");
  // Lines added below the visible part must neither signal a change nor touch the image; the bar's
  // maximum grows while its position stays.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(t.v.screen(), before);
  EXPECT_EQ(t.v.firstvis(), 10);
  EXPECT_EQ(t.v.scrollbar().position, 10);
  EXPECT_EQ(t.v.scrollbar().max, maxbefore + 10);

  t.v.scrollto(t.v.scrollbar().max);
  EXPECT_TRUE(t.v.atbottom());
  EXPECT_EQ(t.v.lastvis(), t.last());
  t.lines(1, "newest-");
  EXPECT_EQ(t.v.lastvis(), t.last());
  EXPECT_EQ(t.v.lineText(t.v.lineCount() - 1), "newest-0");
}

TEST(ChattextLayout, ScrollBarThatComesBackAfterEverythingFittedFollowsTheEnd) {
  LayoutView t(200, 100);
  t.lines(20);
  t.v.scrollto(3);
  ASSERT_FALSE(t.v.atbottom());
  t.v.Resize(200, 300);  // 23 rows fit
  t.v.Paint();
  ASSERT_FALSE(t.v.scrollbar().visible);
  // Thirty rows need 390 pixels, so the bar returns. The scrolled-back state from before
  // everything fitted must not survive, or the new lines would stay out of sight.
  t.lines(10, "more-");
  ASSERT_TRUE(t.v.scrollbar().visible);
  EXPECT_TRUE(t.v.atbottom());
  EXPECT_EQ(t.v.lastvis(), t.last());
  EXPECT_EQ(t.v.scrollbar().position, t.v.scrollbar().max - t.v.pagerows());
}

TEST(ChattextLayout, ScrollingReachesAnyRowHoweverFarBack) {
  LayoutView t(200, 100);
  t.lines(25000);
  ASSERT_GT(t.v.lastvis(), 20000);
  t.v.scrollto(0);
  EXPECT_EQ(t.v.firstvis(), 0);
  EXPECT_EQ(t.v.scrollbar().position, 0);
  t.v.scrollto(12345);
  EXPECT_EQ(t.v.firstvis(), 12345);
  EXPECT_EQ(t.v.lineText(12345), "line-12345");
}

TEST(ChattextLayout, ResizeKeepsTheLastVisibleRunAtTheBottom) {
  LayoutView t(200, 100);
  t.lines(50);
  t.v.scrollto(20);
  const int anchor = t.v.lastvis();
  for (int h : {60, 150, 47}) {
    t.v.Resize(200, h);
    t.v.Paint();
    // Run 26 is the anchor. At height 60 four rows fit, so run 23 comes first and the anchor ends
    // at 52; the two bounds below allow a gap of less than one row under it.
    EXPECT_EQ(t.v.lastvis(), anchor) << h;
    EXPECT_LE(t.bottomof(anchor), t.v.textbottom()) << h;
    EXPECT_GT(t.bottomof(anchor) + 13, t.v.textbottom()) << h;
  }
}

TEST(ChattextLayout, ViewTooLowForItsFirstRunShowsItsTextAfterGrowing) {
  for (int lines : {1, 2, 5, 30}) {
    // Ten pixels cannot hold a 13 pixel row, so nothing fits until the view grows; with 30 lines
    // the first visible run is then 29 - 6 = 23.
    LayoutView t(200, 10);
    t.lines(lines);
    t.v.Paint();
    t.v.Resize(200, 100);
    t.v.Paint();
    EXPECT_EQ(t.v.lastvis(), t.last()) << lines;
    EXPECT_GE(t.v.firstvis(), 0) << lines;
    EXPECT_EQ(t.v.firstvis(), qMax(0, t.last() - 6)) << lines;
  }
  // Even a view that shrank below one row while following the end.
  LayoutView t(200, 100);
  t.lines(30);
  t.v.Resize(200, 5);
  t.v.Paint();
  t.lines(3, "more-");
  t.v.Resize(200, 100);
  t.v.Paint();
  EXPECT_EQ(t.v.lastvis(), t.last());
}
