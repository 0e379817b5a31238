/*
 * Checks the channel list page, the favourites page and the favourites dialogs against a client
 * started from the files given to TestClient. Changes are made on both sides: through the widgets,
 * to see them reach the list or settings, and on the client's objects, to see the page follow. The
 * favourites page also needs its binder loaded after startup before its controls are checked. The
 * two dialogs at the end run alone through rundialog, with no page involved.
 */
#include "irc/ui/channelpages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QToolButton>
#include <QTreeView>

#include "base/ui/settingsbinder.h"
#include "irc/channellist.h"
#include "irc/favourites.h"
#include "irc/serverlink.h"
#include "irc/ui/favouritedialogs.h"
#include "support/testclient.h"
#include "support/ui/rundialog.h"

namespace {

// Sends a whole keystroke straight to the widget, so it needs neither focus nor an active window.
// sendEvent returns after the handlers have run, so the caller can check at once.
void pressenter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

}  // namespace

TEST(ChannelPages, TheListPageShowsTheModelAndFollowsItsState) {
  TestClient t({{"logs/a_net.chn", "1\r\n#one                       12     first\r\n"}});
  t->startup();
  ChannelList& list = t->channellist();
  ChannelListPage page(list, t->serverlink());
  page.resize(800, 500);
  page.show();
  EXPECT_EQ(page.FileListBox2->count(), 1);
  // The filter controls are the model's.
  page.SpinEdit3->setValue(20);
  page.CheckBox7->setChecked(true);
  page.Edit1->setText("one");
  EXPECT_EQ(list.controls.SpinEdit3, 20);
  EXPECT_TRUE(list.controls.CheckBox7);
  EXPECT_EQ(list.controls.Edit1, "one");

  // A file must be current before Button2 is clicked, since that click loads the selected file
  // into the list.
  page.FileListBox2->setCurrentRow(0);
  page.Button2->click();
  ASSERT_EQ(page.ListBox1->model()->rowCount(), 1);
  // The expected text is built by chanlistline from the model's own row, so this checks that view
  // and list agree, not the format itself.
  EXPECT_EQ(page.ListBox1->model()->index(0, 0).data().toString(), chanlistline(list.shownrow(0)));
  EXPECT_EQ(page.Label3->text(), "Current List: a_net.chn");
  EXPECT_EQ(page.channelguage->maximum(), 1);
  EXPECT_TRUE(page.Button2->isEnabled());
  // Not logged in yet: no list can be asked for.
  EXPECT_FALSE(page.ToolButton8->isEnabled());

  // Enter in the keyword edit changes nothing.
  pressenter(page.Edit1);
  EXPECT_EQ(page.Edit1->text(), "one");
  EXPECT_EQ(list.rowCount(), 1);

  // A request disables the page's controls until its end.
  list.requestchanlist();
  // The request was made on the list and not through the page, so the buttons can only have
  // learned of it from the list. chanlistfailed ends it the same way.
  EXPECT_FALSE(page.Button2->isEnabled());
  EXPECT_FALSE(page.ToolButton21->isEnabled());
  list.chanlistfailed();
  EXPECT_TRUE(page.Button2->isEnabled());
}

TEST(ChannelPages, FavouritesPageFollowsTheRowsAndItsDialogsReturnTrimmedTexts) {
  // The parts of a favourite are separated by \x82, and one with only a name, like fav0, is
  // accepted. The literal is split before "d" because a hex escape takes in every hex digit after
  // it, so "\x82d" would be read as one value.
  TestClient t({{"velmar.ini", "[CHANNELS]\r\ntopfav=1\r\nfav0=#b\r\nfav1=#a\x82" "d\x82key\x82http://x\x82/me hi\r\n"}});
  SettingsBinder binder;
  // The page is built before startup and handed the binder, so its controls are known to the
  // binder when load() fills them from the settings read by then.
  FavouritesPage page(t->favourites(), t->settings(), binder);
  t->startup();
  binder.load();
  page.show();
  QTreeView* view = page.ListView1;
  ASSERT_EQ(view->model()->rowCount(), 2);
  EXPECT_EQ(view->currentIndex().row(), 0);
  EXPECT_EQ(view->model()->index(0, 2).data().toString(), "***");
  // With two rows, ToolButton48 is on at row 0 and off at row 1, the last, while ToolButton9 is
  // off at row 0. The buttons depend on the position of the current row, not just on there being
  // one.
  EXPECT_TRUE(page.ToolButton48->isEnabled());
  EXPECT_FALSE(page.ToolButton9->isEnabled());
  view->setCurrentIndex(view->model()->index(1, 0));
  EXPECT_EQ(t->favourites().selected(), 1);
  EXPECT_FALSE(page.ToolButton48->isEnabled());

  Tfavformz d;
  TfavformzFields f{.caption = "Edit Favorite Channel", .Edit5 = "#a", .Edit20 = QString(80, 'x')};
  EXPECT_TRUE(rundialog(d, f, [&] {
    d.Edit5->setText("  #new ");
    // Enter in an edit presses no button.
    pressenter(d.Edit5);
    EXPECT_TRUE(d.isVisible());
    d.Button3->click();
  }));
  EXPECT_EQ(d.windowTitle(), "Edit Favorite Channel");
  EXPECT_EQ(f.favresult, 1);
  EXPECT_EQ(f.favchannel, "#new");
  EXPECT_EQ(f.favdescription, QString(80, 'x'));  // a stored text longer than the limit stays whole
  // f still holds favresult 1 from the run before, so the 0 shows that Button5 writes its own
  // result.
  rundialog(d, f, [&] { d.Button5->click(); });
  EXPECT_EQ(f.favresult, 0);

  Tinvform inv;
  TinvformFields i;
  rundialog(inv, i, [&] {
    inv.Edit16->setText(" bob ");
    inv.Edit17->setText("#a");
    inv.Button12->click();
  });
  EXPECT_EQ(i.invresult, 1);
  EXPECT_EQ(i.invnick, "bob");
  rundialog(inv, i, [&] {
    // Trimming applies to the result only: invnick was "bob", but the edit shows the text as typed
    // when the dialog opens again.
    EXPECT_EQ(inv.Edit16->text(), " bob ");
    inv.Button1->click();
  });
  EXPECT_EQ(i.invresult, 0);
}
