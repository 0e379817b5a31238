/*
 * Drives the chat widget as a user would and judges it by the pixels of a grabbed picture, the
 * clipboard and its signals. Lines go into the view, the view draws them with the next frame and
 * the widget shows the result, so tests wait for that frame before they look. Text is measured in
 * fixed cells of 8 by 13 pixels, which turns positions into sums: character n of screen row r
 * starts at (8n, 13r).
 */
#include "chat/ui/chattextwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QEventLoop>
#include <QScrollBar>

#include "chat/chattext.h"
#include "platform/textmeasurer.h"

using colorvalues::rgb;

namespace {

// The background differs from the dark blue (0, 0, 128) of a coloured run, so counting that colour
// does not take in empty parts of the view.
constexpr ColorValue backc = rgb(0, 0, 64), textc = rgb(255, 255, 255);

// A shown widget over a view measured at 8 pixels a character, rows of 13 pixels.
struct Shown {
  FixedTextMeasurer measurer{8};
  Tchattext view{measurer};
  ChatTextWidget widget{&view};
  Shown() {
    // Margins of 0 and 1000 thousandths let the text start in the corner and use the whole width,
    // so rectangles can be worked out from character counts.
    settheme(view, [&](Themevalues& t) { t.textscalex1 = t.textscaley1 = 0; });
    settheme(view, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = 1000; });
    settheme(view, [&](Themevalues& t) { t.serverfont = t.otherfont = t.youfont = "DejaVu Sans"; });
    settheme(view, [&](Themevalues& t) { t.serversize = t.othersize = t.yousize = 9; });
    settheme(view, [&](Themevalues& t) { t.servercolor = t.othercolor = t.youcolor = textc; });
    settheme(view, [&](Themevalues& t) { t.backcolor = backc; });
    // The sizes were changed above, so the row heights are worked out again before anything is
    // shown.
    view.calclineheights();
    widget.resize(300, 200);
    widget.show();
    QApplication::processEvents();
  }
  // A picture in a format without transparency, so that colours can be compared exactly.
  QImage shot() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The view draws once a frame: until the next one has come.
  void frame() {
    // Without this check the loop would wait for a signal that may never come. The events handled
    // afterwards let the widget paint what the view has drawn.
    if (view.framepending()) {
      QEventLoop loop;
      QObject::connect(&view, &Tchattext::framedone, &loop, &QEventLoop::quit);
      loop.exec();
    }
    QApplication::processEvents();
  }
  // The colour most pixels of the rectangle have.
  static QColor dominant(const QImage& image, const QRect& r) {
    QHash<QRgb, int> n;
    // The bottom of a QRect is its last row, not the one after it, so <= covers exactly the
    // height.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) ++n[image.pixel(x, y)];
    // 0 is a safe start: pixels of this format have their alpha bits set, so 0 is never counted
    // and the first colour found beats it.
    QRgb best = 0;
    for (auto it = n.cbegin(); it != n.cend(); ++it)
      if (it.value() > n.value(best)) best = it.key();
    return QColor(best);
  }
  static int count(const QImage& image, const QRect& r, const QColor& c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += image.pixelColor(x, y) == c;
    return n;
  }
};

}  // namespace

TEST(ChatTextWidget, PaintsTheColoursWhereTheRunsAre) {
  Shown s;
  // The strings are split after \x03 because a hex escape takes in the digits that follow; "\x034"
  // would be a single character.
  s.view.addline(0,
                 "plain \x03"
                 "4,2red \x03"
                 "0,3green");
  s.frame();
  const QImage image = s.shot();
  EXPECT_EQ(image.pixelColor(250, 150), toQColor(backc));
  // "plain " is 6 characters and so 48 pixels wide, "red " adds 32 and "green" 40. Each run starts
  // where the one before it ends.
  const QRect plain(0, 0, 48, 13), red(48, 0, 32, 13), green(80, 0, 40, 13);
  EXPECT_GT(Shown::count(image, plain, toQColor(textc)), 0);
  EXPECT_EQ(Shown::count(image, plain, QColor(0, 0, 128)), 0);
  // Letters cover part of the run, so more than half of its pixels is enough to prove the
  // background.
  EXPECT_GT(Shown::count(image, red, QColor(0, 0, 128)), 32 * 13 / 2);
  int reddish = 0;  // the letters, smoothed into their background
  for (int y = red.top(); y <= red.bottom(); ++y)
    for (int x = red.left(); x <= red.right(); ++x) reddish += qRed(image.pixel(x, y)) > 150;
  EXPECT_GT(reddish, 0);
  EXPECT_GT(Shown::count(image, green, QColor(0, 128, 0)), 40 * 13 / 2);
  // A point in the second row, which has no text: the colours must not run on below the first.
  EXPECT_EQ(image.pixelColor(150, 20), toQColor(backc));
}

