/*
 * Drives the whole main form over temporary program folders: the first show() runs the start-up,
 * closing runs the shutdown, and velmar.ini carries state from one run to the next. The folder is
 * filled before show(), then widgets are found by object name and worked directly or through the
 * client behind the form. A server list is supplied except in the test of the first-start
 * messages, because without it modal boxes would hold up show(). Settings are read back from disk
 * after the form has closed.
 */
#include "app/ui/mainform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <csignal>

#include "app/client.h"
#include "app/ui/dialogforms.h"
#include "base/statuslist.h"
#include "base/ui/fielddialog.h"
#include "base/ui/txsplitter.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/picker.h"
#include "chat/ui/chattextwidget.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "platform/inifile.h"
#include "support/fakeircserver.h"
#include "support/recordingbrowser.h"
#include "support/ui/splitterclick.h"

// A program folder with a server list, so the first show opens no missing-list warning.
static void keepserverlist(const QTemporaryDir& dir) {
  QFile f(dir.path() + "/velsrvs.txt");
  if (f.open(QIODevice::WriteOnly)) f.write("SERVER LIST\r\n\tServers\r\n");
}

// Has to run before the form is shown, since start-up reads the file. The QFile destructor closes
// it, so the bytes are on disk on return.
static void writeini(const QTemporaryDir& dir, const QByteArray& bytes) {
  QFile f(dir.path() + "/velmar.ini");
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

TEST(MainForm, FirstShowRunsStartUpAndShowsTheFrame) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  form.show();
  EXPECT_TRUE(form.client().started());
  EXPECT_EQ(form.windowTitle(), " VelmarIRC v2.20b1");
  // The folder has no velmar.ini, so this is the default placement.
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
  // Direct children come in creation order, which lets an index stand for a place in dialogrows():
  // 0 to 25 are the forms and 26 is the colour dialog.
  const auto dialogs = form.findChildren<FieldDialog*>(Qt::FindDirectChildrenOnly);
  // The 26 forms, then the colour dialog of the theme editor.
  ASSERT_EQ(dialogs.size(), 27);
  ASSERT_EQ(dialogrows().size(), 26u);
  EXPECT_EQ(dialogs.back()->objectName(), "ColorDialog1");
  EXPECT_FALSE(dialogs.back()->isVisible());
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(dialogs[i]->objectName(), dialogrows()[size_t(i)].className);
    EXPECT_FALSE(dialogs[i]->isVisible());
  }
  EXPECT_EQ(dialogs.front()->objectName(), "Timportform");
  EXPECT_EQ(dialogs[25]->objectName(), "Tthemewiz");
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
  // Setting the index in code does not emit activated(), so the signal is sent by hand to stand
  // for the user's choice. The form answers by going back to the newest line.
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
  // The comparison adds 1 for the "closing" phase and 0 for the others, so the count tells how
  // often a shutdown began.
  QObject::connect(&form.client(), &Client::phasebegun,
                   [&](const QString& p) { closings += p == "closing"; });
  auto* exitButton = form.findChild<QToolButton*>("ToolButton33");
  ASSERT_NE(exitButton, nullptr);
  EXPECT_EQ(exitButton->toolTip(), "Exit Program");
  exitButton->click();
  // The button has already closed the program; this second close must not start another shutdown.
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
  // Comparing pointers shows that the page displays the client's own view and not a second one;
  // the view in turn uses the client's chat buffer, as the next line checks.
  EXPECT_EQ(view->view(), form.client().servermsgview());
  EXPECT_EQ(form.client().servermsgview()->sharedchatbuffer(), form.client().chatbuffer());
}

