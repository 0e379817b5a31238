#include "chat/picker.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/statuslist.h"
#include "chat/poster.h"
#include "chat/windowlist.h"
#include "irc/ircfixture.h"
#include "platform/inifile.h"
#include "support/testclient.h"

namespace {

// Records what the picker does to the panels.
struct FakeHost : PanelHost {
  std::set<QObject*> visible;
  std::map<QObject*, QRect> bounds;  // panels that lost their alignment
  QObject* framed = nullptr;
  Tpickeritem* focused = nullptr;
  QSize area{600, 400};

  void showaligned(QObject* p) override {
    bounds.erase(p);
    visible.insert(p);
  }
  void hide(QObject* p) override {
    bounds.erase(p);
    visible.erase(p);
  }
  void setbounds(QObject* p, const QRect& r) override { bounds[p] = r; }
  void makevisible(QObject* p) override { visible.insert(p); }
  bool isvisible(QObject* p) const override { return visible.count(p) > 0; }
  QSize tilearea() const override { return area; }
  void showtileframe(QObject* p) override { framed = p; }
  void hidetileframe() override { framed = nullptr; }
  void focusinput(Tpickeritem& item) override { focused = &item; }
  QColor framecolor;
  void settileframecolor(const QColor& c) override { framecolor = c; }
};

struct PickerFixture {
  FakeHost host;  // outlives the client, whose shutdown still draws the picker
  TestClient t;
  std::vector<QObject*> pages;
  int paints = 0;
  int settingshooks = 0;

  // before: runs on the program folder before start-up.
  explicit PickerFixture(int height = 300, const std::function<void(TestClient&)>& before = {}) {
    if (before) before(t);
    for (int i = 0; i < 6; ++i) pages.push_back(new QObject(&t.client()));
    t->categorypages = {pages[0], pages[1], pages[2], pages[3], pages[4], pages[5]};
    picker().sethost(&host);
    picker().setsize(120, height);
    QObject::connect(&picker(), &Picker::copytoscreen, [this] { ++paints; });
    QObject::connect(&picker(), &Picker::activesettingspageshown, [this] { ++settingshooks; });
    t->startup();
  }
  Picker& picker() { return t->picker(); }
  WindowList& list() { return t->windows(); }
  Tpickeritem* row(int i) { return list().at(i); }
  // A window record whose panel and input line are plain objects.
  Tpickeritem* addwindow(int kind, const QString& name) {
    auto item = std::make_unique<Tpickeritem>();
    item->kind = kind;
    item->rowcode = kind == windowkinds::channel       ? rowcodes::channelwindow
                    : kind == windowkinds::privatechat ? rowcodes::privatewindow
                                                       : rowcodes::dccwindow;
    item->caption = name;
    if (kind == windowkinds::channel)
      item->channel = name;
    else
      item->nick = name;
    item->panel = new QObject;
    item->textentry = new QObject(item->panel);
    item->unseen = true;
    Tpickeritem* raw = item.get();
    list().insertwindow(std::move(item));
    return raw;
  }
  int y(Tpickeritem* item) { return (list().indexOf(item) - list().pickertop) * 22 + 5; }
  void hover(Tpickeritem* item) { picker().wmmousemove(60, y(item)); }
  void left(Tpickeritem* item, Qt::KeyboardModifiers m = Qt::NoModifier) {
    picker().pickermousedown(Qt::LeftButton, m, 20, y(item));
  }
  void right(Tpickeritem* item) {
    hover(item);
    picker().pickermousedown(Qt::RightButton, Qt::NoModifier, 20, y(item));
  }
  std::vector<int> states() {
    std::vector<int> s;
    for (int i = 0; i < list().size(); ++i) s.push_back(row(i)->state);
    return s;
  }
};

}  // namespace

