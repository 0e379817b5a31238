/*
 * Tests the window list without any widgets. A recording picker stands in for the real one and
 * only notes the clicks the list asks for, so selection does not really move. The fixture sets up
 * the six category rows, tests insert records by kind, and closing goes by name, by pointer or for
 * whole groups. Checks cover row order, look-ups by name and host, and what is told to the picker,
 * the logs and the closing observer.
 */
#include "chat/windowlist.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>

#include "base/statuslist.h"
#include "chat/chatlog.h"
#include "platform/appdir.h"
#include "support/fakeclock.h"
#include "support/windowrecords.h"

namespace {

// A click the list asks the picker to make, in picker pixels. The defaulted comparison lets whole
// clicks be checked at once.
struct Click {
  int x, y;
  bool right;
  bool operator==(const Click&) const = default;
};

// Records what the list asks of the picker.
struct RecordingPicker : PickerControl {
  std::vector<Click> clicks;
  int resets = 0;
  void simulatedmousedown(int x, int y, bool right) override { clicks.push_back({x, y, right}); }
  void resetpickerscroll() override { ++resets; }
  void repaintpicker() override {}
};

class WindowListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.pickersetup();
    list.attachpicker(&picker);
  }

  // Ownership passes to the list. The raw pointer is valid only until that window is closed, so a
  // test must copy what it needs before closing.
  Tpickeritem* add(int kind, const QString& name) {
    auto item = windowrecord(kind, name);
    Tpickeritem* raw = item.get();
    list.insertwindow(std::move(item));
    return raw;
  }

  QStringList captions() const {
    QStringList out;
    for (int i = 0; i < list.size(); ++i) out << list.at(i)->caption;
    return out;
  }

  // Declared before the list, which holds a pointer to it, so that it is destroyed later. The
  // clicks reference below is only a short name for its vector.
  RecordingPicker picker;
  WindowList list;
  std::vector<Click>& clicks = picker.clicks;
};

}  // namespace

TEST_F(WindowListTest, CategoryRowsInOrderWithTheirCodes) {
  EXPECT_EQ(captions(),
            QStringList({"Settings", "Server Msgs.", "Public Chat", "Private Chat", "DCC Chat", "Files"}));
  // Row codes identify the categories and do not follow their order, so the row index cannot be
  // used in their place. All six share kind -1, which keeps them apart from chat windows.
  const int codes[] = {19, 1, 49, 9, 6, 12};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(list.at(i)->rowcode, codes[i]);
    EXPECT_EQ(list.at(i)->kind, -1);
    EXPECT_EQ(list.at(i)->state, 0);
    EXPECT_FALSE(list.at(i)->unseen);
  }
}

TEST_F(WindowListTest, WindowsGoAfterTheLastRowOfTheirGroup) {
  add(windowkinds::privatechat, "bob");
  add(windowkinds::channel, "#one");
  add(windowkinds::dccchat, "carol");
  add(windowkinds::channel, "#two");
  add(windowkinds::privatechat, "dave");
  // A new window goes behind the windows already in its group, not at the end of the list: #two
  // lands after #one although carol was added between them. Each insertion moves the rows below
  // it, so a stored index goes stale.
  EXPECT_EQ(captions(), QStringList({"Settings", "Server Msgs.", "Public Chat", "#one", "#two",
                                     "Private Chat", "bob", "dave", "DCC Chat", "carol", "Files"}));
  EXPECT_EQ(list.at(1)->caption, "Server Msgs.");
}

TEST_F(WindowListTest, FindersIgnoreCaseAndKeepKindsApart) {
  Tpickeritem* chan = add(windowkinds::channel, "#test");
  Tpickeritem* dcc = add(windowkinds::dccchat, "Bob");
  EXPECT_EQ(list.findchannelitem("#Test"), chan);
  EXPECT_EQ(list.findchannelitem("#other"), nullptr);
  EXPECT_EQ(list.findprivateitem("bob"), nullptr);  // a DCC chat is no private chat
  Tpickeritem* priv = add(windowkinds::privatechat, "BOB");
  EXPECT_EQ(list.findprivateitem("bob"), priv);
  QObject panel;
  dcc->panel = &panel;
  EXPECT_EQ(list.findpickeritembypanel(&panel), dcc);
  // The channel has no panel set, so a plain comparison would match it. A null argument has to
  // find nothing.
  EXPECT_EQ(list.findpickeritembypanel(nullptr), nullptr);
}

TEST_F(WindowListTest, LookupsFollowRenamesAddressesAndCloses) {
  Tpickeritem* amy = add(windowkinds::privatechat, "Amy");
  list.setpeerhost(*amy, "amy@Host.example");
  Tpickeritem* dcc = add(windowkinds::dccchat, "Dee");
  EXPECT_EQ(list.findprivateitembyhost("AMY@host.example"), amy);
  // A rename or a new address must drop the old key as well as add the new one; otherwise amy
  // would still be found under a name no longer in use.
  list.renamepeer(*amy, "Ann");
  list.setpeerhost(*amy, "ann@other.example");
  EXPECT_EQ(amy->nick, "Ann");
  EXPECT_EQ(list.findprivateitem("amy"), nullptr);
  EXPECT_EQ(list.findprivateitem("ANN"), amy);
  EXPECT_EQ(list.findprivateitembyhost("amy@host.example"), nullptr);
  EXPECT_EQ(list.findprivateitembyhost("ann@other.example"), amy);
  list.renamepeer(*dcc, "Ann");  // a DCC chat keeps out of the private look-ups
  EXPECT_EQ(list.findprivateitem("ann"), amy);
  // Two windows of one name: the earlier is found, the later once the earlier is gone.
  Tpickeritem* first = add(windowkinds::channel, "#x");
  Tpickeritem* second = add(windowkinds::channel, "#X");
  EXPECT_EQ(list.findchannelitem("#x"), first);
  EXPECT_EQ(list.windowcount(windowkinds::channel), 2);
  list.closepickeritem(first, true);
  EXPECT_EQ(list.findchannelitem("#x"), second);
  list.closechatwindows();
  EXPECT_EQ(list.findchannelitem("#x"), nullptr);
  EXPECT_EQ(list.findprivateitem("ann"), nullptr);
  for (int kind : {windowkinds::channel, windowkinds::privatechat, windowkinds::dccchat})
    EXPECT_EQ(list.windowcount(kind), 0);
}

