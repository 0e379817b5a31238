/*
 * Paints a view into its in-memory image and judges the result by reading pixels back. Runs are
 * measured at a fixed width but drawn in a real font, so their rectangles are known exactly while
 * letter shapes are not; the tests therefore count pixels of an exact colour or compare images
 * taken before and after. PaintView goes on screen and paints once before a test adds lines,
 * because a view off screen has no image to read.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "chat/chattext.h"
#include "platform/textmeasurer.h"

using colorvalues::rgb;

namespace {

constexpr ColorValue backc = rgb(0, 0, 64), textc = rgb(255, 255, 255), linkc = rgb(0, 255, 0),
                     selfore = rgb(255, 255, 0), selback = rgb(128, 0, 0);

// A view on screen, measured with 8 pixels a character, painted in a real font.
struct PaintView {
  FixedTextMeasurer measurer{8};
  Tchattext v{measurer};
  explicit PaintView(int size = 9) {
    settheme(v, [&](Themevalues& t) { t.textscalex1 = t.textscaley1 = 0; });
    settheme(v, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = 1000; });
    settheme(v, [&](Themevalues& t) { t.serverfont = t.otherfont = t.youfont = "DejaVu Sans"; });
    settheme(v, [&](Themevalues& t) { t.serversize = t.othersize = t.yousize = size; });
    settheme(v, [&](Themevalues& t) { t.servercolor = t.othercolor = t.youcolor = textc; });
    settheme(v, [&](Themevalues& t) { t.backcolor = backc; });
    settheme(v, [&](Themevalues& t) { t.linkcolor = linkc; });
    settheme(v, [&](Themevalues& t) { t.selectfontcolor = selfore; });
    settheme(v, [&](Themevalues& t) { t.selectbackcolor = selback; });
    v.calclineheights();
    v.Resize(300, 200);
    v.setonscreen(true);
    v.Paint();
  }
  QColor at(int x, int y) const { return v.screen().pixelColor(x, y); }
  // How many pixels of the rectangle have exactly this colour.
  int count(const QRect& r, ColorValue c) const {
    int n = 0;
    // QRect's right and bottom are the last pixels inside it, hence the inclusive bounds.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += at(x, y) == toQColor(c);
    return n;
  }
  QRect runrect(int i) const {
    return QRect(v.words().x(i), v.words().y(i) - v.words().y(v.firstvis()) + v.texttop(), v.words().width(i),
                 v.words().height(i));
  }
};

}  // namespace

TEST(ChattextPaint, BackgroundAndRunBackgroundsLandWhereTheRunsAre) {
  PaintView t;
  EXPECT_EQ(t.at(150, 100), toQColor(backc));
  // The literal is split because a hex escape takes in the hex digits after it: \x034 would be one
  // character. The runs are "ab ", "red" at x 24, the space after the colour ends, and "rev"
  // reversed.
  t.v.addline(0,
              "ab \x03"
              "4,2red\x03 \x16rev");
  ASSERT_EQ(t.v.words().count(), 4);
  const QRect red = t.runrect(1), rev = t.runrect(3);
  EXPECT_EQ(red, QRect(24, 0, 24, 13));
  // Navy behind the coloured run, the base text colour behind the reversed one.
  EXPECT_GT(t.count(red, rgb(0, 0, 128)), red.width() * red.height() / 2);
  EXPECT_EQ(t.count(red, backc), 0);
  EXPECT_GT(t.count(rev, textc), rev.width() * rev.height() / 2);
  EXPECT_LT(t.count(rev, textc), rev.width() * rev.height());  // the letters, in the view's back colour
  // No background behind the plain runs.
  EXPECT_GT(t.count(t.runrect(0), backc), 0);
  EXPECT_EQ(t.count(t.runrect(0), rgb(0, 0, 128)), 0);
  EXPECT_EQ(t.at(150, 100), toQColor(backc));

  // A full repaint puts everything back where it was.
  const QImage before = t.v.screen().copy();
  t.v.Paint();
  EXPECT_EQ(t.v.screen(), before);
}

TEST(ChattextPaint, LineThatFitsIsDrawnDirectlyAndTouchesOnlyItsRuns) {
  PaintView t;
  t.v.addline(0,
              "\x16"
              "first");
  const QImage before = t.v.screen().copy();
  QList<QRect> areas;
  QObject::connect(&t.v, &Tchattext::changed, [&](const QRect& r) { areas << r; });
  t.v.addline(0,
              "\x16"
              "second");
  ASSERT_EQ(areas, QList<QRect>({QRect(0, 13, 48, 13)}));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      if (!areas[0].contains(x, y)) {
        // Stops at the first difference, where a plain expectation could report tens of thousands
        // of pixels.
        ASSERT_EQ(t.v.screen().pixel(x, y), before.pixel(x, y)) << x << "," << y;
      }
  EXPECT_GT(t.count(areas[0], textc), 48 * 13 / 2);
}

TEST(ChattextPaint, PicturesAreTiledFromTheCornerOrStretchedOverTheView) {
  QTemporaryDir dir;
  QImage tile(10, 10, QImage::Format_RGB32);
  const QColor tl(255, 0, 0), tr(0, 255, 0), bl(0, 0, 255), br(255, 255, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) tile.setPixelColor(x, y, y < 5 ? (x < 5 ? tl : tr) : (x < 5 ? bl : br));
  const QString path = dir.filePath("tile.bmp");
  ASSERT_TRUE(tile.save(path));

  PaintView t;
  EXPECT_FALSE(t.v.loadtile(dir.filePath("missing.bmp")));
  ASSERT_TRUE(t.v.loadtile(path));
  settheme(t.v, [&](Themevalues& t) { t.tileon = true; });
  t.v.Paint();
  // Tiles repeat every 10 pixels from the corner, so x 12 shows column 2 of the second tile and
  // (297, 197) falls on (7, 7).
  EXPECT_EQ(QList<QColor>({t.at(2, 2), t.at(7, 2), t.at(2, 7), t.at(7, 7), t.at(12, 2), t.at(297, 197)}),
            QList<QColor>({tl, tr, bl, br, tl, br}));

  settheme(t.v, [&](Themevalues& t) { t.tilestretch = true; });
  t.v.setbgdirty();
  t.v.Paint();
  EXPECT_EQ(QList<QColor>({t.at(10, 10), t.at(290, 10), t.at(10, 190), t.at(290, 190)}),
            QList<QColor>({tl, tr, bl, br}));
  // Stretched to 300 by 200, a picture pixel covers 30 by 20, so (140, 90) lies in pixel (4, 4),
  // the last of the red quarter; blended scaling could tint it.
  EXPECT_EQ(t.at(140, 90), tl);
}

TEST(ChattextPaint, SelectionIsDrawnAndItsCharactersAreCounted) {
  // Start and end x are view pixels; characters are numbered from 1 within their run. In the first
  // case x 10 is character 2 and x 30 character 4, drawn from 8 up to but not including 32.
  struct SelectionCase {
    int startrun, startx, endrun, endx;
    int startchar, endchar;
    int selectedfrom, selectedto;  // x range drawn selected
  };
  // "hello " from x 0, "world" from x 48, 8 pixels a character.
  const QList<SelectionCase> cases = {
      {0, 10, 0, 30, 2, 4, 8, 32},    // "ell"
      {0, 0, 0, 0, 1, 1, 0, 8},       // a click shows the one character under it
      {0, 30, 0, 20, 4, 3, 0, 0},     // ends left of its start character: nothing
      {0, 10, 1, 60, 2, 2, 8, 64},    // "ello " and "wo"
      {0, 100, 1, 48, 7, 1, 48, 56},  // from after the first run's text to "w"
  };
  // In the last case x 100 lies past the six characters of "hello ", giving 7, one beyond the end,
  // so that run shows no selection and only "w" from 48 to 56 does.
  for (const SelectionCase& c : cases) {
    PaintView t;
    t.v.addline(0, "hello world");
    Chatselection s;
    s.selecting = true;
    s.selstartrun = c.startrun;
    s.selstartx = c.startx;
    s.selendrun = c.endrun;
    s.selendx = c.endx;
    t.v.setselection(s);
    t.v.Paint();
    EXPECT_EQ(t.v.selection().selstartchar, c.startchar) << c.startx << " " << c.endx;
    EXPECT_EQ(t.v.selection().selendchar, c.endchar) << c.startx << " " << c.endx;
    // Eleven characters make 88 columns. One pixel of the selection colour marks a column as
    // selected, since letters may cover the others.
    for (int x = 0; x < 88; ++x) {
      const bool selected = x >= c.selectedfrom && x < c.selectedto;
      EXPECT_EQ(t.count(QRect(x, 0, 1, 13), selback) > 0, selected)
          << c.startx << " " << c.endx << " x " << x;
    }
  }
}

TEST(ChattextPaint, LinkRunsAreDrawnDirectlyInTheLinkColour) {
  PaintView t(12);
  t.v.addline(0, "www.il");
  t.v.addline(0, "b");
  const int lastvis = t.v.lastvis();
  const QRect link = t.runrect(0);
  EXPECT_EQ(t.count(link, linkc), 0);
  const QImage before = t.v.screen().copy();
  // The pointer over the link draws it in the link colour, straight onto the view.
  t.v.chatmousemove(Qt::NoButton, link.x() + 20, link.y() + 5);
  EXPECT_TRUE(t.v.link().islink);
  EXPECT_TRUE(t.v.pointerhand());
  EXPECT_GT(t.count(link, linkc), 0);
  EXPECT_EQ(t.count(t.runrect(1), linkc), 0);
  EXPECT_EQ(t.v.lastvis(), lastvis);
  // Over other text it is drawn again in its own colours, exactly as before.
  t.v.chatmousemove(Qt::NoButton, t.runrect(1).x() + 4, t.runrect(1).y() + 5);
  EXPECT_FALSE(t.v.link().islink);
  EXPECT_FALSE(t.v.pointerhand());
  EXPECT_EQ(t.v.screen(), before);
}

TEST(ChattextPaint, ViewOffScreenDrawsNothingUntilShown) {
  PaintView t;
  t.v.setonscreen(false);
  EXPECT_TRUE(t.v.screen().isNull());
  int changes = 0;
  QObject::connect(&t.v, &Tchattext::changed, [&] { ++changes; });
  // Forty rows of 13 pixels overflow the 200 pixel view, so the scroll bar and the last visible
  // run must be kept up even with no image to draw on.
  for (int i = 0; i < 40; ++i)
    t.v.addline(0,
                "\x16"
                "line" +
                    QString::number(i));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(t.v.scrollbar().visible);
  EXPECT_EQ(t.v.lastvis(), t.v.words().count() - 1);
  t.v.setonscreen(true);
  // Showing the view leaves a paint due, and Paint clears it.
  EXPECT_TRUE(t.v.paintpending());
  t.v.Paint();
  EXPECT_FALSE(t.v.paintpending());
  EXPECT_GT(t.count(t.runrect(t.v.lastvis()), textc), 0);
  // The visible lines are six characters, 48 pixels, so x 150 is plain background.
  EXPECT_EQ(t.at(150, 5), toQColor(backc));
}