TEST(TileLayout, EveryCountFillsTheAreaAsTheTableSays) {
  const int W = 600, H = 401, w = 300;
  EXPECT_TRUE(tilelayout(0, W, H).empty());
  EXPECT_TRUE(tilelayout(1, W, H).empty());
  EXPECT_EQ(tilelayout(2, W, H), (std::vector<QRect>{{0, 0, W, 200}, {0, 201, W, 200}}));
  EXPECT_EQ(tilelayout(3, W, H), (std::vector<QRect>{{0, 0, W, 133}, {0, 133, W, 133}, {0, 266, W, 133}}));
  EXPECT_EQ(tilelayout(4, W, H),
            (std::vector<QRect>{{0, 0, w, 200}, {0, 200, w, 200}, {w, 0, w, 200}, {w, 200, w, 200}}));
  EXPECT_EQ(tilelayout(5, W, H),
            (std::vector<QRect>{
                {0, 0, w, 200}, {0, 200, w, 200}, {w, 0, w, 133}, {w, 133, w, 133}, {w, 266, w, 133}}));
  const auto seven = tilelayout(7, W, H);
  ASSERT_EQ(seven.size(), 7u);
  EXPECT_EQ(seven[2], QRect(0, 266, w, 133));
  EXPECT_EQ(seven[6], QRect(w, 300, w, 100));  // the bottom quarter of the right column
  const auto eight = tilelayout(8, W, H);
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(eight[3], QRect(0, 300, w, 100));
  EXPECT_EQ(eight[7], QRect(w, 300, w, 100));
  EXPECT_EQ(tilelayout(6, W, H)[5], QRect(w, 266, w, 133));
}

TEST(Picker, RowAtAVerticalPosition) {
  PickerFixture f(300);  // 13 whole rows: slots 0..12
  for (int i = 0; i < 10; ++i) f.addwindow(windowkinds::channel, QString("#c%1").arg(i));
  EXPECT_EQ(f.picker().pickerrowat(0), 0);
  EXPECT_EQ(f.picker().pickerrowat(21), 0);
  EXPECT_EQ(f.picker().pickerrowat(22), 1);
  EXPECT_EQ(f.picker().pickerrowat(12 * 22 + 5), 12);
  EXPECT_EQ(f.picker().pickerrowat(13 * 22 + 1), -1);  // a partly visible row
  f.list().pickertop = 5;
  EXPECT_EQ(f.picker().pickerrowat(10 * 22), 10);
  EXPECT_EQ(f.picker().pickerrowat(11 * 22), -1);  // beyond the last of the 16 rows
}

TEST(Picker, HoverFollowsThePointerOutsideTheMargins) {
  PickerFixture f;
  Tpickeritem* chan = f.addwindow(windowkinds::channel, "#a");
  Picker& p = f.picker();
  p.wmmousemove(60, f.y(chan));
  EXPECT_EQ(chan->state, 1);
  const int paints = f.paints;
  p.wmmousemove(70, f.y(chan) + 3);  // within the hover row: no repaint
  EXPECT_EQ(f.paints, paints);
  p.wmmousemove(14, f.y(chan));  // the icon margin of a window row
  EXPECT_EQ(chan->state, 0);
  p.wmmousemove(0, f.y(f.row(1)));  // "Server Msgs." keeps the hover down to x = 0
  EXPECT_EQ(f.row(1)->state, 1);
  p.wmmousemove(1, f.y(f.row(2)));  // other category rows have a 2-pixel margin
  EXPECT_EQ(f.row(1)->state, 0);
  EXPECT_EQ(f.row(2)->state, 0);
  p.wmmousemove(60, f.y(f.row(2)));
  p.wmmousemove(120 - 7, f.y(chan));  // the right-hand strip changes nothing
  EXPECT_EQ(f.row(2)->state, 1);
  EXPECT_EQ(chan->state, 0);
  p.wmmousemove(60, f.y(f.row(0)));  // the shown row takes no hover look
  EXPECT_EQ(f.row(0)->state, 2);
  EXPECT_EQ(f.row(2)->state, 0);
  p.wmmousemove(60, f.y(chan));
  p.wmmousemove(60, 250);  // below the last row
  EXPECT_EQ(chan->state, 0);
  p.wmmousemove(60, f.y(chan));
  p.cmmouseleave();
  EXPECT_EQ(chan->state, 0);
}

