#include "app/ui/mainform.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/client.h"
#include "app/statuslist.h"
#include "app/ui/dialogforms.h"
#include "app/ui/fielddialog.h"
#include "chat/chattext.h"
#include "chat/ui/chattextwidget.h"
#include "chat/windowlist.h"

// A program folder with a server list, so the first show opens no missing-list warning.
static void keepserverlist(const QTemporaryDir& dir) {
  QFile f(dir.path() + "/velsrvs.txt");
  if (f.open(QIODevice::WriteOnly)) f.write("SERVER LIST\r\n\tServers\r\n");
}

TEST(MainForm, FirstShowRunsStartUpAndShowsTheFrame) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  form.show();
  EXPECT_TRUE(form.client().started());
  EXPECT_EQ(form.windowTitle(), " VelmarIRC v2.20b1");
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form.client().windows().size(), 6);
  EXPECT_EQ(form.statuslist()->currentText(), "Welcome to VelmarIRC!");
  auto* settings = form.findChild<QWidget*>("settingspanel");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isVisible());
}

TEST(MainForm, DialogsAreCreatedHiddenInTheirOrder) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  const auto dialogs = form.findChildren<FieldDialog*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(dialogs.size(), 26);
  ASSERT_EQ(dialogrows().size(), 26u);
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(dialogs[i]->objectName(), dialogrows()[size_t(i)].className);
    EXPECT_FALSE(dialogs[i]->isVisible());
  }
  EXPECT_EQ(dialogs.front()->objectName(), "Timportform");
  EXPECT_EQ(dialogs.back()->objectName(), "Tthemewiz");
}

TEST(MainForm, StatusListAlwaysShowsTheNewestAndClears) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  form.show();
  form.client().addstatusline("second");
  QComboBox* list = form.statuslist();
  EXPECT_EQ(list->currentText(), "second");
  list->setCurrentIndex(0);
  emit list->activated(0);  // the user picks an older message
  EXPECT_EQ(list->currentText(), "second");
  form.findChild<QToolButton*>("ToolButton1")->click();
  EXPECT_EQ(list->count(), 0);
}

TEST(MainForm, ExitRunsTheShutdownOnce) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  form.show();
  int closings = 0;
  QObject::connect(&form.client(), &Client::phasebegun,
                   [&](const QString& p) { closings += p == "closing"; });
  auto* exitButton = form.findChild<QToolButton*>("ToolButton33");
  ASSERT_NE(exitButton, nullptr);
  EXPECT_EQ(exitButton->toolTip(), "Exit Program");
  exitButton->click();
  form.close();
  EXPECT_EQ(closings, 1);
  EXPECT_TRUE(form.client().closing());
  EXPECT_TRUE(QFile::exists(dir.path() + "/velmar.ini"));
}

TEST(MainForm, TheServerMessagesPageShowsTheServerMessagesView) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  form.show();
  auto* page = form.findChild<QWidget*>("Panel35");
  ASSERT_NE(page, nullptr);
  auto* view = page->findChild<ChatTextWidget*>("servermsgview");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->view(), form.client().servermsgview());
  EXPECT_EQ(form.client().servermsgview()->sharedchatbuffer(), form.client().chatbuffer());
}

TEST(MainForm, TheRecentMenuShowsOnlyNonEmptyEntriesUnderTheirDescriptions) {
  QTemporaryDir dir;
  QFile ini(dir.path() + "/velmar.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(
      "[servers]\r\nrecent0=Net - one\r\nrecenthost0=irc.one\r\nrecentport0=6667\r\nrecent2=Net - two\r\n");
  ini.close();
  QFile servers(dir.path() + "/velsrvs.txt");
  ASSERT_TRUE(servers.open(QIODevice::WriteOnly));
  servers.write("SERVER LIST\r\n\tFolder\r\n");
  servers.close();
  Tmainform form(dir.path());
  form.show();
  auto* menu = form.findChild<QMenu*>("connectmenu");
  ASSERT_NE(menu, nullptr);
  QStringList shown;
  for (QAction* a : menu->actions())
    if (a->isVisible()) shown << a->objectName() + "=" + a->text();
  EXPECT_EQ(shown, QStringList({"rec0=Net - one", "rec2=Net - two"}));
  form.findChild<QToolButton*>("ToolButton2")->click();
  for (QAction* a : menu->actions()) EXPECT_FALSE(a->isVisible());
}
