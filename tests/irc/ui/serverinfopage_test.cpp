/*
 * Tests the raw data page against the client's RawWindow, which holds the lines, the input history
 * and the show and log states. Buttons on the page change that object, and lines added to it come
 * back as text in the view, so most tests act on one side and read the other. Keys are sent
 * directly to the input line. Each test builds its own fixture, so no history or text carries
 * over.
 */
#include "irc/ui/serverinfopage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include "irc/rawwindow.h"
#include "irc/serverlink.h"
#include "support/testclient.h"

namespace {

// Starts a client and shows the page on its server link. The page refers to objects of the client,
// so t is declared first and is destroyed last.
struct PageFixture {
  TestClient t;
  std::unique_ptr<ServerInfoPage> page;
  // The page is made here and not as a plain member because startup has to run before it is
  // constructed.
  PageFixture() {
    t->startup();
    page = std::make_unique<ServerInfoPage>(t->serverlink());
    page->resize(500, 300);
    page->show();
  }
  RawWindow& raw() { return t->serverlink().raw(); }
  // Looks the button up by its object name and gives null when there is none, so renaming a widget
  // breaks these tests.
  QToolButton* button(const char* name) { return page->findChild<QToolButton*>(name); }
  void key(int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Return ? "\r" : "");
    QCoreApplication::sendEvent(page->rawinput(), &press);
  }
};

}  // namespace

TEST(ServerInfoPage, ControlsAndTheirHintsAndLayout) {
  PageFixture f;
  struct Expect {
    const char* name;
    const char* hint;
    bool toggle;
  };
  for (const Expect& e :
       {Expect{"rawbuttonshow", "Show Raw Data", true}, Expect{"rawbuttonlog", "Log Raw Data to File", true},
        Expect{"rawbuttonclear", "Clear", false}}) {
    QToolButton* b = f.button(e.name);
    // Stops the test here when the lookup gave null, before b is used, and names the missing
    // button.
    ASSERT_TRUE(b) << e.name;
    EXPECT_EQ(b->toolTip(), e.hint);
    EXPECT_EQ(b->isCheckable(), e.toggle);
    EXPECT_FALSE(b->isChecked());
  }
  QPlainTextEdit* text = f.page->rawtext();
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  QLineEdit* input = f.page->rawinput();
  EXPECT_EQ(input->maxLength(), 250);
  EXPECT_FALSE(input->isEnabled());  // until the socket connects

  QWidget* low = f.page->findChild<QWidget*>("rawlowpanel");
  QWidget* toolbar = f.page->findChild<QWidget*>("rawtoolbar");
  ASSERT_TRUE(low && toolbar);
  EXPECT_EQ(low->height(), 26);
  // QRect::right() is x + width - 1, so a toolbar flush with the panel's edge ends at width - 1.
  EXPECT_EQ(toolbar->geometry().right(), low->width() - 1);
  EXPECT_EQ(toolbar->width(), 76);
  EXPECT_EQ(input->x(), 0);
  EXPECT_EQ(input->width(), low->width() - 76 - 10);
}

TEST(ServerInfoPage, ButtonsFollowTheCoreAndLinesAppearBoldWhenSent) {
  PageFixture f;
  // This line must be dropped and not kept for later: the count of two blocks below covers only
  // the lines added after the button is clicked.
  f.raw().addrawline("hidden", RawWindow::Kind::server);  // display is off
  f.button("rawbuttonshow")->click();
  EXPECT_TRUE(f.raw().rawbuttonshow());
  EXPECT_TRUE(f.button("rawbuttonshow")->isChecked());
  f.raw().addrawline(":srv 001 me :hi", RawWindow::Kind::server);
  // The password is masked before it reaches the view, and Kind::user is what makes the line bold.
  f.raw().addrawline("PASS secret", RawWindow::Kind::user);
  QTextDocument* doc = f.page->rawtext()->document();
  ASSERT_EQ(doc->blockCount(), 2);
  EXPECT_EQ(doc->toPlainText(), ":srv 001 me :hi\nPASS ******");
  EXPECT_NE(doc->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(doc->lastBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);

  // The view follows new lines at the end and keeps its place when scrolled back.
  for (int i = 0; i < 200; ++i) f.raw().addrawline(QString::number(i), RawWindow::Kind::server);
  QScrollBar* bar = f.page->rawtext()->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(0);
  f.raw().addrawline("more", RawWindow::Kind::server);
  EXPECT_EQ(bar->value(), 0);

  f.button("rawbuttonclear")->click();
  EXPECT_TRUE(f.page->rawtext()->document()->isEmpty());
  EXPECT_TRUE(f.raw().rawtext().isEmpty());
  // An empty first line still keeps a line of its own.
  f.raw().addrawline("", RawWindow::Kind::user);
  f.raw().addrawline("next", RawWindow::Kind::server);
  // An empty document already has one block, so a blank first line is easily mistaken for no text.
  // Two blocks show that "next" went below it.
  EXPECT_EQ(f.page->rawtext()->document()->blockCount(), 2);

  // A log that cannot be opened leaves its button up.
  ASSERT_TRUE(QDir(f.t.folder() + "logs").removeRecursively());
  // The click alone would check the button, so the page has to set it back after the log fails to
  // open in the removed folder.
  f.button("rawbuttonlog")->click();
  EXPECT_FALSE(f.button("rawbuttonlog")->isChecked());
}

TEST(ServerInfoPage, EnterStoresTheLineAndUpBringsItBack) {
  PageFixture f;
  QLineEdit* input = f.page->rawinput();
  input->setText("  WHOIS bob ");
  f.key(Qt::Key_Return);
  EXPECT_EQ(input->text(), "");
  // The history keeps the trimmed line, so Up brings back "WHOIS bob" without the blanks typed
  // around it.
  EXPECT_EQ(f.raw().rawhistory(), QStringList({"WHOIS bob"}));
  f.key(Qt::Key_Up);
  EXPECT_EQ(input->text(), "WHOIS bob");
  // There is one entry, so two steps down go past the end of the history. The edit must end up
  // empty and stay there.
  f.key(Qt::Key_Down);
  f.key(Qt::Key_Down);
  EXPECT_EQ(input->text(), "");
}