TEST(Picker, ScrollingStopsAtTheLastFullRowAndResetsOnClose) {
  PickerFixture f(300);
  std::vector<Tpickeritem*> w;
  for (int i = 0; i < 24; ++i) w.push_back(f.addwindow(windowkinds::channel, QString("#c%1").arg(i)));
  ASSERT_EQ(f.list().size(), 30);
  f.picker().Paint();
  EXPECT_TRUE(f.picker().scrollervisible());
  f.picker().pickerscrollup();
  EXPECT_EQ(f.list().pickertop, 0);
  for (int i = 0; i < 40; ++i) f.picker().pickerscrolldown();
  EXPECT_EQ(f.list().pickertop, 30 - 13);
  EXPECT_TRUE(f.picker().scrollervisible());
  f.list().closechannelwindow("#c3");
  EXPECT_EQ(f.list().pickertop, 0);

  PickerFixture few(300);
  few.picker().Paint();
  EXPECT_FALSE(few.picker().scrollervisible());
}

TEST(Picker, LeftClickShowsARowAloneAndFocusesAWindow) {
  PickerFixture f;
  Tpickeritem* a = f.addwindow(windowkinds::channel, "#a");
  EXPECT_TRUE(f.host.isvisible(f.pages[0]));  // start-up shows the Settings page
  EXPECT_EQ(f.settingshooks, 1);

  f.left(a);
  EXPECT_EQ(a->state, 2);
  EXPECT_EQ(f.row(0)->state, 0);
  EXPECT_FALSE(a->unseen);
  EXPECT_TRUE(a->shown);
  EXPECT_EQ(f.host.focused, a);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{a->panel});

  f.host.focused = nullptr;
  const int paints = f.paints;
  f.left(a);  // the shown row again, no tiles: nothing happens
  EXPECT_EQ(f.paints, paints);
  EXPECT_EQ(f.host.focused, nullptr);

  f.left(f.row(1));  // "Server Msgs." shows its page and clears its mark
  f.row(1)->unseen = true;
  f.left(f.row(0));
  EXPECT_FALSE(f.row(1)->shown);
  f.left(f.row(1));
  EXPECT_EQ(f.host.visible, std::set<QObject*>{f.pages[1]});
  EXPECT_FALSE(f.row(1)->unseen);
  EXPECT_TRUE(f.row(1)->shown);
  EXPECT_FALSE(a->shown);
  EXPECT_EQ(a->state, 0);

  const int hooks = f.settingshooks;
  f.left(f.row(0));  // "Settings" runs the active page's hook
  EXPECT_EQ(f.settingshooks, hooks + 1);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{f.pages[0]});
}

TEST(Picker, RightClicksBuildTheTileSet) {
  PickerFixture f;
  std::vector<Tpickeritem*> w;
  for (int i = 0; i < 9; ++i) w.push_back(f.addwindow(windowkinds::channel, QString("#c%1").arg(i)));
  f.left(w[0]);
  f.picker().pickermousedown(Qt::RightButton, Qt::NoModifier, 20, f.y(w[1]));  // a normal row
  EXPECT_EQ(w[1]->state, 0);
  f.right(w[0]);  // the shown row
  EXPECT_EQ(w[0]->state, 2);

  f.right(w[1]);
  EXPECT_EQ(w[0]->state, 10);
  EXPECT_EQ(w[1]->state, 11);
  EXPECT_EQ(f.host.bounds[w[0]->panel], QRect(0, 0, 600, 200));
  EXPECT_EQ(f.host.bounds[w[1]->panel], QRect(0, 200, 600, 200));
  EXPECT_TRUE(f.host.isvisible(w[1]->panel));
  EXPECT_FALSE(w[1]->unseen);
  f.right(w[2]);
  EXPECT_EQ(f.host.bounds[w[2]->panel], QRect(0, 266, 600, 133));
  f.right(w[3]);
  EXPECT_EQ(f.host.bounds[w[3]->panel], QRect(300, 200, 300, 200));
  for (int i = 4; i < 8; ++i) f.right(w[size_t(i)]);
  EXPECT_EQ(f.picker().highestpickerstate(), 17);
  EXPECT_EQ(f.host.bounds[w[7]->panel], QRect(300, 300, 300, 100));

  // A ninth window gets no slot and keeps its mark: it is still not on screen.
  f.right(w[8]);
  EXPECT_EQ(w[8]->state, 1);
  EXPECT_TRUE(w[8]->unseen);
  EXPECT_FALSE(w[8]->shown);
  EXPECT_FALSE(f.host.isvisible(w[8]->panel));
}