TEST(MainForm, AWebLinkInChatTextOpensInTheBrowser) {
  QTemporaryDir dir;
  keepserverlist(dir);
  Tmainform form(dir.path());
  auto browser = std::make_unique<RecordingBrowser>();
  // Kept before the move, since the client owns the transport from then on.
  RecordingBrowser* starts = browser.get();
  form.client().setbrowsertransport(std::move(browser));
  form.show();
  Tchattext* v = form.client().servermsgview();
  // The view needs a size before words have positions that can be pointed at.
  v->Resize(600, 400);
  v->addline(0, "see www.example.org");
  // The address ends the line just added, so it is the last run.
  const int run = v->words().count() - 1;
  const int x = v->words().x(run) + v->words().width(run) / 2;
  // Aims at the middle of the run. Its y is made relative to the first visible run and moved down
  // by the top margin: with a run at 40, the first visible at 10, a margin of 2 and a height of
  // 12, that is 40 - 10 + 2 + 6 = 38.
  const int y = v->words().y(run) - v->words().y(v->firstvis()) + v->texttop() + v->words().height(run) / 2;
  // The move has to precede the press, because it is what finds the link under the pointer and
  // fills link().
  v->chatmousemove(Qt::NoButton, x, y);
  ASSERT_TRUE(v->link().islink);
  v->chatmousedown(Qt::LeftButton, Qt::LeftButton, x, y);
  ASSERT_EQ(starts->starts.size(), 1);
  EXPECT_EQ(starts->starts[0].arguments, QStringList({"http://www.example.org"}));
}

namespace {
// The form's window state at the moment it is shown, before the window system maps it.
struct StateAtShow : QObject {
  Qt::WindowStates state;
  // An event filter runs before the form handles the event itself, so this is the state the form
  // enters the show with. Returning false lets the event go on; the cast holds because the filter
  // is installed on a widget.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) state = static_cast<QWidget*>(o)->windowState();
    return false;
  }
};
}  // namespace

TEST(MainForm, AMaximisedWindowIsMaximisedBeforeItIsMapped) {
  // Both values are needed: "1" shows that the state is set in time, "0" that it is not set
  // regardless of the file.
  for (const auto& [winstate, maximised] : {std::pair{"1", true}, std::pair{"0", false}}) {
    QTemporaryDir dir;
    keepserverlist(dir);
    writeini(dir, QByteArray("[MISC]\r\nwinstate=") + winstate +
                      "\r\nwinx=10\r\nwiny=10\r\nwinwidth=700\r\nwinheight=500\r\n");
    Tmainform form(dir.path());
    StateAtShow seen;
    // Installed before show(), or the Show event would already be over.
    form.installEventFilter(&seen);
    form.show();
    EXPECT_EQ(bool(seen.state & Qt::WindowMaximized), maximised) << winstate;
    EXPECT_EQ(bool(form.windowState() & Qt::WindowMaximized), maximised) << winstate;
  }
}

