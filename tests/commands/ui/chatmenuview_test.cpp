// The chat menu on real windows: where the Control button, the nick list and the text view open
// it, a choice made with the mouse, and a window closed while the menu is open.
#include "commands/ui/chatmenuview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "chat/chatwindows.h"
#include "chat/ui/chattextwidget.h"
#include "chat/ui/chatwindowhost.h"
#include "commands/chatmenu.h"
#include "commands/commands.h"
#include "irc/ircfixture.h"
#include "support/qtprint.h"

namespace {

// Looks at the menu's own actions only, so an item inside a submenu is not found and gives null.
QAction* actionnamed(QMenu& menu, const QString& text) {
  for (QAction* a : menu.actions())
    if (a->text() == text) return a;
  return nullptr;
}

// QMenu triggers an item on the release, but only after a press it has seen itself, so both are
// sent. The release names the left button as its cause and no button as still held.
void clickaction(QMenu& menu, QAction* action) {
  const QPoint at = menu.actionGeometry(action).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&menu, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&menu, &release);
}

struct ChatMenuView : ::testing::Test {
  QWidget area;  // goes after the client, as the main window's pages do
  IrcFixture f;
  // Holds the addresses of area and of the client's commands, so it is declared after both and
  // destroyed before them.
  WidgetWindowHost host{&area, &f.t->commands()};
  QtPopups popups{&area};
  Tpickeritem* chan = nullptr;
  // Each opened menu: its top-level captions and where it stood.
  QList<QStringList> opened;
  QList<QPoint> places;
  // What to do with the open menu; by default it is closed without a choice.
  std::function<void(QMenu&)> act = [](QMenu& m) { m.close(); };

  void SetUp() override {
    area.resize(800, 600);
    area.show();
    // The host is set before the JOIN below, so the channel window is created with real widgets,
    // which the tests reach through panel, control and nicklist.
    f.t->chatwindows().sethost(&host);
    host.setmenuopener(&f.t->chatmenu());
    f.t->chatmenu().setpopups(&popups);
    popups.aboutToOpen = [this](QMenu& menu, QPoint at) {
      QStringList captions;
      for (QAction* a : menu.actions()) captions << (a->isSeparator() ? QString("-") : a->text());
      opened << captions;
      places << at;
      // Called before the menu is on screen, so act is put off until the event loop runs with the
      // menu open. With the menu as context, the timer is dropped if the menu is destroyed first.
      QTimer::singleShot(0, &menu, [this, &menu] { act(menu); });
    };
    ASSERT_TRUE(f.login("me"));
    f.server.send(":me!u@h JOIN :#chan");
    f.server.send(":irc.fake.test 353 me = #chan :@me olive +vic");
    f.server.send(":irc.fake.test 366 me #chan :End of /NAMES list.");
    ASSERT_TRUE(waitUntil([&] {
      chan = f.t->windows().findchannelitem("#chan");
      return chan && chan->channelstate->nicklist.size() == 3;
    }));
    // The client asks for the channel's modes after joining. Waiting for that line here keeps it
    // from arriving after a test's clearLines and being taken for something the menu sent.
    ASSERT_TRUE(f.server.waitForLine("MODE #chan"));
    auto* panel = qobject_cast<QWidget*>(chan->panel.data());
    panel->setGeometry(0, 0, 800, 600);
    panel->show();
    // Lets layout finish, as the tests compute expected positions from where the widgets really
    // stand.
    QApplication::processEvents();
  }
  // Counts all menus opened since the test began, so a second opening is awaited with 2.
  bool waitopened(int n) {
    return waitUntil([&] { return opened.size() >= n; });
  }
};

}  // namespace