TEST(Picker, UntilingRenumbersAndDissolvesTheLastPair) {
  PickerFixture f;
  std::vector<Tpickeritem*> w;
  for (int i = 0; i < 5; ++i) w.push_back(f.addwindow(windowkinds::channel, QString("#c%1").arg(i)));
  f.left(w[0]);
  for (int i = 1; i < 5; ++i) f.right(w[size_t(i)]);
  f.right(w[4]);  // the fifth of five
  EXPECT_EQ(w[4]->state, 1);
  EXPECT_FALSE(w[4]->shown);
  EXPECT_FALSE(f.host.isvisible(w[4]->panel));
  EXPECT_EQ(f.host.bounds[w[3]->panel], QRect(300, 200, 300, 200));  // two columns of halves
  f.right(w[1]);                                                     // slots close the gap
  EXPECT_EQ(w[2]->state, 11);
  EXPECT_EQ(w[3]->state, 12);
  f.right(w[3]);
  f.right(w[2]);  // one of two: the other is shown alone
  EXPECT_EQ(w[0]->state, 2);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{w[0]->panel});
  EXPECT_EQ(f.host.bounds.count(w[0]->panel), 0u);  // client-aligned again
}

TEST(Picker, AShownWindowSuspendsTheTileSetUntilATileIsClicked) {
  PickerFixture f;
  std::vector<Tpickeritem*> w;
  for (int i = 0; i < 4; ++i) w.push_back(f.addwindow(windowkinds::channel, QString("#c%1").arg(i)));
  f.left(w[0]);
  f.right(w[1]);
  f.right(w[2]);
  f.left(w[3]);  // shown alone; the tiles keep their slots
  EXPECT_EQ(f.states(), (std::vector<int>{0, 0, 0, 10, 11, 12, 2, 0, 0, 0}));
  EXPECT_EQ(f.host.visible, std::set<QObject*>{w[3]->panel});
  EXPECT_FALSE(w[0]->shown);
  w[0]->unseen = true;

  f.left(w[1]);  // any tile brings the whole layout back
  EXPECT_EQ(f.host.visible, (std::set<QObject*>{w[0]->panel, w[1]->panel, w[2]->panel}));
  EXPECT_TRUE(w[0]->shown);
  EXPECT_FALSE(w[3]->shown);
  EXPECT_EQ(w[3]->state, 2);

  f.left(w[3]);  // the shown row shows alone again
  EXPECT_EQ(f.host.visible, std::set<QObject*>{w[3]->panel});
  EXPECT_TRUE(w[3]->shown);
  EXPECT_FALSE(w[1]->shown);

  // Untiling while a window is shown alone puts the remaining tiles on screen.
  f.right(w[2]);
  EXPECT_EQ(f.host.visible, (std::set<QObject*>{w[0]->panel, w[1]->panel}));
  EXPECT_EQ(w[3]->state, 2);
  EXPECT_FALSE(w[3]->shown);

  // Untiling one of the last two brings the shown window back alone: it counts as shown again,
  // so new text does not mark a row that is on screen.
  f.right(w[1]);
  EXPECT_EQ(f.states(), (std::vector<int>{0, 0, 0, 0, 1, 0, 2, 0, 0, 0}));
  EXPECT_EQ(f.host.visible, std::set<QObject*>{w[3]->panel});
  EXPECT_EQ(f.host.bounds.count(w[3]->panel), 0u);
  EXPECT_TRUE(w[3]->shown);
  EXPECT_FALSE(w[0]->shown);
  EXPECT_FALSE(w[1]->shown);
}