TEST_F(WindowListTest, ClosingMovesTheSelectionToANeighbourFirst) {
  add(windowkinds::channel, "#one");  // index 3
  add(windowkinds::channel, "#two");  // index 4
  // Any window but the first visible row: a left click on the row above.
  list.closechannelwindow("#TWO");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (Click{20, 3 * 22, false}));
  // The first visible row: a left click on the row below.
  list.pickertop = 3;
  list.closechannelwindow("#one");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1], (Click{20, 22, false}));
  EXPECT_EQ(list.findchannelitem("#one"), nullptr);
  EXPECT_EQ(list.size(), 6);
}

TEST_F(WindowListTest, ClosingATiledWindowTakesItOutOfTheTilesFirst) {
  Tpickeritem* a = add(windowkinds::privatechat, "amy");  // index 4
  // State 11 marks a row that is part of the tiles. Closing it asks for a right click on its own
  // row, at y 4 * 22 = 88, which takes a window out of the tiles. No left click on a neighbour
  // follows.
  a->state = 11;
  list.closeprivatechat("amy");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (Click{20, 4 * 22, true}));
}

TEST_F(WindowListTest, ClosingWritesTheLogOnceAndResetsThePickerScroll) {
  Tpickeritem* a = add(windowkinds::channel, "#log");
  a->logging = true;
  a->logpath = "/nowhere/#log.txt";  // no file: its closing lines cannot be written
  StatusList status;
  FakeClock clock;
  const AppDir dir("/nowhere");
  ChatLogs logs(dir, status, clock);
  list.attachlogs(&logs);
  list.closepickeritem(a, true);
  // The status line appears even though the log file cannot be written, and comparing the whole
  // list shows that it appears just once.
  EXPECT_EQ(status.lines(), QStringList({"Logging Terminated. (/nowhere/#log.txt)"}));
  EXPECT_EQ(picker.resets, 1);
  EXPECT_TRUE(clicks.empty());  // quiet
  EXPECT_EQ(list.findchannelitem("#log"), nullptr);
}

TEST_F(WindowListTest, CloseDccChatSkipsRecordsWithoutASocketAndTellsOfTheCloseOnce) {
  add(windowkinds::privatechat, "eve");
  Tpickeritem* fs = add(windowkinds::dccchat, "eve");
  auto* listener = new QTcpServer;
  // A listening socket is enough for the record to count as a DCC chat that can be closed by name.
  // The private chat with the same nick has none and must survive.
  fs->chatlistener = listener;
  // Copied now because fs no longer points to a live record after the close.
  const quint64 id = fs->id;
  EXPECT_EQ(list.findbyid(id), fs);
  struct Recorder : WindowClosing {
    std::vector<quint64> closed;
    void windowclosing(const Tpickeritem& item) override { closed.push_back(item.id); }
  } recorder;
  list.attachclosing(&recorder);
  list.closedccchat("EVE");
  EXPECT_EQ(recorder.closed, std::vector<quint64>({id}));
  EXPECT_EQ(list.findbyid(id), nullptr);
  EXPECT_NE(list.findprivateitem("eve"), nullptr);
  // The six category rows and the private chat remain.
  EXPECT_EQ(list.size(), 7);
  list.closedccchat("eve");  // nothing left with a socket
  EXPECT_EQ(list.size(), 7);
  EXPECT_EQ(recorder.closed.size(), 1u);
  // The recorder is a local and dies before the fixture's list, so the list must let go of it
  // first.
  list.attachclosing(nullptr);
  // No event loop runs in this test, so objects waiting for deleteLater are deleted here by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WindowListTest, CloseAllWindowsEmptiesTheListButNotThePages) {
  // The page lives on the stack, so the list must not delete it. The list only borrows the
  // category pages, and reading the object's name at the end needs it to be alive.
  QObject page;
  CategoryPages pages;
  pages.settings = &page;
  list.pickersetup(pages);
  add(windowkinds::channel, "#a");
  add(windowkinds::dccchat, "b");
  // Unlike closechatwindows, this removes the category rows too, and it asks the picker for no
  // clicks on the way.
  list.closeallwindows();
  EXPECT_EQ(list.size(), 0);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(page.objectName(), QString());  // still alive
}

TEST_F(WindowListTest, DisconnectCloseKeepsTheCategoryRows) {
  add(windowkinds::channel, "#a");
  add(windowkinds::privatechat, "b");
  list.closechatwindows();
  EXPECT_EQ(captions(),
            QStringList({"Settings", "Server Msgs.", "Public Chat", "Private Chat", "DCC Chat", "Files"}));
}