TEST(ChatTextWidget, ShowsTheScrollBarAndScrollsTheViewWithIt) {
  Shown s;
  // Each line's background tells it apart: line i on colour i modulo 16.
  for (int i = 0; i < 40; ++i)
    s.view.addline(0,
                   "\x03"
                   "1," +
                       QString::number(i % 16) + "line" + QString::number(i));
  s.frame();
  QScrollBar* bar = s.widget.scrollbar();
  ASSERT_TRUE(bar->isVisible());
  // The bar takes the right 16 of the 300 pixels.
  EXPECT_EQ(bar->geometry(), QRect(284, 0, 16, 200));
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(bar->pageStep(), s.view.pagerows() + 1);
  // The last line sits at the bottom: 15 rows of 13 fit in 200 pixels.
  ColorValue c39 = 0, c0 = 0;
  Tchattext::mirccolor("7", c39);
  Tchattext::mirccolor("0", c0);
  // Row 14 is the last full one, from 182 to 194.
  EXPECT_EQ(Shown::dominant(s.shot(), QRect(0, 14 * 13, 48, 13)), toQColor(c39));

  // Moving the bar is the only action here; the view has to follow it.
  bar->setValue(0);
  s.frame();
  EXPECT_EQ(s.view.firstvis(), 0);
  EXPECT_FALSE(s.view.atbottom());
  EXPECT_EQ(Shown::dominant(s.shot(), QRect(0, 0, 40, 13)), toQColor(c0));

  bar->setValue(bar->maximum());
  QApplication::processEvents();
  EXPECT_TRUE(s.view.atbottom());
  EXPECT_EQ(s.view.lastvis(), s.view.words().count() - 1);
}

TEST(ChatTextWidget, HiddenViewIsDrawnAgainWhenShown) {
  Shown s;
  s.widget.hide();
  EXPECT_FALSE(s.view.onscreen());
  // Added while hidden, so there is nothing on screen to draw it on yet. Showing the widget alone
  // must bring it up.
  s.view.addline(0,
                 "\x03"
                 "1,4late");
  s.widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(s.view.onscreen());
  EXPECT_GT(Shown::count(s.shot(), QRect(0, 0, 32, 13), QColor(255, 0, 0)), 32 * 13 / 2);
}

TEST(ChatTextWidget, OutlivesItsView) {
  FixedTextMeasurer m(8);
  // Made with new so that it can be deleted before the widget. Elsewhere the widget is the last
  // member and is destroyed first.
  auto* view = new Tchattext(m);
  ChatTextWidget widget(view);
  widget.resize(100, 100);
  widget.show();
  delete view;
  // Forces a paint after the view is gone; the widget must notice that and still give a picture.
  widget.update();
  QApplication::processEvents();
  EXPECT_EQ(widget.view(), nullptr);
  EXPECT_FALSE(widget.grab().isNull());
}

namespace {

// Sends the event straight to the widget, so its effects are there on return. For a move, the
// button is none and the held ones are in buttons; for a release, the released button is no longer
// among them.
void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

}  // namespace

TEST(ChatTextWidget, ADragCopiesToTheClipboardAndARightClickAsksForTheMenu) {
  Shown s;
  s.view.addline(0, "first line");
  s.view.addline(0, "second line");
  s.frame();
  // A known text, so that it can be told whether a drag has copied anything.
  QGuiApplication::clipboard()->setText("kept");
  // From "line" of the first line to "sec" of the second.
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(50, 6), Qt::LeftButton, Qt::LeftButton);
  // The drag starts at x 50, in the cell of the "l" that begins at 48. It ends at x 20, inside the
  // third cell, so "sec" is selected up to pixel 24; y 19 is in the second row.
  mouse(s.widget, QEvent::MouseMove, QPoint(20, 19), Qt::NoButton, Qt::LeftButton);
  EXPECT_GT(Shown::count(s.shot(), QRect(0, 13, 24, 13), toQColor(s.view.theme().selectbackcolor)), 0);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(20, 19), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "line\nsec");
  // Not every platform has a separate selection clipboard.
  if (QGuiApplication::clipboard()->supportsSelection()) {
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), "line\nsec");
  }

  // A click without moving leaves the clipboard as it is; a right click asks for the menu.
  QList<QPoint> menus;
  QObject::connect(&s.widget, &ChatTextWidget::contextRequested, [&](const QPoint& p) { menus << p; });
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(20, 6), Qt::LeftButton, Qt::LeftButton);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(20, 6), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "line\nsec");
  EXPECT_TRUE(menus.isEmpty());
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(30, 19), Qt::RightButton, Qt::RightButton);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(30, 19), Qt::RightButton, Qt::NoButton);
  // The menu is asked for at the point clicked, in the widget's own coordinates.
  EXPECT_EQ(menus, QList<QPoint>({QPoint(30, 19)}));
}

TEST(ChatTextWidget, ARightClickAsksForTheMenuInAnEmptyView) {
  Shown s;
  s.frame();
  // With no words there is no text under the mouse, and the request must come all the same.
  ASSERT_EQ(s.view.words().count(), 0);
  QList<QPoint> menus;
  QObject::connect(&s.widget, &ChatTextWidget::contextRequested, [&](const QPoint& p) { menus << p; });
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(100, 50), Qt::RightButton, Qt::RightButton);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(100, 50), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(menus, QList<QPoint>({QPoint(100, 50)}));
  // The lower-right corner clears the view instead; a left click opens nothing.
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(290, 195), Qt::RightButton, Qt::RightButton);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(290, 195), Qt::RightButton, Qt::NoButton);
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton, Qt::LeftButton);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(100, 50), Qt::LeftButton, Qt::NoButton);
  // Still one request: neither the corner nor the left click added another.
  EXPECT_EQ(menus.size(), 1);
  // With lines, a right click beside the text asks too.
  s.view.addline(0, "a line");
  s.frame();
  mouse(s.widget, QEvent::MouseButtonPress, QPoint(200, 100), Qt::RightButton, Qt::RightButton);
  mouse(s.widget, QEvent::MouseButtonRelease, QPoint(200, 100), Qt::RightButton, Qt::NoButton);
  // The line is 48 pixels wide and one row high, so (200, 100) lies both right of it and below it.
  EXPECT_EQ(menus, QList<QPoint>({QPoint(100, 50), QPoint(200, 100)}));
}
