/*
 * Follows a notify list and its page through adding, selecting, hiding a column, renaming and
 * deleting. The list holds the nicks, the selection and the column widths, and the view must match
 * it after each change from either side. The steps build on each other: the row selected in the
 * middle is the one later renamed and then deleted. Dialog answers are queued beforehand, as the
 * edit dialog is answered while the mouse event is being handled.
 */
#include "irc/ui/notifypage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeView>

#include "base/settings.h"
#include "irc/dialogfields.h"
#include "irc/notifylist.h"
#include "support/testclient.h"

TEST(NotifyPage, ViewFollowsTheListsSelectionButtonsAndColumns) {
  TestClient t;
  t->startup();
  NotifyList& list = t->notifylist();
  NotifyPage page(list);
  page.resize(600, 300);
  page.show();
  QTreeView* view = page.notifylistview();
  EXPECT_FALSE(page.ToolButton18->isEnabled());

  list.addnotifynick("carl");
  list.addnotifynick("bob");
  // The list is kept sorted: "bob" was added after "carl" but stands at row 0, and the newly added
  // nick is the current one.
  EXPECT_EQ(view->currentIndex().row(), 0);
  EXPECT_TRUE(page.ToolButton19->isEnabled());
  EXPECT_FALSE(page.ToolButton23->isEnabled());
  list.isonreply("bob");
  EXPECT_TRUE(page.ToolButton26->isEnabled());

  // Selecting in the view selects in the list.
  view->setCurrentIndex(list.index(1, 0));
  EXPECT_EQ(list.selected(), 1);
  EXPECT_FALSE(page.ToolButton23->isEnabled());

  EXPECT_EQ(view->columnWidth(0), list.columnwidths()[0]);
  // columnbuttons is indexed by column, so button 5 shows or hides column 5 and also stores that
  // choice in the settings.
  QToolButton* ping = page.columnbuttons[5];
  ASSERT_TRUE(ping->isChecked());
  ping->click();
  EXPECT_FALSE(ping->isChecked());
  EXPECT_FALSE(t->settings().notify.pingbutton);
  EXPECT_TRUE(view->isColumnHidden(5));
  ping->click();
  EXPECT_FALSE(view->isColumnHidden(5));
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "NickName");

  // A right-button press anywhere in the list edits the selected row.
  t.dialogs().queue<TnickformFields>(true, [](auto& r) { r.nickformresult = "aaron"; });
  // A point 5 pixels above the bottom lies below the two rows, so the press hits no row and the
  // edit must use the selection.
  const QPoint at(5, view->viewport()->height() - 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &press);
  ASSERT_FALSE(t.dialogs().calls().isEmpty());
  EXPECT_EQ(t.dialogs().calls().last().as<TnickformFields>().caption, "Edit Nickname");
  // Row 1 was "carl". Renamed to "aaron" it sorts to row 0, and the current index has to move
  // along with it.
  EXPECT_EQ(list.nicks(), QStringList({"aaron", "bob"}));
  EXPECT_EQ(view->currentIndex().row(), 0);
  // Delete removes the selected row, not the one the view moves to while it goes.
  ASSERT_TRUE(page.ToolButton19->isEnabled());
  page.ToolButton19->click();
  EXPECT_EQ(list.nicks(), QStringList({"bob"}));
  EXPECT_EQ(view->currentIndex().row(), 0);
}