TEST(MainForm, TheRecentMenuShowsOnlyNonEmptyEntriesUnderTheirDescriptions) {
  QTemporaryDir dir;
  QFile ini(dir.path() + "/velmar.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // Slot 1 is left out on purpose, and slot 2 has a description without a host.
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
  // The entries keep their slot numbers: the gap at 1 is hidden and the third slot stays rec2
  // instead of moving up.
  EXPECT_EQ(shown, QStringList({"rec0=Net - one", "rec2=Net - two"}));
  form.findChild<QToolButton*>("ToolButton2")->click();
  // Clearing the list hides the actions without needing a new menu.
  for (QAction* a : menu->actions()) EXPECT_FALSE(a->isVisible());
}

TEST(MainForm, APlacementSavedAndRestoredStaysWhereItWas) {
  QTemporaryDir dir;
  keepserverlist(dir);
  writeini(dir, "[MISC]\r\nwinstate=0\r\nwinx=200\r\nwiny=150\r\nwinwidth=900\r\nwinheight=700\r\n");
  // Where the window stood, and what the file says after the close.
  const auto bounds = [&] {
    // A new form for each call, so the second call starts from the file the first one wrote.
    Tmainform form(dir.path());
    form.show();
    EXPECT_EQ(form.geometry(), QRect(200, 150, 900, 700));
    form.close();
    const IniFile ini(dir.path() + "/velmar.ini");
    QList<int> saved;
    for (const char* key : {"winx", "winy", "winwidth", "winheight"})
      saved << ini.readInteger("MISC", key, -1);
    return saved;
  };
  // Two rounds reveal drift. If the position of the frame were saved in place of that of the
  // contents, a title bar 30 high would turn 150 into 120, and the second start would stand
  // higher.
  const QList<int> first = bounds();
  EXPECT_EQ(first, QList<int>({200, 150, 900, 700}));
  EXPECT_EQ(bounds(), first);
}

TEST(MainForm, TheSessionEndingRunsTheShutdownOfTheCloseBox) {
  // Either signal must lead to the same orderly end as closing the window: settings saved and QUIT
  // sent.
  for (const int sig : {SIGTERM, SIGHUP}) {
    QTemporaryDir dir;
    keepserverlist(dir);
    FakeIrcServer server;
    Tmainform form(dir.path());
    form.show();
    form.client().settings().misc.Edit10 = "Saved";
    ServerLink& link = form.client().serverlink();
    // Port 0 lets the system choose a free one, so the test does not depend on a fixed port.
    link.setidentplace(QHostAddress::LocalHost, 0);
    link.connectToServer({"127.0.0.1", QString::number(server.port()), {}, {}, "fake"});
    // Waits until the client has sent its USER line; without a live connection there would be
    // nobody to send QUIT to.
    ASSERT_TRUE(server.waitForClient() && server.waitForLine("USER "));
    std::raise(sig);
    // The shutdown need not be finished when raise() returns, so the test waits for it while
    // events are handled.
    ASSERT_TRUE(waitUntil([&] { return form.client().closing(); })) << sig;
    EXPECT_TRUE(server.waitForLine("QUIT")) << sig;
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(IniFile(dir.path() + "/velmar.ini").readString("MISC", "itwasthecat"), "Saved");
  }
}

TEST(MainForm, FirstStartMessagesStandOverTheShownWindow) {
  QTemporaryDir dir;  // no server list: the warning, then the folder editor
  Tmainform form(dir.path());
  QStringList seen;
  QTimer closer;
  // The timer runs inside the event loop of the modal box. It must be started before show(), which
  // does not return until both boxes have been closed.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    // "over" asks for three things: the form's native window is already visible, the box is a
    // window of its own, and its parent belongs to the form.
    const bool over = form.windowHandle() && form.windowHandle()->isVisible() && box->window() != &form &&
                      box->parentWidget() && box->parentWidget()->window() == &form;
    seen << box->metaObject()->className() + QString(over ? " over" : " alone");
    // Closing the box lets the start-up go on to the next one, which a later tick then records.
    box->close();
  });
  closer.start(10);
  form.show();
  EXPECT_EQ(seen, QStringList({"QMessageBox over", "Tfinfo over"}));
  EXPECT_TRUE(form.client().started());
}

TEST(MainForm, TheServerTreesToolbarCarriesTheConnectionButtonsAndTheHideToggle) {
  QTemporaryDir dir;
  keepserverlist(dir);
  writeini(dir, "[MISC]\r\nignoretraffic=1\r\n");
  Tmainform form(dir.path());
  form.show();
  auto* bar = form.findChild<QToolBar*>("ToolBar3");
  ASSERT_NE(bar, nullptr);
  QStringList names;
  // The actions are in display order, so the list checks the arrangement of the buttons as well as
  // their presence.
  for (QAction* a : bar->actions())
    if (auto* w = bar->widgetForAction(a)) names << w->objectName();
  EXPECT_EQ(names, QStringList({"connectbuttonconnect", "connectbuttondisconnect", "connectbuttonnewfolder",
                                "connectbuttonnewserver", "connectbuttoneditserver",
                                "connectbuttondeleteserver", "connectbuttonupserver",
                                "connectbuttondownserver", "recentconnect", "ToolButton2", "ToolButton4",
                                "importbutton"}));
  EXPECT_EQ(bar->findChild<QToolButton*>("importbutton")->toolTip(), "Import settings");
  // The connection buttons belong to the toolbar of the server tree, and the other toolbar must
  // not hold a second one under the same name.
  EXPECT_EQ(form.findChild<QToolBar*>("Toolbar971")->findChild<QToolButton*>("connectbuttonconnect"),
            nullptr);
  auto* ToolButton4 = bar->findChild<QToolButton*>("ToolButton4");
  EXPECT_EQ(ToolButton4->toolTip(), "Hide All Channel Joins/Parts/Quits");
  // ignoretraffic=1 has to reach both the button and the setting; after the click the setting
  // changes at once and the file follows at the close.
  EXPECT_TRUE(ToolButton4->isChecked());
  EXPECT_TRUE(form.client().settings().toolbar.ToolButton4);
  ToolButton4->click();
  EXPECT_FALSE(form.client().settings().toolbar.ToolButton4);
  form.close();
  EXPECT_EQ(IniFile(dir.path() + "/velmar.ini").readString("MISC", "ignoretraffic"), "0");
}

