#include "chat/chatlinks.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "irc/serverlink.h"
#include "support/testclient.h"

namespace {

// A channel window's view, 600 pixels wide, 8 pixels a character, rows of 13 pixels; links find
// the nick "Ann" for the lines that begin with "<Ann>".
struct LinkWindow {
  TestClient t;
  Tpickeritem* window = nullptr;
  Tchattext* view = nullptr;
  QStringList joins, urls, sent, privates, dccs;
  explicit LinkWindow(const QStringList& lines) {
    t->startup();
    t->serverlink().setmynick("Me");
    window = t->chatwindows().createchannelwindow("#a");
    view = window->chattext;
    settheme(*view, [](Themevalues& v) {
      v.textscalex1 = v.textscaley1 = 0;
      v.textscalex2 = v.textscaley2 = 1000;
      v.serversize = v.othersize = v.yousize = 9;
    });
    view->calclineheights();
    view->Resize(600, 400);
    view->clear();
    for (const QString& line : lines) view->addline(1, line);
    ChatLinks& links = t->chatlinks();
    QObject::connect(&links, &ChatLinks::joinrequested, [this](const QString& s) { joins << s; });
    QObject::connect(&links, &ChatLinks::openurlrequested, [this](const QString& s) { urls << s; });
    QObject::connect(&links, &ChatLinks::sendrequested, [this](const QString& s) { sent << s; });
    QObject::connect(&links, &ChatLinks::privatechatrequested, [this](const QString& s) { privates << s; });
    QObject::connect(&links, &ChatLinks::dccchatrequested, [this](const QString& s) { dccs << s; });
  }
  // The middle of character column of line (no wrapping in these lines).
  QPoint at(int line, int column) const { return QPoint(column * 8 + 4, line * 13 + 6); }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    view->chatmousemove(Qt::NoButton, p.x(), p.y());
    view->chatmousedown(b, b, p.x(), p.y());
    view->chatmouseup(b, p.x(), p.y());
  }
};

}  // namespace

TEST(ChatLinks, TokensAreTheirKindInTheTablesOrder) {
  const auto ann = [] { return QStringLiteral("Ann"); };
  const struct {
    const char* token;
    const char* kind;
    QString linktext;
  } cases[] = {
      {"#velmar", "channel", "#velmar"},
      {"@#velmar", "channel", "#velmar"},
      {"+#velmar", "channel", "#velmar"},
      {"#5", "xdcc", QString("Ann") + QChar(1) + "#5"},
      {"@#98", "xdcc", QString("Ann") + QChar(1) + "#98"},
      {"#99", "channel", "#99"},
      {"#0", "channel", "#0"},
      {"#www.example.org", "web", "#www.example.org"},
      {"http://example.org/x", "web", "http://example.org/x"},
      {"song.MP3", "wav", QString("Ann") + QChar(1) + "song.MP3"},
      {"<Ben>", "nick", "Ben"},
      {"<Be>n>", "", {}},
      {"<>", "", {}},
      {"plain", "", {}},
  };
  for (const auto& c : cases) {
    const Linkmeaning m = linkmeaning(c.token, ann);
    EXPECT_EQ(m.kind, c.kind) << c.token;
    EXPECT_EQ(m.linktext, c.linktext) << c.token;
  }
  // A pack number or a sound file without a nick is no link.
  EXPECT_TRUE(linkmeaning("#5", [] { return QString(); }).kind.isEmpty());
  EXPECT_TRUE(linkmeaning("x.wav", {}).kind.isEmpty());
}

TEST(ChatLinks, OnlyASingleChannelAndAPlainNickAreTargets) {
  for (const char* c : {"#a", "#velmar", "#a.b-c"}) EXPECT_TRUE(isjoinablechannel(c)) << c;
  for (const char* c : {"#a,0", "#", "a", "# a", "#a\x07", "#a,#b"}) EXPECT_FALSE(isjoinablechannel(c)) << c;
  for (const char* n : {"Ann", "[x]", "a_b"}) EXPECT_TRUE(istargetnick(n)) << n;
  for (const char* n : {"", " ", "a,b", "#chan", "&chan", "a b", ":x", "a\x01"}) EXPECT_FALSE(istargetnick(n)) << n;
}

TEST(ChatLinks, ATokenSpansRunsOfDifferentColoursAndTheHighlightCoversThem) {
  LinkWindow w({"<Ann> see www.exa\x03" "4mple.org now"});
  const Tchattext& v = *w.view;
  w.view->chatmousemove(Qt::NoButton, w.at(0, 12).x(), w.at(0, 12).y());
  ASSERT_TRUE(v.link().islink);
  EXPECT_EQ(v.link().linkkind, "web");
  EXPECT_EQ(v.link().linktext, "www.example.org");
  EXPECT_EQ(v.words().text(v.link().linkfirst), "www.exa");
  EXPECT_EQ(v.words().text(v.link().linklast), "mple.org ");
  EXPECT_EQ(QList<int>({v.link().highlightfirst, v.link().highlightlast}),
            QList<int>({v.link().linkfirst, v.link().linklast}));
  // Three pixels at the left of a run do not count.
  w.view->chatmousemove(Qt::NoButton, 6 * 8 + 2, 6);
  EXPECT_FALSE(v.link().islink);
  // Leaving the view forgets the link.
  w.view->chatmousemove(Qt::NoButton, w.at(0, 12).x(), w.at(0, 12).y());
  w.view->cmmouseleave();
  EXPECT_FALSE(v.link().islink);
  EXPECT_TRUE(v.link().linktext.isEmpty());
}