TEST_F(ChatMenuView, ControlButtonOpensAboveItAndAChoiceActs) {
  auto* button = qobject_cast<QToolButton*>(chan->control.data());
  ASSERT_NE(button, nullptr);
  // The menu's top right corner 154 pixels above the button's left edge.
  f.t->chatmenu().preparechatmenu(*chan);
  // A menu filled with the same items gives the width to expect. With the button at (700, 400) and
  // a menu 120 wide, the place is (580, 246).
  QMenu probe;
  fillmenu(probe, f.t->chatmenu().items());
  const QPoint expected = button->mapToGlobal(QPoint(0, -154)) - QPoint(probe.sizeHint().width(), 0);
  act = [](QMenu& m) { clickaction(m, actionnamed(m, "Leave")); };
  f.server.clearLines();
  button->click();
  ASSERT_TRUE(waitopened(1));
  EXPECT_EQ(opened[0].first(), "Misc");
  EXPECT_EQ(opened[0].last(), "Leave");
  EXPECT_EQ(places[0], expected);
  ASSERT_TRUE(f.server.waitForLine("PART"));
  EXPECT_EQ(f.server.lines().last(), "PART :#chan");
  EXPECT_TRUE(waitUntil([&] { return f.t->windows().findchannelitem("#chan") == nullptr; }));
}

TEST_F(ChatMenuView, NickListAndTextViewOpenIt) {
  auto* list = qobject_cast<QListView*>(chan->nicklist.data());
  ASSERT_NE(list, nullptr);
  // Row 1 is vic, not olive: the list does not keep the order of the names reply, and its entries
  // carry a leading letter, here "bvic".
  const QPoint onnick = list->visualRect(list->model()->index(1, 0)).center();
  QMouseEvent left(QEvent::MouseButtonPress, onnick, list->viewport()->mapToGlobal(onnick), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &left);
  // Gives an opening that was only queued the chance to happen, so the empty list really shows
  // that a left press opens nothing.
  QApplication::processEvents();
  EXPECT_TRUE(opened.isEmpty());
  QMouseEvent right(QEvent::MouseButtonPress, onnick, list->viewport()->mapToGlobal(onnick), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &right);
  ASSERT_TRUE(waitopened(1));
  // Only the height is checked: the menu's top lines up with the top of the list, not with the
  // pressed row.
  EXPECT_EQ(places[0].y(), list->mapToGlobal(QPoint(0, 0)).y());
  // The nick under the press is the selection the items act on.
  EXPECT_EQ(list->property("selectedentries").toStringList(), QStringList{"bvic"});

  auto* view = chan->panel->findChild<ChatTextWidget*>("chattext");
  ASSERT_NE(view, nullptr);
  f.t->chatwindows().addline(*chan, "some text", 0);
  view->repaint();
  QMouseEvent press(QEvent::MouseButtonPress, QPoint(40, 30), view->mapToGlobal(QPoint(40, 30)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  // The text view gets a press and a release, where the list needed the press alone, and its menu
  // opens at the mouse point.
  QApplication::sendEvent(view, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPoint(40, 30), view->mapToGlobal(QPoint(40, 30)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &release);
  ASSERT_TRUE(waitopened(2));
  EXPECT_EQ(places[1], view->mapToGlobal(QPoint(40, 30)));
}

TEST_F(ChatMenuView, KickWhileTheMenuIsOpen) {
  // Runs inside the open menu: the kick removes the channel window first, then Leave is clicked.
  // The menu has to outlive the window it was opened for, since m is still used afterwards.
  act = [this](QMenu& m) {
    f.server.send(":olive!u@h KICK #chan me :out");
    ASSERT_TRUE(waitUntil([&] { return f.t->windows().findchannelitem("#chan") == nullptr; }));
    QApplication::processEvents();  // the closed window's widgets go
    clickaction(m, actionnamed(m, "Leave"));
  };
  f.server.clearLines();
  qobject_cast<QToolButton*>(chan->control.data())->click();
  ASSERT_TRUE(waitopened(1));
  // No active popup means the click was handled and the menu has closed, so the check below does
  // not run too early.
  ASSERT_TRUE(waitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
  // Leave must send no PART once its window is gone.
  EXPECT_EQ(f.sent(), QList<QByteArray>{});
}
