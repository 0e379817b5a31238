/*
 * Checks the ignore page's layout to the pixel, then its link to the ignore list and settings. The
 * page is built before startup, and the binder is loaded afterwards so that the controls show the
 * stored values. It is given a fixed size and laid out explicitly before positions are read.
 * Widths and heights that depend on the font are taken from the widgets, so only the gaps are
 * fixed numbers.
 */
#include "irc/ui/ignorepage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "irc/ignorelist.h"
#include "support/testclient.h"

TEST(IgnorePage, ControlsStandWhereThePageSizeSaysAndFollowTheList) {
  TestClient t({{"velmar.ini", "[IGNORE]\r\nignoretime=5\r\nfloodlines=25\r\n"}});
  SettingsBinder binder;
  IgnorePage page(t->ignorelist(), t->settings(), binder);
  t->startup();
  binder.load();
  page.resize(600, 400);
  page.show();
  page.layoutignorepage();
  // Margins of 5 on both sides leave 590 of the 600 pixels. The list ends at 5 + 295 = 300, and
  // the button row starts 3 below that.
  EXPECT_EQ(page.ignorelistview->geometry(), QRect(5, 5, 590, 295));
  EXPECT_EQ(page.Button10->pos(), QPoint(5, 303));
  EXPECT_EQ(page.Label22->pos(), QPoint(page.Button10->width() + 15, 308));
  EXPECT_EQ(page.ComboBox1->pos(), QPoint(page.Label22->x() + page.Label22->width() + 5, 304));
  // Placed from the right: its right edge falls at 595, which keeps the same margin of 5.
  EXPECT_EQ(page.Button4->pos(), QPoint(595 - page.Button4->width(), 303));
  EXPECT_EQ(page.CheckBox3->pos(), QPoint(5, 303 + page.Button10->height() + 25));
  EXPECT_EQ(page.Label20->pos(), QPoint(24, page.CheckBox3->y() + page.CheckBox3->height() + 6));
  EXPECT_EQ(page.SpinEdit2->pos(), QPoint(page.Label20->x() + page.Label20->width() + 5, page.Label20->y() - 3));
  EXPECT_EQ(page.Label21->pos(), QPoint(page.SpinEdit2->x() + page.SpinEdit2->width() + 4, page.Label20->y()));

  // The stored settings show; a new row takes the chosen time and enables the buttons.
  EXPECT_EQ(page.ComboBox1->currentText(), "40 minutes");
  EXPECT_EQ(page.SpinEdit2->value(), 25);
  EXPECT_FALSE(page.Button10->isEnabled());
  // A time of -1 means the one chosen in ComboBox1: the stored ignoretime=5 shows as "40 minutes",
  // and the new row gets just that.
  t->ignorelist().addignore("bob", "b@h", -1);
  EXPECT_EQ(t->ignorelist().timeleft(0), "40 minutes");
  EXPECT_TRUE(page.Button10->isEnabled() && page.Button4->isEnabled());
  EXPECT_EQ(page.ignorelistview->currentIndex().row(), 0);
  page.Button10->click();
  EXPECT_EQ(t->ignorelist().size(), 0);
  EXPECT_FALSE(page.Button4->isEnabled());
  page.SpinEdit2->setValue(30);
  EXPECT_EQ(t->settings().ignore.SpinEdit2, 30);
}
