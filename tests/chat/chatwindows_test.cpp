/*
 * Creates channel, private and DCC chat windows in a started client and checks their place in the
 * window list, their controls, their log files and their theme. Chats owns the client and a picker
 * that counts repaints; it attaches the picker after startup, so counts begin with a test's own
 * windows. Settings such as logging, hiding and theme uses take effect when a window is created,
 * so the tests change them first. Results are read from the item, from control properties, the
 * status list and files in the client's folder.
 */
#include "chat/chatwindows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "base/statuslist.h"
#include "chat/chatlog.h"
#include "chat/chattext.h"
#include "chat/mirccolor.h"
#include "chat/picker.h"
#include "chat/windowlist.h"
#include "platform/clock.h"
#include "support/testclient.h"

namespace {

// Counts the picker's repaints; the clicks of closing go nowhere.
struct CountingPicker : PickerControl {
  int repaints = 0;
  void simulatedmousedown(int, int, bool) override {}
  void resetpickerscroll() override {}
  void repaintpicker() override { ++repaints; }
};

struct Chats {
  CountingPicker picker;  // outlives the client, whose shutdown closes the windows
  TestClient t;
  int& repaints = picker.repaints;
  Chats() {
    t->startup();
    t->windows().attachpicker(&picker);
  }
  ChatWindows& chats() { return t->chatwindows(); }
  QStringList captions() {
    QStringList out;
    for (int i = 0; i < t->windows().size(); ++i) out << t->windows().at(i)->caption;
    return out;
  }
  // The QPointer becomes null once its control is destroyed; an absent control then reads as an
  // invalid QVariant, that is 0, false or an empty string, instead of a null pointer being
  // followed.
  static QVariant prop(const QPointer<QObject>& o, const char* name) {
    return o ? o->property(name) : QVariant();
  }
};

}  // namespace

TEST(ChatWindows, BuildersInsertHiddenBoldWindowsInTheirGroups) {
  Chats f;
  Tpickeritem* a = f.chats().createchannelwindow("#a");
  f.chats().createprivatewindow("bob", "u@h");
  // A new window goes to the end of its group: "#b" follows "#a" although a private window was
  // made between them.
  f.chats().createchannelwindow("#b");
  f.chats().createdccchatoutwindow("carol", "10.0.0.1", nullptr);
  EXPECT_EQ(f.captions(), QStringList({"Settings", "Server Msgs.", "Public Chat", "#a", "#b", "Private Chat",
                                       "bob", "DCC Chat", "carol", "Files"}));
  EXPECT_EQ(f.repaints, 4);
  EXPECT_EQ(a->rowcode, rowcodes::channelwindow);
  EXPECT_TRUE(a->unseen);
  EXPECT_FALSE(a->shown);
  EXPECT_EQ(a->state, 0);
  EXPECT_TRUE(a->sound);
  EXPECT_FALSE(Chats::prop(a->panel, "visible").toBool());
  ASSERT_TRUE(a->channelstate);
  EXPECT_EQ(a->channelstate->mystatus, Mystatus::slime);
  EXPECT_EQ(mystatustext(a->channelstate->mystatus), "slime");
  EXPECT_EQ(a->channelstate->nicklist.size(), 0);
  EXPECT_TRUE(a->chattext);
  EXPECT_EQ(f.t->windows().findchannelitem("#A"), a);
}