TEST(ChatLinks, PressesActByKind) {
  LinkWindow w({"<Ann> #b or #a,0 at www.example.org", "<Ann> <Ben> and <Me>", "<Ann> get #5 or song.wav"});
  w.press(w.at(0, 7));
  EXPECT_EQ(w.joins, QStringList({"#b"}));
  // Never "JOIN #a,0": that would leave every channel.
  w.press(w.at(0, 13));
  EXPECT_EQ(w.joins, QStringList({"#b"}));
  w.press(w.at(0, 25));
  EXPECT_EQ(w.urls, QStringList({"www.example.org"}));

  w.press(w.at(1, 7));
  EXPECT_EQ(w.privates, QStringList({"Ben"}));
  w.t.dialogs().queueConfirm(true);
  w.press(w.at(1, 7), Qt::RightButton);
  EXPECT_EQ(w.dccs, QStringList({"Ben"}));
  EXPECT_EQ(w.t.dialogs().calls().last().text, "Are you sure you want to Start a DCC Chat with Ben?");
  // The own nick starts a selection instead.
  const QPoint me = w.at(1, 17);
  w.view->chatmousemove(Qt::NoButton, me.x(), me.y());
  w.view->chatmousedown(Qt::LeftButton, Qt::LeftButton, me.x(), me.y());
  EXPECT_TRUE(w.view->selection().selecting);
  w.view->chatmouseup(Qt::LeftButton, me.x(), me.y());
  EXPECT_EQ(w.privates, QStringList({"Ben"}));

  // A pack number is asked for once; a second press before the pointer moves finds no nick.
  const QPoint pack = w.at(2, 11);
  w.view->chatmousemove(Qt::NoButton, pack.x(), pack.y());
  w.view->chatmousedown(Qt::LeftButton, Qt::LeftButton, pack.x(), pack.y());
  w.view->chatmousedown(Qt::LeftButton, Qt::LeftButton, pack.x(), pack.y());
  EXPECT_EQ(w.sent, QStringList({"PRIVMSG Ann :XDCC SEND #5"}));
  EXPECT_EQ(w.t->status().newest(), "Requested #5 from Ann.");

  // A sound file goes to the channel, or to the nick when requests are private.
  w.press(w.at(2, 19));
  w.t->settings().sound.CheckBox14 = true;
  w.press(w.at(2, 19));
  EXPECT_EQ(w.sent.mid(1), QStringList({"PRIVMSG #a :!Ann song.wav", "PRIVMSG Ann :!Ann song.wav"}));
  EXPECT_EQ(w.view->lineText(w.view->lineCount() - 1), "- Requesting song.wav from Ann.");
}

TEST(ChatLinks, TheCornerClearsAndThePreviewOnlyHighlights) {
  LinkWindow w({"<Ann> #b"});
  // A right press within 28 pixels of the right edge and 16 of the bottom clears the view.
  w.view->chatmousedown(Qt::RightButton, Qt::RightButton, 600 - 20, 400 - 10);
  EXPECT_EQ(w.view->lineCount(), 0);

  LinkWindow p({"<Ann> #b"});
  p.view->setlinksactive(false);
  p.press(p.at(0, 6));
  EXPECT_TRUE(p.view->link().islink);
  EXPECT_TRUE(p.joins.isEmpty());
  EXPECT_FALSE(p.view->selection().selecting);
}

TEST(ChatLinks, ADragCopiesItsLinesJoinedByLfAndAClickCopiesNothing) {
  // The second line wraps: its rows are joined without a break.
  LinkWindow w({"<Ann> first line here", "<Ann> " + QString("abcdefgh ").repeated(8) + "end",
                "<Ann> third line"});
  QStringList copied;
  QObject::connect(w.view, &Tchattext::selectioncopied, [&](const QString& s) { copied << s; });
  const auto drag = [&](QPoint from, QPoint to) {
    w.view->chatmousemove(Qt::NoButton, from.x(), from.y());
    w.view->chatmousedown(Qt::LeftButton, Qt::LeftButton, from.x(), from.y());
    w.view->chatmousemove(Qt::LeftButton, to.x(), to.y());
    w.view->chatmouseup(Qt::LeftButton, to.x(), to.y());
  };
  // From "line" on the first line to "thi" on the fourth row (the third line).
  drag(w.at(0, 12), w.at(3, 8));
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0], "line here\n<Ann> " + QString("abcdefgh ").repeated(8) + "end\n<Ann> thi");
  EXPECT_FALSE(w.view->selection().selecting);

  // A click without moving keeps the clipboard.
  drag(w.at(0, 2), w.at(0, 2));
  EXPECT_EQ(copied.size(), 1);
  // Dragged back above its start, the selection ends in its start run.
  const QPoint start = w.at(3, 8), back = w.at(0, 2);
  w.view->chatmousedown(Qt::LeftButton, Qt::LeftButton, start.x(), start.y());
  const int startrun = w.view->selection().selstartrun;
  w.view->chatmousemove(Qt::LeftButton, back.x(), back.y());
  EXPECT_EQ(w.view->selection().selendrun, startrun);
}
