/*
 * Drives a sound page through its list and tool buttons and checks the result in three places: the
 * list rows, the client's settings and the recording player. The ini line is read at startup, and
 * the binder, which the page registers with on construction, then loads it into the rows, so
 * s4=1,/snd/join.wav appears as row 4, checked.
 */
#include "scripts/ui/soundpage.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QToolButton>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "scripts/eventsounds.h"
#include "support/testclient.h"

TEST(SoundPage, LinksUnlinksPlaysAndStops) {
  TestClient t({{"velmar.ini", "[SOUND]\r\ns4=1,/snd/join.wav\r\n"}});
  t->startup();
  SettingsBinder binder;
  SoundPage page(t->settings(), t->sounds(), binder);
  binder.load();
  QListWidget* list = page.soundlist;
  ASSERT_EQ(list->count(), 35);
  EXPECT_EQ(list->item(4)->text(), "You Joining Channel - /snd/join.wav");
  EXPECT_EQ(list->item(4)->checkState(), Qt::Checked);
  EXPECT_EQ(page.ToolButton50->toolTip(), "Link event to a Sound");

  list->setCurrentRow(0);
  t.dialogs().queueFileName("/home/me/hello.mid");
  page.ToolButton50->click();
  EXPECT_EQ(list->item(0)->text(), "You Connecting to Server - /home/me/hello.mid");
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  list->item(0)->setCheckState(Qt::Checked);  // the user's check mark is the link's switch
  EXPECT_TRUE(t->settings().sound.soundlist[0].checked);

  // Button and double-click both play row 0, hence two equal records.
  page.ToolButton52->click();
  emit list->itemDoubleClicked(list->item(0));
  EXPECT_EQ(t.player().plays, QStringList({"midi /home/me/hello.mid", "midi /home/me/hello.mid"}));
  // The recorder's play leaves this flag alone, so the test raises it; only midi is then stopped.
  t.player().midi = true;
  page.ToolButton53->click();
  EXPECT_EQ(t.player().stops, QStringList({"midi"}));

  list->setCurrentRow(4);
  page.ToolButton51->click();
  EXPECT_EQ(list->item(4)->text(), "You Joining Channel");
  EXPECT_EQ(list->item(4)->checkState(), Qt::Unchecked);
  EXPECT_EQ(t->settings().sound.soundlist[4].text, "You Joining Channel");
}