TEST(Picker, TheFrameFollowsThePointerOverTiledWindows) {
  PickerFixture f;
  std::vector<Tpickeritem*> w;
  for (int i = 0; i < 3; ++i) w.push_back(f.addwindow(windowkinds::channel, QString("#c%1").arg(i)));
  f.left(w[0]);
  f.right(w[1]);
  f.right(w[2]);
  f.hover(w[1]);
  EXPECT_EQ(f.host.framed, w[1]->panel);
  EXPECT_EQ(f.picker().tileframetag(), f.list().indexOf(w[1]));
  f.hover(w[2]);
  EXPECT_EQ(f.host.framed, w[2]->panel);
  f.picker().Paint();  // new text repaints: the frame goes until the pointer moves on
  EXPECT_EQ(f.host.framed, nullptr);
  EXPECT_EQ(f.picker().tileframetag(), -1);
  f.hover(w[1]);
  f.picker().cmmouseleave();
  EXPECT_EQ(f.host.framed, nullptr);
}

TEST(Picker, ClosingAndTheDisconnectSelectANeighbour) {
  PickerFixture f;
  Tpickeritem* a = f.addwindow(windowkinds::channel, "#a");
  Tpickeritem* b = f.addwindow(windowkinds::channel, "#b");
  f.addwindow(windowkinds::privatechat, "bob");
  f.left(a);
  f.right(b);
  f.list().closechannelwindow("#b");  // a tile: taken out of the set first
  EXPECT_EQ(a->state, 2);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{a->panel});
  f.list().closechannelwindow("#a");  // the row above, "Public Chat", is selected
  EXPECT_EQ(f.row(2)->state, 2);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{f.pages[2]});

  f.t->serverlink().serverdisconnected();
  EXPECT_EQ(f.list().size(), 6);
  EXPECT_EQ(f.row(0)->state, 2);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{f.pages[0]});
}

// The closer's simulated clicks name rows by their list index, also rows scrolled out of view.
TEST(Picker, ClosingAWindowOutOfViewStillSelectsAndUntiles) {
  for (const bool tiled : {false, true}) {
    PickerFixture f(300);  // 13 whole rows of 30
    std::vector<Tpickeritem*> w;
    for (int i = 0; i < 24; ++i) w.push_back(f.addwindow(windowkinds::channel, QString("#c%1").arg(i)));
    f.list().pickertop = 17;
    f.left(w[tiled ? 19 : 21]);
    if (tiled) f.right(w[20]);
    f.picker().resetpickerscroll();  // as a resize of the main window does
    f.list().closechannelwindow(tiled ? "#c20" : "#c21");
    // Tiled: the other of the pair is shown alone; shown: the row above takes its place.
    Tpickeritem* shown = w[tiled ? 19 : 20];
    EXPECT_EQ(shown->state, 2);
    EXPECT_EQ(f.host.visible, std::set<QObject*>{shown->panel});
    EXPECT_EQ(f.picker().highestpickerstate(), 2);
  }
}

TEST(Picker, CtrlClickClosesWindowsAndCategoriesShowAsPlainClicks) {
  PickerFixture f;
  Tpickeritem* chat = f.addwindow(windowkinds::privatechat, "bob");
  f.left(f.row(2), Qt::ControlModifier);  // "Public Chat"
  EXPECT_EQ(f.row(2)->state, 2);
  EXPECT_EQ(f.host.visible, std::set<QObject*>{f.pages[2]});
  f.left(chat, Qt::ControlModifier | Qt::ShiftModifier);  // not exactly Ctrl: a plain show
  EXPECT_EQ(chat->state, 2);
  f.left(chat, Qt::ControlModifier);
  EXPECT_EQ(f.list().findprivateitem("bob"), nullptr);
  EXPECT_EQ(f.row(3)->state, 2);  // "Private Chat", the row above
}

