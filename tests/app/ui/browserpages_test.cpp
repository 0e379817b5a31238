/*
 * Checks the browser choice on the settings page, the links and the Help button that open the
 * browser, and the poster list. The pages are built directly on the parts of a started TestClient,
 * so startup() must run first to read the settings they show; the Help button needs the whole main
 * form. Nothing is launched: a recording transport collects the browser starts, and file choosers
 * are answered from a queue.
 */
#include "app/ui/browserpages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "base/ui/settingsbinder.h"
#include "chat/poster.h"
#include "support/testclient.h"

TEST(BrowserPages, WebBrowserGroupChoosesTheBrowser) {
  TestClient t({{"velmar.ini", "[MISC]\r\nbrowseroverride=1\r\nbrowserpath=/opt/mine\r\n"}});
  t->startup();
  SettingsBinder binder;
  MiscPage page(t->settings(), t->posters(), t->wwwdde(), t->dialogs(), t->dir(), binder);
  // Loading comes after the page is built with this binder, and it copies the settings into the
  // controls checked below.
  binder.load();
  auto* Edit21 = page.findChild<QLineEdit*>("Edit21");
  EXPECT_EQ(Edit21->text(), "/opt/mine");
  EXPECT_TRUE(page.findChild<QRadioButton*>("RadioButton9")->isChecked());
  EXPECT_FALSE(page.findChild<QRadioButton*>("RadioButton10")->isChecked());

  // "Find": the picked program is used at once; the radio buttons stay.
  t.dialogs().queueFileName("/opt/other/browser");
  page.findChild<QPushButton*>("Button1")->click();
  EXPECT_EQ(t.dialogs().calls().last().caption, "Find Web Browser");
  EXPECT_EQ(Edit21->text(), "/opt/other/browser");
  EXPECT_EQ(t->wwwdde().browserpath(), "/opt/other/browser");
  EXPECT_TRUE(t->settings().misc.RadioButton9);
  // A cancelled chooser changes nothing.
  page.findChild<QPushButton*>("Button1")->click();
  // No file name was queued for this second click, so the chooser gives none and the path from the
  // first click stays.
  EXPECT_EQ(t->wwwdde().browserpath(), "/opt/other/browser");

  page.findChild<QRadioButton*>("RadioButton10")->click();
  EXPECT_EQ(Edit21->text(), "/usr/bin/defaultbrowser");
  EXPECT_EQ(t->wwwdde().browserpath(), "/usr/bin/defaultbrowser");
  EXPECT_TRUE(t->settings().misc.RadioButton10);
  // The choice is held as two separate flags, so selecting one button must also clear the flag of
  // the other.
  EXPECT_FALSE(t->settings().misc.RadioButton9);
}

TEST(BrowserPages, AboutLinksAndHelpButtonOpenThroughTheBrowserLink) {
  TestClient t;
  t->startup();
  AboutPage page(t->wwwdde());
  // Emitting the signal stands for a click on the link. Its "#" holds no address, so the page
  // itself supplies one: the help address for the first label, the website for the second.
  emit page.findChild<QLabel*>("Label19")->linkActivated("#");
  emit page.findChild<QLabel*>("Label7")->linkActivated("#");
  ASSERT_EQ(t.browser().starts.size(), 2);
  EXPECT_EQ(t.browser().starts[0].arguments, QStringList{t->wwwdde().helpurl()});
  EXPECT_EQ(t.browser().starts[1].arguments, QStringList{AboutPage::websiteaddress});

  QTemporaryDir dir;
  {
    QFile f(dir.path() + "/velsrvs.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SERVER LIST\r\n\tServers\r\n");
  }
  Tmainform form(dir.path());
  // The reference is taken before the move, because afterwards the client owns the transport and
  // the unique_ptr here is empty.
  auto recording = std::make_unique<RecordingBrowser>();
  RecordingBrowser& browser = *recording;
  form.client().setbrowsertransport(std::move(recording));
  form.show();
  auto* help = form.findChild<QToolButton*>("ToolButton78");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->toolTip(), "Help");
  help->click();
  ASSERT_EQ(browser.starts.size(), 1);
  EXPECT_TRUE(browser.starts[0].arguments.value(0).endsWith("/Help/index.htm"));
}

TEST(BrowserPages, APosterChosenWithTheArrowKeysIsLoaded) {
  TestClient t({{"velmar.ini", "[MISC]\r\nlastposter=a.bmp\r\n"}});
  // Both pictures must be in the folder before startup() and before the page fills its list; a.bmp
  // is then row 0, the row of the saved lastposter.
  for (const char* name : {"a.bmp", "b.bmp"}) {
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::gray);
    ASSERT_TRUE(img.save(t.folder() + "posters/" + name, "BMP"));
  }
  t->startup();
  SettingsBinder binder;
  MiscPage page(t->settings(), t->posters(), t->wwwdde(), t->dialogs(), t->dir(), binder);
  auto* list = page.findChild<QListWidget*>("FileListBox1");
  ASSERT_EQ(list->currentRow(), 0);
  // A real key event goes through the list's own handling, so the test covers loading on a change
  // of row and not merely on a mouse click.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(list, &down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(t->posters().lastposter, "b.bmp");
}
