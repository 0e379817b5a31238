/*
 * Drives the picker panel with synthetic mouse events and checks what the main window shows as a
 * result. A press at y reaches the row at y / 22 while the list is unscrolled; the tests then read
 * that row's state from the client's window list and the visibility or geometry of the matching
 * page. Events are sent synchronously, so results can be checked on the next line, except where a
 * layout has to settle first.
 */
#include "chat/ui/pickerpanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "chat/windowlist.h"

namespace {

// The button is passed twice: as the one that caused the event and as the one now held. Qt reports
// both for a press.
void press(QWidget* w, int x, int y, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers m = Qt::NoModifier) {
  const QPointF at(x, y);
  QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, m);
  QApplication::sendEvent(w, &e);
}

// No button is held, so this is a hover and not a drag.
void move(QWidget* w, int x, int y) {
  const QPointF at(x, y);
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A main window on a program folder that has a server list, so start-up asks nothing.
struct Form {
  // Must stay above the form: members are destroyed in reverse order, so the folder is removed
  // only after the main window is gone.
  QTemporaryDir dir;
  std::unique_ptr<Tmainform> form;
  Form() {
    QFile list(dir.path() + "/velsrvs.txt");
    if (list.open(QIODevice::WriteOnly)) list.write("SERVER LIST\r\n\tServers\r\n");
    list.close();
    form = std::make_unique<Tmainform>(dir.path());
    form->show();
  }
  // Searches by object name at any depth and gives null for an unknown name, so a renamed widget
  // shows up as a null pointer here.
  QWidget* child(const char* name) { return form->findChild<QWidget*>(name); }
};

}  // namespace

TEST(PickerPanel, CategoryRowsShowTheirPagesInTheMainWindow) {
  Form f;
  TPickerpanel* picker = f.form->picker();
  ASSERT_NE(picker, nullptr);
  QWidget* settings = f.child("settingspanel");
  QWidget* servermsgs = f.child("Panel35");
  ASSERT_TRUE(settings && servermsgs);
  EXPECT_TRUE(settings->isVisible());

  // 1 * 22 + 5 is 27, five pixels into row 1, which covers y 22 to 43.
  press(picker, 40, 1 * 22 + 5);
  EXPECT_TRUE(servermsgs->isVisible());
  EXPECT_FALSE(settings->isVisible());
  EXPECT_EQ(servermsgs->geometry(), f.child("pages")->rect());  // it fills the chat area
  // State 2 is the selected row; the hover further down gives state 1.
  EXPECT_EQ(f.form->client().windows().at(1)->state, 2);

  press(picker, 40, 2 * 22 + 5);
  EXPECT_TRUE(f.child("channelpanel")->isVisible());
  EXPECT_FALSE(servermsgs->isVisible());

  press(picker, 40, 5);
  EXPECT_TRUE(settings->isVisible());
  EXPECT_FALSE(f.child("channelpanel")->isVisible());

  // The picture on screen is the picker's buffer: the hover row gets its bevel.
  move(picker, 60, 1 * 22 + 5);
  EXPECT_EQ(f.form->client().windows().at(1)->state, 1);
  // Samples two pixels from the left edge and ten below the top of row 1, at y 32, where the
  // bevel's highlight colour is expected.
  EXPECT_EQ(picker->grab().toImage().pixel(2, 22 + 10), f.form->client().picker().btnhighlight.rgb());
}

TEST(PickerPanel, PagesTileSideBySideAndTheFrameOutlinesATile) {
  Form f;
  TPickerpanel* picker = f.form->picker();
  QWidget* pages = f.child("pages");
  QWidget* settings = f.child("settingspanel");
  QWidget* servermsgs = f.child("Panel35");
  move(picker, 40, 22 + 5);
  press(picker, 40, 22 + 5, Qt::RightButton);  // "Server Msgs." joins "Settings" as a tile
  // Half the height rounds down. With a height of 401 both tiles are 200 high and the lower one
  // starts at 201, so the spare pixel lies between them and the lower tile still ends at the
  // bottom edge.
  const int h2 = pages->height() / 2;
  EXPECT_EQ(settings->geometry(), QRect(0, 0, pages->width(), h2));
  EXPECT_EQ(servermsgs->geometry(), QRect(0, pages->height() - h2, pages->width(), h2));
  EXPECT_TRUE(settings->isVisible() && servermsgs->isVisible());

  press(picker, 40, 22 + 5, Qt::RightButton);  // out again: "Settings" is shown alone
  EXPECT_FALSE(servermsgs->isVisible());
  EXPECT_EQ(settings->geometry(), pages->rect());

  // The frame is only drawn around windows; here its panels are placed by hand.
  WidgetPanelHost host(pages);
  auto* panel = new QWidget(pages);
  panel->setGeometry(10, 20, 100, 50);
  host.showtileframe(panel);
  // Looks for a visible widget because the page area can hold hidden ones of the same name. When
  // none is visible it returns an empty rectangle, which is how the last check sees that the frame
  // is hidden.
  auto frame = [&](const char* name) {
    for (QWidget* w : pages->findChildren<QWidget*>(name))
      if (w->isVisible()) return w->geometry();
    return QRect();
  };
  EXPECT_EQ(frame("tleft"), QRect(10, 20, 1, 50));
  EXPECT_EQ(frame("ttop"), QRect(10, 20, 100, 1));
  // The frame lies inside the panel. The right line is at 10 + 100 - 1 = 109 and the bottom line
  // at 20 + 50 - 1 = 69, each one pixel thick.
  EXPECT_EQ(frame("tright"), QRect(109, 20, 1, 50));
  EXPECT_EQ(frame("tbot"), QRect(10, 69, 100, 1));
  host.hidetileframe();
  EXPECT_EQ(frame("tleft"), QRect());
}