TEST(Picker, CtrlClickOnAChannelLeavesItWithTheLeaveText) {
  for (const bool leavetext : {true, false}) {
    IrcFixture f;
    Picker& p = f.t->picker();
    p.setsize(120, 300);
    ASSERT_TRUE(f.login());
    auto item = std::make_unique<Tpickeritem>();
    item->kind = windowkinds::channel;
    item->rowcode = rowcodes::channelwindow;
    item->caption = item->channel = "#Test";
    f.t->windows().insertwindow(std::move(item));
    f.t->settings().you.CheckBox2 = leavetext;
    f.t->settings().you.Edit7 = "bye all";
    f.server.clearLines();
    p.pickermousedown(Qt::LeftButton, Qt::ControlModifier, 20, 3 * 22 + 5);
    ASSERT_TRUE(f.server.waitForLine("PART :#Test"));
    const QList<QByteArray> expected = leavetext ? QList<QByteArray>{"PRIVMSG #Test :bye all", "PART :#Test"}
                                                 : QList<QByteArray>{"PART :#Test"};
    EXPECT_EQ(f.server.lines(), expected);
    EXPECT_EQ(f.t->status().lines().last(), "Left #Test.");
    EXPECT_EQ(f.t->windows().findchannelitem("#test"), nullptr);
  }
}

TEST(PickerDraw, RowsShowTheirLooks) {
  PickerFixture f(200);
  Tpickeritem* a = f.addwindow(windowkinds::channel, "#a");
  Picker& p = f.picker();
  f.hover(a);
  p.Paint();
  const QImage& img = p.pickerbuffer();
  ASSERT_EQ(img.size(), QSize(120, 200));
  const int shown = 0 * 22, hot = 3 * 22, normal = 1 * 22;
  EXPECT_EQ(img.pixel(60, shown + 20), p.pickerselcolor.rgb());  // the shown row's box
  EXPECT_EQ(img.pixel(13, hot + 10), p.btnhighlight.rgb());      // the hover bevel's left edge
  EXPECT_EQ(img.pixel(60, normal + 20), p.buttonface.rgb());     // a normal row: no box
  // The icon stands at (5, y + 3) in category rows and (13, y + 3) in window rows.
  EXPECT_NE(img.pixel(12, normal + 10), p.buttonface.rgb());
  // Tiled rows are filled with the tile colour.
  Tpickeritem* b = f.addwindow(windowkinds::channel, "#b");
  f.left(a);
  f.right(b);
  p.Paint();
  EXPECT_EQ(p.pickerbuffer().pixel(60, 3 * 22 + 20), p.pickertilecolor.rgb());
}

namespace {

const QRgb key = qRgb(1, 2, 3), dot = qRgb(200, 10, 10), paper = qRgb(10, 200, 10);

// A poster of w x h: picture in `paper` with `dot` at (0, 0) and the key colour at (1, 0); its
// last row carries the scheme (stretch unless tiled).
QImage poster(int w, int h, bool tiled) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(paper);
  img.setPixel(0, 0, dot);
  if (w > 1) img.setPixel(1, 0, key);
  const QRgb scheme[] = {key,
                         qRgb(11, 11, 11),
                         qRgb(22, 22, 22),
                         qRgb(33, 33, 33),
                         qRgb(44, 44, 44),
                         tiled ? qRgb(255, 255, 255) : qRgb(254, 255, 255),
                         qRgb(66, 66, 66)};
  for (int x = 0; x < std::min(w, 7); ++x) img.setPixel(x, h - 1, scheme[x]);
  return img;
}

void saveposter(TestClient& t, const QString& name, const QImage& img, const char* format = "BMP") {
  ASSERT_TRUE(img.save(t.folder() + "posters/" + name, format));
}

std::function<void(TestClient&)> withposters(const QByteArray& ini = {}) {
  return [ini](TestClient& t) {
    saveposter(t, "a.bmp", poster(8, 4, true));
    saveposter(t, "b.bmp", poster(8, 4, false));
    if (!ini.isEmpty()) t.writeFile("velmar.ini", ini);
  };
}

}  // namespace

