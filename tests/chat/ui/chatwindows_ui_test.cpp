/*
 * Runs a real main window on a temporary folder and checks the widgets that chat windows are made
 * of. Each test builds its own Form. Most then ask the client's chatwindows() for a window and
 * read the widgets back through the returned Tpickeritem, whose fields lead to the panel, title,
 * splitter, text entry and nick list. Input goes in as picker clicks, splitter double-clicks or
 * clicks on page controls, and results are read from widget geometry, palettes, the window list
 * and the settings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "base/ui/txsplitter.h"
#include "chat/chatwindows.h"
#include "chat/picker.h"
#include "chat/ui/chattextwidget.h"
#include "chat/ui/chatwindowhost.h"
#include "chat/ui/nicklistbox.h"
#include "chat/ui/textentry.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "support/ui/splitterclick.h"

namespace {

// The folder is declared before the form, so it is destroyed after it and the main window has its
// files for its whole life. The server list has to be written before Tmainform is constructed,
// because the form is given the folder at that point.
struct Form {
  QTemporaryDir dir;
  std::unique_ptr<Tmainform> form;
  Form() {
    QFile f(dir.path() + "/velsrvs.txt");
    if (f.open(QIODevice::WriteOnly)) f.write("SERVER LIST\r\n\tServers\r\n");
    f.close();
    form = std::make_unique<Tmainform>(dir.path());
    form->show();
  }
  Client& client() { return form->client(); }
  // Gives null both when the object is gone and when it is of another class, so a test that
  // asserts on the result checks the widget's type too.
  template <class W>
  static W* child(const QPointer<QObject>& o) {
    return qobject_cast<W*>(o.data());
  }
};

}  // namespace

TEST(ChatWindowWidgets, AChannelWindowIsBuiltHiddenAndShownByItsRow) {
  Form f;
  Tpickeritem* w = f.client().chatwindows().createchannelwindow("#a");
  auto* panel = Form::child<QWidget>(w->panel);
  ASSERT_TRUE(panel);
  // Creating a window does not bring it to the front. The panel stays hidden until its row is
  // selected, so a new window cannot cover the page being read.
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(Form::child<QLabel>(w->titlepanel)->text(), "#a: ");
  EXPECT_EQ(Form::child<QLabel>(w->titlepanel)->height(), 15);
  ASSERT_TRUE(Form::child<QSplitter>(w->splitter));
  auto* list = Form::child<Tnicklistbox>(w->nicklist);
  ASSERT_TRUE(list);
  // The list shows the channel state's own model, not a copy, which is why the entries added to
  // the state further down turn up in the list without another call.
  EXPECT_EQ(list->model(), &w->channelstate->nicklist);
  auto* entry = Form::child<Ttextentry>(w->textentry);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->property("Tag").toInt(), 0);
  auto* control = Form::child<QToolButton>(w->control);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->text(), "Control");
  EXPECT_EQ(control->property("Tag").toInt(), 1);
  EXPECT_TRUE(panel->findChild<ChatTextWidget*>());

  // A click on its row (the fourth) shows it in the chat area.
  f.client().picker().pickermousedown(Qt::LeftButton, Qt::NoModifier, 20, 3 * Picker::rowheight + 5);
  // The y of the click lies five pixels into row index 3: Settings, Server Msgs. and Public Chat
  // take 0 to 2, and the new channel comes right after Public Chat. Selecting the row also marks
  // the window as shown and clears its unseen mark.
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(w->shown);
  EXPECT_FALSE(w->unseen);
  w->channelstate->nicklist.addentries({"aop", "cme"});
  QApplication::processEvents();
  EXPECT_EQ(list->model()->rowCount(), 2);
  f.client().chatwindows().settitle(*w, "#a: topic");
  EXPECT_EQ(Form::child<QLabel>(w->titlepanel)->text(), "#a: topic");
  // A topic that looks like markup is shown as the text it is.
  EXPECT_EQ(Form::child<QLabel>(w->titlepanel)->textFormat(), Qt::PlainText);
}

// A left double-click on a channel's splitter fits the nick list's panel to its widest entry as
// stored + 15, and 12 more when the entries are taller than the list; an empty list keeps its width.
TEST(ChatWindowWidgets, DoubleClickingTheSplitterFitsTheNickList) {
  Form f;
  Tpickeritem* w = f.client().chatwindows().createchannelwindow("#a");
  f.client().picker().pickermousedown(Qt::LeftButton, Qt::NoModifier, 20, 3 * Picker::rowheight + 5);
  auto* splitter = Form::child<Txsplitter>(w->splitter);
  auto* list = Form::child<Tnicklistbox>(w->nicklist);
  auto* side = Form::child<QWidget>(w->sidepanel);
  ASSERT_TRUE(splitter && list && side);
  // Returns the panel's width after the double-click, so each check covers the resize and its
  // result in one call.
  auto doubleclick = [&] {
    doubleclicksplitter(splitter);
    return side->width();
  };
  const int before = side->width();
  EXPECT_EQ(doubleclick(), before);

  const QFontMetrics metrics(list->font());
  // The leading c is part of the stored entry and counts towards the measured width, so the
  // expected value is taken from the whole string.
  const QString longest = "cavery_long_nickname_here";
  w->channelstate->nicklist.addentries({"aop", longest, "cme"});
  EXPECT_EQ(doubleclick(), metrics.horizontalAdvance(longest) + 15);

  QStringList many;
  // These names run from cnick000 to cnick199 and are shorter than the long nickname, so the
  // widest entry stays the same. Only the number of rows changes, which leaves the extra 12 as the
  // one difference from the check before.
  for (int i = 0; i < 200; ++i) many << QString("cnick%1").arg(i, 3, 10, QChar('0'));
  w->channelstate->nicklist.addentries(many);
  EXPECT_EQ(doubleclick(), metrics.horizontalAdvance(longest) + 15 + 12);
}

// Both kinds use the sidepanel field for a bar whose height matters, where a channel uses it for
// the nick list's panel. The Tag tells the control buttons apart: 2 for private and 3 for DCC,
// against 1 for a channel. Code that reads nicklist must allow for null, as the private window
// shows.
TEST(ChatWindowWidgets, PrivateAndDccWindowsHaveTheirBottomBars) {
  Form f;
  Tpickeritem* p = f.client().chatwindows().createprivatewindow("bob", "");
  Tpickeritem* d = f.client().chatwindows().createdccchatinwindow("carol", "", nullptr, nullptr);
  EXPECT_EQ(Form::child<QLabel>(p->titlepanel)->text(), "Private Chat with bob");
  EXPECT_EQ(Form::child<QLabel>(d->titlepanel)->text(), "DCC Chat with carol");
  EXPECT_GE(Form::child<QWidget>(p->sidepanel)->height(), 22);
  EXPECT_EQ(Form::child<QWidget>(d->sidepanel)->height(), 20);
  EXPECT_EQ(Form::child<QToolButton>(p->control)->property("Tag").toInt(), 2);
  EXPECT_EQ(Form::child<QToolButton>(d->control)->property("Tag").toInt(), 3);
  EXPECT_EQ(Form::child<Ttextentry>(d->textentry)->property("Tag").toInt(), 2);
  EXPECT_FALSE(p->nicklist);
}

TEST(ChatWindowWidgets, ThePrivateChatPageOpensAChatWithTheTypedNick) {
  Form f;
  auto* edit = f.form->findChild<QLineEdit*>("Edit18");
  auto* button = f.form->findChild<QPushButton*>("Button13");
  auto* refuse = f.form->findChild<QCheckBox*>("CheckBox11");
  ASSERT_TRUE(edit && button && refuse);
  EXPECT_EQ(refuse->text(), "Ignore All Requests for Private Chat");
  // The blanks around the name are trimmed for the look-up, yet the field keeps them after the
  // click.
  edit->setText("  dave ");
  button->click();
  EXPECT_TRUE(f.client().windows().findprivateitem("dave"));
  EXPECT_EQ(edit->text(), "  dave ");
  refuse->click();
  EXPECT_TRUE(f.client().settings().privatechat.CheckBox11);
}

TEST(ChatWindowWidgets, TheThemeColoursTheInputLineAndTheNickList) {
  Form f;
  QFile theme(f.dir.path() + "/themes/green.vtf");
  // The folder must be made first, since QFile creates a missing file but not a missing directory.
  // The && keeps that order.
  ASSERT_TRUE(QDir(f.dir.path()).mkpath("themes") && theme.open(QIODevice::WriteOnly));
  // Colours are decimal numbers with red in the lowest byte: 255 is red, 65280 is 255 * 256 and so
  // green, 16711680 is 255 * 65536 and so blue. Reading them as RGB would swap red and blue.
  theme.write(
      "[TEXT]\r\ntextentrytextcolor=255\r\ntextentrybackcolor=65280\r\nnicklistbackcolor=16711680\r\n"
      "nicklistoptextcolor=255\r\n");
  theme.close();
  // Ties the theme green, named after its file, to channel #a. It is set before the window is
  // created, so the window has the colours as soon as it is built.
  f.client().settings().display.themeuses = {"green,CH#a"};
  Tpickeritem* w = f.client().chatwindows().createchannelwindow("#a");
  auto* entry = Form::child<Ttextentry>(w->textentry);
  auto* list = Form::child<Tnicklistbox>(w->nicklist);
  ASSERT_TRUE(entry && list);
  EXPECT_EQ(entry->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(entry->palette().color(QPalette::Base), QColor(0, 255, 0));
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 255));
  EXPECT_EQ(list->look.optextcolor, colorvalues::rgb(255, 0, 0));
}