TEST(PickerPanel, TheScrollerAppearsWhenRowsDoNotFit) {
  Form f;
  Client& c = f.form->client();
  auto* scroller = f.form->findChild<PickerScroller*>("scroller");
  ASSERT_NE(scroller, nullptr);
  EXPECT_FALSE(scroller->isVisible());
  // Forty channels and the six category rows make 46 rows, or 46 * 22 = 1012 pixels, more than the
  // picker is meant to hold here. The records go straight into the list, without panels, as only
  // the row count matters.
  for (int i = 0; i < 40; ++i) {
    auto item = std::make_unique<Tpickeritem>();
    item->kind = windowkinds::channel;
    item->rowcode = rowcodes::channelwindow;
    item->caption = item->channel = QString("#c%1").arg(i);
    c.windows().insertwindow(std::move(item));
  }
  // The scroller's visibility is worked out while painting, so the test paints at once and does
  // not wait for an event.
  c.picker().Paint();
  EXPECT_TRUE(scroller->isVisible());
  scroller->scrollerDownClick();
  // pickertop is the index of the first row on screen, so one click moves the list by one whole
  // row.
  EXPECT_EQ(c.windows().pickertop, 1);
  scroller->scrollerUpClick();
  EXPECT_EQ(c.windows().pickertop, 0);
  // The status list stands beside the spin button.
  QApplication::processEvents();
  EXPECT_GE(f.form->statuslist()->x(), scroller->x() + scroller->width());

  // A click past the last whole row (on the partly visible one) selects nothing.
  TPickerpanel* picker = f.form->picker();
  // Integer division gives the number of whole rows, which is also the index of the row after them
  // while pickertop is 0. At a height of 450 that is 20, and the click lands at y 441, within the
  // ten pixels left over.
  const int hidden = picker->height() / 22;
  ASSERT_LT(hidden, c.windows().size());
  press(picker, 40, hidden * 22 + 1);
  EXPECT_EQ(c.windows().at(hidden)->state, 0);
  EXPECT_EQ(c.windows().at(0)->state, 2);
}

// The row of #b is directly below #a, so once #a closes, the same point lies over #b. The later
// events of the double-click must not close that one as well.
TEST(PickerPanel, ACtrlDoubleClickClosesOnlyTheWindowUnderThePointer) {
  Form f;
  Client& c = f.form->client();
  for (const char* name : {"#a", "#b"}) {
    auto item = std::make_unique<Tpickeritem>();
    item->kind = windowkinds::channel;
    item->rowcode = rowcodes::channelwindow;
    item->caption = item->channel = name;
    c.windows().insertwindow(std::move(item));
  }
  const auto captions = [&c] {
    QStringList out;
    for (int i = 0; i < c.windows().size(); ++i) out << c.windows().at(i)->caption;
    return out;
  };
  ASSERT_TRUE(captions().contains("#a") && captions().contains("#b"));
  // The search has no end test of its own; the assertion above guarantees that it stops.
  int row = 0;
  while (c.windows().at(row)->caption != "#a") ++row;
  TPickerpanel* picker = f.form->picker();
  const QPointF at(40, row * 22 + 5);
  // Qt delivers a double-click as press, release, press, double-click, release.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // Qt gives the buttons held after the event, so a release of the only button reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, picker->mapToGlobal(at), Qt::LeftButton, held, Qt::ControlModifier);
    QApplication::sendEvent(picker, &e);
  }
  EXPECT_FALSE(captions().contains("#a"));
  EXPECT_TRUE(captions().contains("#b"));
}