TEST(Posters, TheLastRowColoursThePickerAndPixelFiveChoosesTiling) {
  PickerFixture f(200, withposters("[MISC]\r\nlastposter=b.bmp\r\n"));
  Picker& p = f.picker();
  Posters& posters = f.t->posters();
  EXPECT_TRUE(p.posterok);
  EXPECT_TRUE(p.posterstretch);
  EXPECT_EQ(posters.lastposter, "b.bmp");
  EXPECT_EQ(posters.FileListBox1, QStringList({"a.bmp", "b.bmp"}));
  EXPECT_EQ(posters.FileListBox1index, 1);
  EXPECT_EQ(p.pickertilecolor, QColor(11, 11, 11));
  EXPECT_EQ(p.pickerselcolor, QColor(22, 22, 22));
  EXPECT_EQ(p.pickerseltextcolor, QColor(33, 33, 33));
  EXPECT_EQ(p.pickertiletextcolor, QColor(44, 44, 44));
  EXPECT_EQ(p.pickertextcolor, QColor(66, 66, 66));
  // Stretched: the 8 x 3 picture covers 120 x 200, so its first pixel takes 15 x 66 pixels.
  p.Paint();
  EXPECT_EQ(p.pickerbuffer().pixel(0, 65), dot);
  EXPECT_EQ(p.pickerbuffer().pixel(0, 67), paper);
  EXPECT_EQ(p.pickerbuffer().pixel(14, 199), paper);
  // Tiled from the top-left corner; the scheme row (y = 3) never shows, so row 3 is row 0 again.
  posters.FileListBox1index = 0;
  posters.FileListBox1Click();
  EXPECT_FALSE(p.posterstretch);
  const QImage& img = p.pickerbuffer();
  for (int y : {0, 3, 6, 198}) EXPECT_EQ(img.pixel(0, y), y % 3 ? paper : dot) << y;
  // Below the six rows nothing covers the background.
  EXPECT_EQ(img.pixel(8, 138), dot);
  // The key colour shows the button face, also in the picture.
  EXPECT_EQ(img.pixel(1, 0), p.buttonface.rgb());
  EXPECT_EQ(img.pixel(9, 138), p.buttonface.rgb());
  EXPECT_EQ(f.t->status().lines().filter("Can't find").size(), 0);
}

TEST(Posters, AFailedPosterGivesThePlainLookAndKeepsTheLastPoster) {
  PickerFixture f(200, [](TestClient& t) {
    saveposter(t, "good.png", poster(8, 4, true), "PNG");
    saveposter(t, "narrow.bmp", poster(6, 4, true));
    saveposter(t, "flat.bmp", poster(8, 1, true));
    t.writeFile("posters/junk.bmp", "not a bitmap");
    t.writeFile("outside.bmp", "");
    saveposter(t, "../outside.bmp", poster(8, 4, true));
  });
  Picker& p = f.picker();
  Posters& posters = f.t->posters();
  const QColor plaintext = p.pickertextcolor, plainsel = p.pickerselcolor;
  // Without a settings file the start asks for the no-poster name, quietly.
  EXPECT_EQ(f.t->status().lines().filter("Can't find").size(), 0);
  for (const char* name :
       {"missing.bmp", "narrow.bmp", "flat.bmp", "junk.bmp", "../outside.bmp", "..\\outside.bmp"}) {
    posters.loadposter("good.png");
    ASSERT_TRUE(p.posterok);
    posters.loadposter(name);
    EXPECT_FALSE(p.posterok) << name;
    EXPECT_EQ(f.t->status().lines().last(), QString("Can't find tile proper tile ") + name);
    EXPECT_EQ(p.pickertextcolor, plaintext) << name;
    EXPECT_EQ(p.pickerselcolor, plainsel) << name;
    EXPECT_EQ(posters.lastposter, "good.png") << name;
    p.Paint();
    EXPECT_EQ(p.pickerbuffer().pixel(0, 0), p.buttonface.rgb()) << name;
  }
  const auto lines = f.t->status().lines().size();
  posters.loadposter(Posters::noposter);
  EXPECT_FALSE(p.posterok);
  EXPECT_EQ(f.t->status().lines().size(), lines);
}

