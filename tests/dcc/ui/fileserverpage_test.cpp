/*
 * Builds the file server page on a started test client and checks that page, settings and server
 * stay in step in both directions. Clicks must reach the settings, and changes made by the server
 * must reach the widgets.
 */
#include "dcc/ui/fileserverpage.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include "app/client.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "base/ui/settingsbinder.h"
#include "dcc/fileserver.h"
#include "support/testclient.h"

TEST(FileServerPage, TheSwitchCreditsAndStatisticsFollowTheServer) {
  TestClient t;
  t->startup();
  Settings::FileServer& f = t->settings().fileserver;
  f.Memo1 = {"bob,100"};
  QWidget page;
  SettingsBinder binder;
  buildfileserverpage(&page, t->fileserver(), t->settings(), binder);
  // The stored values reach the widgets here, so the credit list had to be set before.
  binder.load();
  auto* on = page.findChild<QRadioButton*>("RadioButton1");
  auto* off = page.findChild<QRadioButton*>("RadioButton2");
  // findChild returns null when no child has that type and name.
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(off->isChecked());
  EXPECT_EQ(page.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "bob,100");
  EXPECT_EQ(page.findChild<QSpinBox*>("UpDown2")->value(), 3);

  on->click();
  EXPECT_TRUE(f.RadioButton1);
  off->click();
  EXPECT_FALSE(f.RadioButton1);
  EXPECT_EQ(t->status().newest(), "FileServer is Offline");
  on->click();
  // The disconnect switches the server off: the page shows it without a second status line.
  const int lines = t->status().count();
  t->fileserver().serverdisconnected();
  EXPECT_TRUE(off->isChecked());
  EXPECT_EQ(t->status().count(), lines + 1);

  // The disconnect above switched the server off, so it is switched on again through the settings.
  // The 10 bytes then earn bob 50: 100 becomes 150.
  f.CheckBox16 = true;
  f.RadioButton1 = true;
  t->fileserver().fsonupload("bob", 10);
  EXPECT_EQ(page.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "bob,150");
  t->fileserver().fsheartbeat();
  EXPECT_EQ(page.findChild<QLabel*>("Label37")->text(), "Bytes Received: 10");
  EXPECT_EQ(page.findChild<QLabel*>("Label33")->text(), "Slots Left: 3");
}