// A left double-click on the picker splitter fits the picker to its widest caption: category rows
// + 34, window rows + 41, a row with unseen text measured in bold.
TEST(MainForm, DoubleClickingThePickerSplitterFitsThePickerToItsCaptions) {
  QTemporaryDir dir;
  keepserverlist(dir);
  // Wide enough that no page's least width holds the picker back.
  writeini(dir, "[MISC]\r\nwinstate=0\r\nwinx=0\r\nwiny=0\r\nwinwidth=1600\r\nwinheight=700\r\n");
  Tmainform form(dir.path());
  form.show();
  auto* splitter = form.findChild<Txsplitter*>("pickersplitter");
  auto* holder = form.findChild<QWidget*>("pickerholder");
  ASSERT_TRUE(splitter && holder);
  auto doubleclick = [&] {
    doubleclicksplitter(splitter);
    return holder->width();
  };
  // The expected widths are measured with the same font as the captions, 8 points in plain and
  // bold, so the numbers do not depend on the fonts installed.
  QFont plain = QApplication::font();
  plain.setPointSize(8);
  QFont bold = plain;
  bold.setBold(true);
  // With no chat windows open, the widest caption is that of a category row, hence + 34.
  EXPECT_EQ(doubleclick(), QFontMetrics(plain).horizontalAdvance("Private Chat") + 34);
  const QString name = "#averyveryverylongchannelname";
  form.client().chatwindows().createchannelwindow(name);
  // The new channel counts as unseen and is measured in bold. A name 180 wide would give 180 + 41
  // = 221.
  EXPECT_EQ(doubleclick(), QFontMetrics(bold).horizontalAdvance(name) + 41);
}

// At the design size no settings page is so wide that the picker cannot show its captions.
TEST(MainForm, TheSettingsLeaveThePickerItsCaptionsAtTheDesignSize) {
  QTemporaryDir dir;
  keepserverlist(dir);
  writeini(dir, "[MISC]\r\nwinstate=0\r\nwinx=0\r\nwiny=0\r\nwinwidth=800\r\nwinheight=553\r\n");
  Tmainform form(dir.path());
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.findChild<QWidget*>("settingspanel")->isVisible());
  // The holder may be wider than the captions need but not narrower, which would cut them off.
  EXPECT_GE(form.findChild<QWidget*>("pickerholder")->width(), form.client().picker().pickerfitwidth());
}

TEST(MainForm, ALowWindowKeepsItsHeightAndScrollsItsTallPages) {
  QTemporaryDir dir;
  keepserverlist(dir);
  writeini(dir, "[MISC]\r\nwinstate=0\r\nwinx=0\r\nwiny=0\r\nwinwidth=800\r\nwinheight=480\r\n");
  Tmainform form(dir.path());
  form.show();
  QApplication::processEvents();
  // The tall pages must not force their least height on the window; they scroll instead.
  EXPECT_EQ(form.geometry().height(), 480);
  auto* tabs = form.findChild<QTabWidget*>("settingstab");
  ASSERT_TRUE(tabs);
  for (const char* name : {"TabSheet10scroll", "TabSheet16scroll"}) {
    auto* area = form.findChild<QScrollArea*>(name);
    ASSERT_TRUE(area) << name;
    // A page gets its real size only once it is the current tab and the layout has run, so the
    // scroll range is read after both.
    tabs->setCurrentWidget(area);
    QApplication::processEvents();
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << name;
  }
}