TEST(Posters, DontUseAPosterSwitchesThePlainLookAndBack) {
  PickerFixture f(200, withposters("[MISC]\r\nlastposter=b.bmp\r\nuseposter=1\r\n"));
  Picker& p = f.picker();
  Posters& posters = f.t->posters();
  // Nothing loads, quietly; the list shows the poster stored at the last exit.
  EXPECT_TRUE(posters.CheckBox13);
  EXPECT_FALSE(p.posterok);
  EXPECT_EQ(posters.FileListBox1index, 1);
  EXPECT_EQ(f.t->status().lines().filter("Can't find").size(), 0);
  // The list does nothing while the box is on.
  posters.FileListBox1Click();
  EXPECT_FALSE(p.posterok);
  // Unticked after the restart: back to the last poster used, not the first in the list.
  posters.CheckBox13 = false;
  posters.CheckBox13Click();
  EXPECT_TRUE(p.posterok);
  EXPECT_EQ(posters.lastposter, "b.bmp");
  posters.FileListBox1index = 0;
  posters.FileListBox1Click();
  EXPECT_EQ(posters.lastposter, "a.bmp");
  posters.FileListBox1index = 1;
  posters.FileListBox1Click();
  EXPECT_EQ(posters.lastposter, "b.bmp");
  const int paints = f.paints;
  posters.CheckBox13 = true;
  posters.CheckBox13Click();
  EXPECT_FALSE(p.posterok);
  EXPECT_EQ(f.paints, paints + 1);
  EXPECT_EQ(posters.lastposter, "b.bmp");
  posters.CheckBox13 = false;
  posters.CheckBox13Click();
  EXPECT_TRUE(p.posterok);
  EXPECT_EQ(posters.FileListBox1index, 1);
  EXPECT_TRUE(p.posterstretch);
  posters.CheckBox13 = true;
  posters.CheckBox13Click();
  f.t->shutdown();
  const IniFile ini(f.t.folder() + "velmar.ini");
  EXPECT_EQ(ini.readString("MISC", "useposter"), "1");
  EXPECT_EQ(ini.readString("MISC", "lastposter"), "b.bmp");
}

TEST(Posters, ARunWithoutAPosterKeepsTheStoredOne) {
  PickerFixture f(200, withposters("[MISC]\r\nlastposter=b.bmp\r\nuseposter=1\r\n"));
  f.t->shutdown();
  EXPECT_EQ(IniFile(f.t.folder() + "velmar.ini").readString("MISC", "lastposter"), "b.bmp");
}

TEST(Posters, TheTileFrameColourComesFromTheSettingAndThePalette) {
  PickerFixture f(200, [](TestClient& t) { t.writeFile("velmar.ini", "[MISC]\r\ntileframecolor=255\r\n"); });
  Posters& posters = f.t->posters();
  EXPECT_EQ(f.host.framecolor, QColor(255, 0, 0));
  EXPECT_EQ(posters.Shape2, 255u);
  const QImage& palette = posters.Image2;
  const auto at = [&palette](int x, int y) {
    const QColor c = palette.pixelColor(x, y);
    return colorvalues::rgb(c.red(), c.green(), c.blue());
  };
  posters.Image2MouseDown(40, 30);
  EXPECT_EQ(posters.Shape2, at(40, 30));
  EXPECT_EQ(f.host.framecolor, toQColor(at(40, 30)));
  // Dragging with the right button, or with a key held, changes nothing; the left button does.
  posters.Image2MouseMove(Qt::RightButton, Qt::NoModifier, 5, 5);
  posters.Image2MouseMove(Qt::LeftButton, Qt::ShiftModifier, 5, 5);
  EXPECT_EQ(posters.Shape2, at(40, 30));
  posters.Image2MouseMove(Qt::LeftButton, Qt::NoModifier, 5, 60);
  EXPECT_EQ(posters.tileframecolor(), at(5, 60));
  posters.Image2MouseUp();
  posters.Image2MouseMove(Qt::LeftButton, Qt::NoModifier, 70, 10);
  posters.Image2MouseDown(-1, 500);  // outside the picture
  EXPECT_EQ(posters.tileframecolor(), at(5, 60));
  f.t->shutdown();
  EXPECT_EQ(IniFile(f.t.folder() + "velmar.ini").readInteger("MISC", "tileframecolor", -1), int(at(5, 60)));
}