TEST(ChatWindows, ControlsCarryKindHeightsAndTitles) {
  Chats f;
  struct Case {
    Tpickeritem* item;
    QString title;
    int entrytag, controltag, controlheight;
  };
  // Windows are made in list order and stay open together, since the loop and the later checks use
  // their items. The entry tag is 0, 1 or 2 by kind and the control tag one more; the two DCC
  // builders share tags and differ in height.
  const Case cases[] = {
      {f.chats().createchannelwindow("#a"), "#a: ", 0, 1, 22},
      {f.chats().createprivatewindow("bob", ""), "Private Chat with bob", 1, 2, 22},
      {f.chats().createdccchatoutwindow("carol", "1.2.3.4", nullptr), "DCC Chat with carol", 2, 3, 22},
      {f.chats().createdccchatinwindow("dave", "", nullptr, nullptr), "DCC Chat with dave", 2, 3, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    EXPECT_EQ(Chats::prop(c.item->titlepanel, "caption").toString(), c.title);
    EXPECT_EQ(Chats::prop(c.item->titlepanel, "height").toInt(), 15);
    EXPECT_EQ(Chats::prop(c.item->textentry, "Tag").toInt(), c.entrytag);
    EXPECT_EQ(Chats::prop(c.item->control, "Tag").toInt(), c.controltag);
    EXPECT_EQ(Chats::prop(c.item->control, "height").toInt(), c.controlheight);
    EXPECT_EQ(c.item->kind == windowkinds::channel, bool(c.item->nicklist));
    EXPECT_EQ(c.item->kind == windowkinds::channel, bool(c.item->splitter));
  }
  // The fixed font measures 8 + 4 for "A": the channel's input line is 16, a private chat's bar
  // at least 22; the accepted DCC chat keeps 20.
  EXPECT_EQ(Chats::prop(cases[0].item->textentry, "height").toInt(), 16);
  EXPECT_EQ(Chats::prop(cases[1].item->sidepanel, "height").toInt(), 22);
  EXPECT_EQ(Chats::prop(cases[3].item->sidepanel, "height").toInt(), 20);
  EXPECT_EQ(cases[2].item->host, "1.2.3.4");
}

TEST(ChatWindows, HideButtonSetsTheFlagsOfNewChannelsOnly) {
  Chats f;
  Tpickeritem* before = f.chats().createchannelwindow("#a");
  f.t->settings().toolbar.ToolButton4 = true;
  Tpickeritem* after = f.chats().createchannelwindow("#b");
  EXPECT_FALSE(before->hidejoins || before->hideparts || before->hidequits);
  EXPECT_TRUE(after->hidejoins && after->hideparts && after->hidequits);
}

// Without theme files a new window still shows its text: light on dark, in a real size.
TEST(ChatWindows, NewWindowsShowTheirTextAgainstTheirBackground) {
  Chats f;
  for (Tpickeritem* w : {f.chats().createchannelwindow("#a"), f.chats().createprivatewindow("bob", "")}) {
    SCOPED_TRACE(w->caption.toStdString());
    const Tchattext& v = *w->chattext;
    for (ColorValue c : {v.theme().youcolor, v.theme().othercolor, v.theme().servercolor, v.theme().linkcolor}) EXPECT_NE(c, v.theme().backcolor);
    EXPECT_EQ(v.theme().backcolor, colorvalues::rgb(0, 0, 0));
    EXPECT_EQ(v.theme().othercolor, colorvalues::rgb(255, 255, 255));
    for (int size : {v.theme().yousize, v.theme().othersize, v.theme().serversize}) EXPECT_EQ(size, 8);
  }
}

TEST(ChatWindows, AddlineMarksAHiddenWindowOnceAndNeverOneOnScreen) {
  Chats f;
  Tpickeritem* w = f.chats().createchannelwindow("#a");
  w->unseen = false;
  f.repaints = 0;
  f.chats().addline(*w, "one", 1);
  f.chats().addline(*w, "two", 1);
  EXPECT_TRUE(w->unseen);
  // The second line finds the mark already set and asks for no further repaint.
  EXPECT_EQ(f.repaints, 1);
  EXPECT_EQ(w->chattext->lineCount(), 2);
  EXPECT_EQ(w->chattext->lineText(1), "two");
  // Control characters other than the text codes never reach the view.
  f.chats().addline(*w,
                    QString("a\x07"
                            "b\x01"
                            "c") +
                        QChar(0x7f),
                    1);
  EXPECT_EQ(w->chattext->lineText(2), "abc");
  // A shown window in state 2 or 10 counts as on screen: new lines leave it unmarked and the
  // repaint count stays 1.
  for (int state : {2, 10}) {
    w->unseen = false;
    w->shown = true;
    w->state = state;
    f.chats().addline(*w, "seen", 1);
    EXPECT_FALSE(w->unseen);
  }
  EXPECT_EQ(f.repaints, 1);
}

TEST(ChatLog, FileNamesStayInsideTheLogsFolder) {
  // Separators and control characters are percent-coded, and so is the percent sign, so that a
  // typed "%2F" differs from a coded slash. A name of one or two dots is coded throughout because
  // it would mean a folder; "../x" keeps its dots once the slash is coded. An empty name or one of
  // 300 characters gives no file name.
  const std::pair<QString, QString> cases[] = {
      {"#chan", "#chan.txt"},
      {"Bob", "Bob.txt"},
      {"../x", "..%2Fx.txt"},
      {"a\\b", "a%5Cb.txt"},
      {"..", "%2E%2E.txt"},
      {".", "%2E.txt"},
      {"50%", "50%25.txt"},
      {QString("a") + QChar(7) + "b", "a%07b.txt"},
      {"", ""},
      {QString(300, 'x'), ""},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(chatlogfilename(name), file) << name.toStdString();
}

TEST(ChatLog, OpeningWritingAndClosingWriteTheirExactLines) {
  Chats f;
  f.t->settings().toolbar.ToolButton7 = true;
  // One stamp serves for both the opening and the closing block, which holds as long as the
  // client's clock stands still during the test.
  const QString stamp = datetimestamp(f.t->clock().now());
  Tpickeritem* w = f.chats().createchannelwindow("#Chan");
  ASSERT_TRUE(w->logging);
  const QString path = f.t.folder() + "logs/#Chan.txt";
  EXPECT_EQ(w->logpath, path);
  EXPECT_EQ(f.t->status().newest(), "Now Logging #Chan as " + path);
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  f.chats().addline(*w, "<bob> \x02hi\x02", 1);
  f.t->windows().closepickeritem(w, true);
  EXPECT_EQ(f.t->status().newest(), "Logging Terminated. (" + path + ")");
  const QString rule(55, '-');
  // Text codes such as \x02 go into the file unchanged, lines end in CR LF, and a blank line after
  // the closing block separates it from a later session.
  const QByteArray expected = ("Logging Started for Channel #Chan at " + stamp + "\r\n" + rule + "\r\n" +
                               "<bob> \x02hi\x02\r\n" + rule + "\r\nLog Terminated. " + stamp + "\r\n\r\n")
                                  .toUtf8();
  EXPECT_EQ(f.t.readFile("logs/#Chan.txt"), expected);

  // A second opening appends after the closing block; a private and a DCC chat share a file.
  f.chats().createchannelwindow("#chan");
  // Only the file is matched ignoring case; the heading uses the new window's own spelling,
  // "#chan".
  EXPECT_TRUE(f.t.readFile("logs/#Chan.txt").startsWith(expected + "Logging Started for Channel #chan"));
  Tpickeritem* p = f.chats().createprivatewindow("bob", "");
  Tpickeritem* d = f.chats().createdccchatoutwindow("bob", "", nullptr);
  EXPECT_EQ(f.t->status().newest(), "Now Logging DCC Chat with bob as " + f.t.folder() + "logs/bob.txt");
  f.chats().addline(*p, "first", 1);
  f.chats().addline(*d, "second", 1);
  // Read while both windows are open, so written lines must already have reached the file, in the
  // order of the calls and not grouped by window.
  const QByteArray shared = f.t.readFile("logs/bob.txt");
  EXPECT_TRUE(shared.startsWith("Logging Started for Private Chat with bob at "));
  EXPECT_TRUE(shared.contains("Logging Started for DCC Chat with bob at "));
  EXPECT_TRUE(shared.endsWith("first\r\nsecond\r\n"));
}

TEST(ChatLog, WithoutAutoLogNoLogAndALogThatCannotOpenIsReported) {
  Chats f;
  const int lines = f.t->status().count();
  Tpickeritem* w = f.chats().createchannelwindow("#a");
  EXPECT_FALSE(w->logging);
  EXPECT_EQ(f.t->status().count(), lines);
  f.t->settings().toolbar.ToolButton7 = true;
  // The folder goes after startup, so opening a file in it fails; the window must still be
  // created, just without a log.
  QDir(f.t.folder() + "logs").removeRecursively();
  Tpickeritem* b = f.chats().createchannelwindow("#b");
  EXPECT_FALSE(b->logging);
  EXPECT_EQ(f.t->status().newest(), "Can't create a LogFile.");
}

TEST(ChatLog, AFailedWriteClosesTheLogSaysSoAndStillMarksTheRow) {
  Chats f;
  f.t->settings().toolbar.ToolButton7 = true;
  Tpickeritem* w = f.chats().createchannelwindow("#a");
  ASSERT_TRUE(w->logging);
  w->unseen = false;
  w->logfile->close();  // stands for a full disk
  // The failed write ends logging but not the rest of addline, which still marks the window
  // unseen.
  f.chats().addline(*w, "lost", 1);
  EXPECT_FALSE(w->logging);
  EXPECT_TRUE(w->unseen);
  EXPECT_EQ(f.t->status().newest(), "Can't write to " + w->logpath + ". Logging Terminated.");
}

TEST(ChatLog, OpenLogsStayWithinTheirBoundAndEveryLineReachesItsFile) {
  Chats f;
  f.t->settings().toolbar.ToolButton7 = true;
  ChatLogs& logs = f.chats().logs();
  EXPECT_GE(logs.maxopenlogs(), 1);
  // Set before the first window, so the third one already needs an open file given up.
  logs.setmaxopenlogs(2);
  std::vector<Tpickeritem*> w;
  for (const char* name : {"#a", "#b", "#c"}) w.push_back(f.chats().createchannelwindow(name));
  EXPECT_EQ(logs.openlogs(), 2);
  EXPECT_FALSE(w[0]->logfile->isOpen());  // the one opened longest ago made room
  for (int round = 0; round < 2; ++round)
    for (Tpickeritem* item : w) {
      // Three logs share two open files in turn. With #b and #c open, writing to #a closes #b,
      // writing to #b closes #c and writing to #c closes #a, so each write here has to reopen its
      // file.
      EXPECT_TRUE(f.chats().logs().writechatlog(*item, "line " + item->channel));
      EXPECT_LE(logs.openlogs(), 2);
    }
  f.t->windows().closepickeritem(w[1], true);
  EXPECT_EQ(logs.openlogs(), 1);
  for (const char* name : {"#a", "#c"}) {
    const QByteArray text = f.t.readFile(QString("logs/") + name + ".txt");
    // Two rounds give two lines per file. The heading still coming first shows that reopening
    // appends instead of truncating.
    EXPECT_EQ(text.count(QByteArray("line ") + name), 2) << name;
    EXPECT_TRUE(text.startsWith("Logging Started for Channel ")) << name;
  }
  EXPECT_TRUE(f.t.readFile("logs/#b.txt").endsWith("\r\n\r\n"));  // its closing block
}

TEST(ChatLog, AnExistingLogIsFoundIgnoringCaseAlsoWhenMadeAfterOthers) {
  Chats f;
  f.t->settings().toolbar.ToolButton7 = true;
  const QString logs = f.t.folder() + "logs/";
  auto make = [&](const QString& name) {
    QFile file(logs + name);
    // A failed assertion leaves only the lambda. QFile closes at the end of its scope, leaving an
    // empty file under exactly this spelling.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  make("#Old.txt");
  EXPECT_EQ(f.chats().createchannelwindow("#old")->logpath, logs + "#Old.txt");
  EXPECT_EQ(f.chats().createchannelwindow("#new")->logpath, logs + "#new.txt");
  // A file put there by someone else after the folder was read is still found (after a pause
  // longer than the file system's tick, so the folder's time differs).
  QThread::msleep(30);
  make("#Later.txt");
  EXPECT_EQ(f.chats().createchannelwindow("#LATER")->logpath, logs + "#Later.txt");
  EXPECT_EQ(f.chats().createchannelwindow("#NEW")->logpath, logs + "#new.txt");
  EXPECT_FALSE(QFileInfo::exists(logs + "#NEW.txt"));
}

TEST(ChatWindows, WindowsGetTheThemeOfTheirUseOrTheBuiltInOne) {
  Chats f;
  // No theme has uses yet: every kind of window is readable, white on black with margins.
  for (Tpickeritem* item :
       {f.chats().createchannelwindow("#first"), f.chats().createprivatewindow("ann", "u@h"),
        f.chats().createdccchatoutwindow("bob", "10.0.0.1", nullptr)}) {
    EXPECT_EQ(item->chattext->themename(), "NewTheme1");
    EXPECT_EQ(item->chattext->theme().textscalex2, 995);
    EXPECT_EQ(item->chattext->theme().othercolor, colorvalues::rgb(255, 255, 255));
  }
  // The file is written as Blue.vtf and used as blue, so the theme file is found without regard to
  // case.
  f.t.writeFile("themes/Blue.vtf",
                "[TEXT]\r\ntextscalex1=100\r\ntextentryfontsize=14\r\n[IMAGES]\r\ntileon=true\r\n"
                "tilename=none.bmp\r\n");
  // An entry starts with the theme name, then its uses. "CH#Help" takes channel #HELP regardless
  // of case, and "CH!unused!" catches a channel that no entry names, such as #other. The DCC chat
  // below is named in no entry and gets blue, the first listed.
  f.t->settings().display.themeuses = {"blue,CH#Help,PCann", "red,CH!unused!"};
  Tpickeritem* help = f.chats().createchannelwindow("#HELP");
  EXPECT_EQ(help->chattext->themename(), "blue");
  EXPECT_EQ(help->chattext->theme().textscalex1, 100);
  // The input line is as high as "A" in the theme's entry font, plus 4.
  EXPECT_EQ(Chats::prop(help->textentry, "height").toInt(), 14 + 4 + 4);
  // What the theme could not give is said in the new window.
  EXPECT_EQ(help->chattext->lineText(0), "THEME ERROR - Can't find none.bmp for Background.");
  EXPECT_EQ(f.chats().createchannelwindow("#other")->chattext->themename(), "red");
  EXPECT_EQ(f.chats().createprivatewindow("Ann", "u@h")->chattext->themename(), "blue");
  EXPECT_EQ(f.chats().createdccchatoutwindow("zed", "10.0.0.2", nullptr)->chattext->themename(), "blue");
}
