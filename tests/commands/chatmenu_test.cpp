#include "commands/chatmenu.h"

#include <QDir>
#include <QFile>

#include "base/settings.h"
#include "chat/themeeditor.h"
#include "chat/themeuses.h"
#include "commands/boxform.h"
#include "commandsfixture.h"
#include "dcc/dccdialogs.h"
#include "irc/dialogfields.h"
#include "irc/serverlink.h"

namespace {

using Bytes = QList<QByteArray>;
using namespace chatitems;
const QByteArray c1("\x01");

}  // namespace

struct ChatMenuFixture : CommandsFixture {
  ChatMenu& menu() { return f.t->chatmenu(); }
  ScriptedPopups& popups() { return f.t.popups(); }

  void select(const QStringList& entries) { chan->nicklist->setProperty("selectedentries", entries); }
  // The menu opened on the window, choosing the item at the path; the lines sent meanwhile.
  Bytes choose(Tpickeritem* w, const QString& path) {
    return wire([&] {
      popups().queue(path);
      menu().openfor(*w, w->kind + 1, PopupPlace{});
    });
  }
  QList<PopupItem> shownfor(Tpickeritem* w) {
    menu().preparechatmenu(*w);
    return menu().items();
  }
  static QStringList captions(const QList<PopupItem>& items, const QString& path = {}) {
    return ScriptedPopups::captions(items, path);
  }
  const PopupItem& item(Tpickeritem* w, const QString& path) {
    static QList<PopupItem> items;
    items = shownfor(w);
    const PopupItem* found = ScriptedPopups::find(items, path);
    static const PopupItem none = [] {
      PopupItem p;
      p.caption = "(none)";
      return p;
    }();
    return found ? *found : none;
  }
  QStringList statusafter(int before) { return f.status().mid(before); }
};

// Which items each kind of window shows, which are greyed for a non-operator, and the marks.
TEST_F(ChatMenuFixture, PreparationFollowsTheWindow) {
  const QStringList channeltop{
      "Misc", "Sound", "Send File...",    "DCC Chat", "Private Chat", "-", "Channel", "User", "Inquire",
      "-",    "Clear", "Server Messages", "-",        "Leave"};
  EXPECT_EQ(captions(shownfor(chan)), channeltop);
  EXPECT_EQ(captions(shownfor(chan), "User"),
            QStringList({"Give Ops", "Remove Ops", "-", "Give Voice", "Remove Voice", "-", "Kick", "Kick-Ban",
                         "Ban", "Show Ban List", "Ignore", "-", "Refresh User List"}));
  EXPECT_TRUE(item(chan, "User/Give Ops").enabled);

  // Private and DCC chats: no channel, topic, favourite, server-message or operator items.
  EXPECT_EQ(captions(shownfor(priv)), QStringList({"Misc", "Sound", "Send File...", "DCC Chat", "-", "User",
                                                   "Inquire", "-", "Clear", "-", "Leave"}));
  EXPECT_EQ(captions(shownfor(priv), "User"), QStringList{"Ignore"});
  EXPECT_EQ(captions(shownfor(priv), "Misc"),
            QStringList({"Change Theme...", "Show Theme Info", "Send Theme...", "-", "Log to File"}));
  EXPECT_EQ(captions(shownfor(priv), "Sound"),
            QStringList({"Enable for this Chat", "-", "Play Sound to User", "Sample a Sound"}));
  EXPECT_EQ(captions(shownfor(dcc)), QStringList({"Misc", "Sound", "Send File...", "Private Chat", "-",
                                                  "User", "Inquire", "-", "Clear", "-", "Leave"}));
  // What shows does not depend on the window the menu was last prepared for.
  EXPECT_EQ(captions(shownfor(chan)), channeltop);

  // A voiced user: operator items greyed; "Topic..." only without mode t; the ban list always.
  Tchannel& ch = *chan->channelstate;
  ch.mystatus = Mystatus::voice;
  EXPECT_FALSE(item(chan, "User/Give Ops").enabled);
  EXPECT_FALSE(item(chan, "User/Kick-Ban").enabled);
  EXPECT_TRUE(item(chan, "User/Show Ban List").enabled);
  EXPECT_TRUE(item(chan, "Channel/Topic...").enabled);
  EXPECT_FALSE(item(chan, "Channel/Password...").enabled);
  EXPECT_FALSE(item(chan, "Channel/Moderated").enabled);
  ch.modet = true;
  EXPECT_FALSE(item(chan, "Channel/Topic...").enabled);
  ch.mystatus = Mystatus::op;
  EXPECT_TRUE(item(chan, "User/Give Ops").enabled);
  EXPECT_TRUE(item(chan, "Channel/Topic...").enabled);

  // Marks come from the window at every preparation.
  ch.modem = true;
  chan->hideparts = true;
  chan->sound = false;
  priv->sound = true;
  EXPECT_TRUE(item(chan, "Channel/Moderated").checked);
  EXPECT_FALSE(item(chan, "Channel/Secret").checked);
  EXPECT_TRUE(item(chan, "Server Messages/Joins").checked);
  EXPECT_FALSE(item(chan, "Server Messages/Parts").checked);
  EXPECT_FALSE(item(chan, "Sound/Enable for this Chat").checked);
  EXPECT_TRUE(item(priv, "Sound/Enable for this Chat").checked);

  // "Untile" only while the window is one of the tiles.
  EXPECT_FALSE(captions(shownfor(priv)).contains("Untile"));
  priv->state = 11;
  EXPECT_TRUE(captions(shownfor(priv)).contains("Untile"));
}

// The channel chain: the lines on the wire and in the window for each item, by the selected nicks.
TEST_F(ChatMenuFixture, ChannelItemsOnTheWire) {
  chan->channelstate->topic = "The topic";
  struct Row {
    QStringList selected;
    QString path;
    Bytes wire;
    QStringList shown;
  } rows[] = {
      // Every selected nick, in list order, without the sort letter.
      {{"aop1", "aOp2", "bvoiced"}, "Inquire/Who Is", {"WHOIS op1", "WHOIS Op2", "WHOIS voiced"}, {}},
      {{"bvoiced"}, "Inquire/Version", {"PRIVMSG voiced :" + c1 + "VERSION" + c1}, {}},
      // The first selected nick only.
      {{"aop1", "bvoiced"}, "User/Give Ops", {"MODE #chan +o op1"}, {}},
      {{"bvoiced"}, "User/Remove Ops", {"MODE #chan -o voiced"}, {}},
      {{"cplain"}, "User/Give Voice", {"MODE #chan +v plain"}, {}},
      {{"bvoiced"}, "User/Remove Voice", {"MODE #chan -v voiced"}, {}},
      {{"cplain", "bvoiced"}, "User/Kick", {"Kick #chan :plain"}, {}},
      {{}, "User/Give Voice", {}, {}},
      {{"cplain"}, "Inquire/Lookup IP", {"USERHOST plain"}, {"- Finding IP Address for plain..."}},
      {{}, "Inquire/Lookup IP", {}, {}},
      {{}, "User/Show Ban List", {"MODE #chan b"}, {"*** Getting Ban List..."}},
      {{"cplain"}, "User/Kick-Ban", {"WHOIS plain"}, {"*** Prepping plain for KickBan..."}},
      {{"cplain", "bvoiced"},
       "User/Ban",
       {"WHOIS plain", "WHOIS voiced"},
       {"*** Prepping plain for Ban...", "*** Prepping voiced for Ban..."}},
      {{"cplain"}, "User/Ignore/Permanent", {"WHOIS plain"}, {"*** Prepping plain for Ignore..."}},
      {{}, "Channel/Moderated", {"MODE #chan +m"}, {"*** Trying to make Channel Moderated..."}},
      {{},
       "Channel/No Outside Messages",
       {"MODE #chan +n"},
       {"*** Trying to make Channel No Outside Messages..."}},
      {{}, "Misc/Show Topic", {}, {"TOPIC: The topic"}},
      {{}, "User/Refresh User List", {"NAMES #chan"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path.toStdString());
    select(row.selected);
    clearviews();
    EXPECT_EQ(choose(chan, row.path), row.wire);
    EXPECT_EQ(lines(chan), row.shown);
  }
  // The list is refilled by the NAMES reply; the mode marks wait for the server's answer.
  EXPECT_EQ(chan->channelstate->nicklist.size(), 0);
  EXPECT_FALSE(chan->channelstate->modem);
  chan->channelstate->modes = true;
  clearviews();
  EXPECT_EQ(choose(chan, "Channel/Secret"), Bytes{"MODE #chan -s"});
  EXPECT_EQ(lines(chan), QStringList{"*** Trying to remove Secret Mode..."});
  EXPECT_TRUE(chan->channelstate->modes);

  const int before = f.status().size();
  choose(chan, "Misc/Add to Favorites");
  choose(chan, "Misc/Add to Favorites");
  EXPECT_EQ(statusafter(before), QStringList(2, "#chan added to Favorite Channel List."));
  ASSERT_EQ(f.t->settings().ListView1.size(), 2);  // no test for an existing row
  EXPECT_EQ(f.t->settings().ListView1[0].description, "The topic");
}

// The items that change the window's own flags act by their mark.
TEST_F(ChatMenuFixture, MarkedItemsToggleTheWindowsFlags) {
  EXPECT_TRUE(choose(chan, "Server Messages/Joins").isEmpty());
  EXPECT_TRUE(chan->hidejoins);
  EXPECT_FALSE(item(chan, "Server Messages/Joins").checked);
  choose(chan, "Server Messages/Joins");
  EXPECT_FALSE(chan->hidejoins);
  choose(chan, "Server Messages/Hide All");
  EXPECT_TRUE(chan->hidejoins && chan->hideparts && chan->hidequits);
  for (Tpickeritem* w : {chan, priv, dcc}) {
    choose(w, "Sound/Enable for this Chat");
    EXPECT_FALSE(w->sound);
    choose(w, "Sound/Enable for this Chat");
    EXPECT_TRUE(w->sound);
  }
}

TEST_F(ChatMenuFixture, ChannelDialogs) {
  ScriptedDialogs& d = f.t.dialogs();
  Tchannel& ch = *chan->channelstate;
  ch.key = "stored";
  d.queue<TchanpwordFields>(true,
                            [](TchanpwordFields& r) { r.chanpwordresult = QChar(1) + QString("typed"); });
  EXPECT_EQ(choose(chan, "Channel/Password..."), Bytes{"MODE #chan -k stored"});
  const auto& pw = d.calls().last().as<TchanpwordFields>();
  EXPECT_EQ(pw.caption, "Enter Password for #chan");
  EXPECT_EQ(pw.Edit1, "stored");
  clearviews();
  d.queue<TchanpwordFields>(true, [](TchanpwordFields& r) { r.chanpwordresult = "sesame"; });
  EXPECT_EQ(choose(chan, "Channel/Password..."), Bytes{"MODE #chan +k sesame"});
  // The key is not shown in the window (nor written to its log).
  EXPECT_EQ(lines(chan), QStringList{"*** Trying to set Channel Password to ******..."});
  EXPECT_TRUE(choose(chan, "Channel/Password...").isEmpty());  // cancelled

  ch.limit = 0;
  d.queue<TsetuserlimitFields>(true, [](TsetuserlimitFields& r) { r.userlimitresult = -2; });
  EXPECT_EQ(choose(chan, "Channel/User Limit..."), Bytes{"MODE #chan -l"});
  EXPECT_EQ(d.calls().last().as<TsetuserlimitFields>().TrackBar1, 100);
  ch.limit = 25;
  clearviews();
  d.queue<TsetuserlimitFields>(true, [](TsetuserlimitFields& r) { r.userlimitresult = 40; });
  EXPECT_EQ(choose(chan, "Channel/User Limit..."), Bytes{"MODE #chan +l 40"});
  EXPECT_EQ(d.calls().last().as<TsetuserlimitFields>().TrackBar1, 25);
  EXPECT_EQ(lines(chan), QStringList{"*** Trying to set User Limit to 40..."});
  EXPECT_TRUE(choose(chan, "Channel/User Limit...").isEmpty());

  ch.topic = "old";
  clearviews();
  d.queue<TsettopicformFields>(true, [](TsettopicformFields& r) { r.topicresult = "\\\\bnew"; });
  EXPECT_EQ(choose(chan, "Channel/Topic..."), Bytes{"TOPIC #chan :\x02new"});
  EXPECT_EQ(d.calls().last().as<TsettopicformFields>().Edit1, "old");
  EXPECT_EQ(lines(chan), QStringList{"*** Trying to set Topic to: new..."});
}

// Private and DCC chains, and the user entries every chain ends in.
TEST_F(ChatMenuFixture, PrivateDccChainsAndUserEntries) {
  menu().compilemenumod({"Mine", ".Who Is:/raw USERENTRY whois", ".5 minutes:/raw USERENTRY ignore",
                         ".Clear:/raw USERENTRY clear", ".Leave:/raw USERENTRY leave",
                         ".Give Voice:/raw USERENTRY voice=<nick>", ".Two:/raw A <nick>  /raw B=<channel>",
                         ".One:/raw A x /raw B", ".Two:/raw SECOND"});
  struct Row {
    char window;
    QStringList selected;
    QString path;
    Bytes wire;
  } rows[] = {
      {'p', {}, "Inquire/Who Is", {"WHOIS bob"}},
      {'c', {"aop1"}, "Inquire/Who Is", {"WHOIS op1", "USERENTRY whois"}},
      {'d', {}, "Inquire/Ping", {}},  // checked by prefix below
      {'p', {}, "User/Ignore/5 minutes", {"WHOIS bob", "USERENTRY ignore"}},
      {'c', {}, "Clear", {}},
      {'p', {}, "Clear", {"USERENTRY clear"}},
      {'d', {}, "Clear", {"USERENTRY clear"}},
      {'c', {}, "User/Give Voice", {"USERENTRY voice="}},
      {'c', {"aop1", "bvoiced"}, "Mine/Two", {"A voiced", "B=#chan"}},
      {'c', {}, "Mine/Two", {"A ", "B=#chan"}},
      {'p', {}, "Mine/Two", {"A bob", "B="}},
      {'d', {}, "Mine/One", {"A x /raw B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE((row.window + (" " + row.path)).toStdString());
    select(row.selected);
    const Bytes sent = choose(window(row.window), row.path);
    if (row.path == "Inquire/Ping") {
      ASSERT_EQ(sent.size(), 1);
      EXPECT_TRUE(sent[0].startsWith("PRIVMSG carol :" + c1 + "PING "));
    } else {
      EXPECT_EQ(sent, row.wire);
    }
  }
  // Two entries of one caption: either runs the first one's command.
  const int second = ChatMenu::userid + 7;
  ASSERT_EQ(menu().menumod().menuspecs.size(), 8u);
  ASSERT_EQ(menu().menumod().menuspecs[7].command, "/raw SECOND");
  // The menu acts for the window it was last opened for (the DCC chat).
  EXPECT_EQ(wire([&] { menu().controlmenueitemselected(second); }), (Bytes{"A carol", "B="}));

  // "Private Chat" in a DCC chat opens one with the peer; "DCC Chat" in a private chat offers one.
  choose(dcc, "Private Chat");
  EXPECT_NE(windows().findprivateitem("carol"), nullptr);
  const Bytes offer = choose(priv, "DCC Chat");
  ASSERT_EQ(offer.size(), 2) << offer.join('|').constData();
  EXPECT_TRUE(offer[1].startsWith("PRIVMSG bob :" + c1 + "DCC CHAT chat "));

  // "Leave" closes a private chat without a word even when a leave message is set, and a user
  // entry captioned "Leave" never runs.
  f.t->settings().you.CheckBox2 = true;
  f.t->settings().you.Edit7 = "bye";
  EXPECT_TRUE(choose(priv, "Leave").isEmpty());
  EXPECT_EQ(windows().findprivateitem("bob"), nullptr);
  EXPECT_EQ(choose(chan, "Leave"), (Bytes{"PRIVMSG #chan :bye", "PART :#chan"}));
  EXPECT_EQ(windows().findchannelitem("#chan"), nullptr);
  EXPECT_TRUE(calls.contains("event -|you leaving channel|#chan"));
}

// A kick or a close while the menu or one of its dialogs is open: the action finds no window and
// does nothing (the sanitizers see any use of the freed record).
TEST_F(ChatMenuFixture, WindowClosedWhileTheMenuIsOpen) {
  select({"aop1"});
  popups().whileOpen = [&] {
    f.server.send(":op1!u@h KICK #chan me :out");
    EXPECT_TRUE(waitUntil([&] { return windows().findchannelitem("#chan") == nullptr; }));
  };
  EXPECT_TRUE(choose(chan, "User/Give Ops").isEmpty());
  popups().whileOpen = {};

  Tpickeritem* again = add(windowkinds::channel, "#again");
  again->channelstate->mystatus = Mystatus::op;
  f.t.dialogs().whileOpen = [&](const QString&) { windows().closechannelwindow("#again"); };
  f.t.dialogs().queue<TsettopicformFields>(true, [](TsettopicformFields& r) { r.topicresult = "x"; });
  EXPECT_TRUE(choose(again, "Channel/Topic...").isEmpty());

  Tpickeritem* third = add(windowkinds::channel, "#third");
  menu().compilemenumod({"Mine", ".Say:/raw SAID [boxWhat?] <channel>"});
  f.t.dialogs().whileOpen = [&](const QString&) { windows().closechannelwindow("#third"); };
  f.t.dialogs().queue<TboxformFields>(true, [](TboxformFields& r) { r.boxtext = "x"; });
  EXPECT_TRUE(choose(third, "Mine/Say").isEmpty());
}

TEST_F(ChatMenuFixture, LogToFile) {
  const int before = f.status().size();
  choose(priv, "Misc/Log to File");
  ASSERT_TRUE(priv->logging);
  EXPECT_EQ(priv->logpath, f.t.folder() + "logs/bob.txt");
  EXPECT_TRUE(item(priv, "Misc/Log to File").checked);
  choose(priv, "Misc/Log to File");
  EXPECT_FALSE(priv->logging);
  EXPECT_EQ(statusafter(before),
            QStringList({"Now Logging Private Chat with bob as " + f.t.folder() + "logs/bob.txt",
                         "Logging Terminated. (" + f.t.folder() + "logs/bob.txt)"}));
  // A channel name from the server never leaves the logs folder.
  Tpickeritem* odd = add(windowkinds::channel, "#a/../../x");
  choose(odd, "Misc/Log to File");
  EXPECT_EQ(odd->logpath, f.t.folder() + "logs/#a%2F..%2F..%2Fx.txt");

  // A logs folder that cannot be written: no log, and the mark is off at the next pop-up.
  ASSERT_TRUE(QDir(f.t.folder() + "logs").removeRecursively());
  f.t.writeFile("logs", "not a folder");
  choose(chan, "Misc/Log to File");
  EXPECT_FALSE(chan->logging);
  EXPECT_EQ(f.status().last(), "Can't create a LogFile.");
  EXPECT_FALSE(item(chan, "Misc/Log to File").checked);
}

// "Change Theme..." asks the theme chooser over the themes folder and re-themes the window where
// it stands: the channel is not left, the DCC chat not closed; the use moves to the chosen theme's
// entry (a longer key that begins with it stays) and the theme page shows the uses again.
TEST_F(ChatMenuFixture, ChangeThemeAsksTheChooserAndReThemesInPlace) {
  QStringList& uses = f.t->settings().display.themeuses;
  uses = {"red,CH#chanx,CH#chan"};
  f.t.writeFile("themes/Blue.vtf", "[THEMEDATA]\r\n");
  int refreshed = 0;
  QObject::connect(&f.t->themeeditor(), &ThemeEditor::useschanged, [&] { ++refreshed; });
  const auto answer = [&](const QString& file) {
    f.t.dialogs().queue<TthemewizFields>(true, [file](TthemewizFields& w) { w.themewizresult = file; });
  };
  const quint64 id = chan->id;
  answer("Blue.vtf");
  EXPECT_TRUE(choose(chan, "Misc/Change Theme...").isEmpty());
  ASSERT_EQ(f.t.dialogs().count("Tthemewiz"), 1);
  EXPECT_EQ(QDir(f.t.dialogs().calls().last().as<TthemewizFields>().folder),
            QDir(f.t.folder() + "themes"));
  EXPECT_EQ(uses, QStringList({"red,CH#chanx", "blue,CH#chan"}));
  EXPECT_EQ(windows().findbyid(id), chan);
  EXPECT_EQ(chan->chattext->themename(), "blue");
  EXPECT_EQ(f.status().last(), "Changing Theme to blue...");
  EXPECT_EQ(refreshed, 1);

  answer("Blue.vtf");
  EXPECT_TRUE(choose(dcc, "Misc/Change Theme...").isEmpty());
  EXPECT_NE(windows().indexOf(dcc), -1);
  EXPECT_TRUE(dcc->chatout);
  EXPECT_EQ(uses.last(), "blue,CH#chan,DCcarol");

  // Cancelled: nothing moves.
  choose(priv, "Misc/Change Theme...");
  EXPECT_EQ(f.t.dialogs().count("Tthemewiz"), 3);
  EXPECT_EQ(uses.size(), 2);
  EXPECT_EQ(refreshed, 2);
}

TEST_F(ChatMenuFixture, ThemeInfoAndSending) {
  chan->chattext->setthemename("mytheme");
  settheme(*chan->chattext, [](Themevalues& t) {
    t.themeauthor = "Ann";
    t.themedescription = "Dark";
    t.tilename.clear();
  });
  clearviews();
  choose(chan, "Misc/Show Theme Info");
  const QString rule(30, '-');
  EXPECT_EQ(lines(chan), QStringList({rule, "------ Theme Information -----", "--Name: mytheme",
                                      "--Author: Ann", "--Description: Dark", "--Errors: None.", rule}));
  chan->chattext->setthemeerrors(QString("E1") + QChar(1) + "E2" + QChar(1) + "rest");
  clearviews();
  choose(chan, "Misc/Show Theme Info");
  EXPECT_EQ(lines(chan).mid(5, 3), QStringList({"--Errors:", "-- E1", "-- E2"}));

  // The theme goes out under the name its file has on disk, as a theme offer.
  f.t.writeFile("themes/MyTheme.vtf", "[THEME]\r\n");
  f.t.dialogs().queue<TsendthemeformFields>(true, [](TsendthemeformFields& r) { r.sendthemeresult = 1; });
  select({"cplain"});
  const Bytes sent = choose(chan, "Misc/Send Theme...");
  const auto& asked = f.t.dialogs().calls().last().as<TsendthemeformFields>();
  EXPECT_EQ(asked.Label3, "Theme Name: mytheme");
  EXPECT_EQ(asked.Label2, "Sending to: plain");
  ASSERT_EQ(sent.size(), 2) << sent.join('|').constData();
  EXPECT_TRUE(sent[1].startsWith("PRIVMSG plain :" + c1 + "DCC SEND \"MyTheme.vtfzzz\" "))
      << sent[1].constData();
  EXPECT_TRUE(choose(chan, "Misc/Send Theme...").isEmpty());  // cancelled
  select({});
  const int asks = f.t.dialogs().count("Tsendthemeform");
  EXPECT_TRUE(choose(chan, "Misc/Send Theme...").isEmpty());
  EXPECT_EQ(f.t.dialogs().count("Tsendthemeform"), asks);

  // "Send File..." opens the file choice with the first selected nick.
  select({"bvoiced", "cplain"});
  choose(chan, "Send File...");
  ASSERT_EQ(f.t.dialogs().calls().last().name, "Tfileselectform");
  EXPECT_EQ(f.t.dialogs().calls().last().as<TfileselectformFields>().Edit1, "voiced");
}

TEST_F(ChatMenuFixture, Sounds) {
  const QStringList& played = f.t.player().plays;
  f.t.dialogs().queueFileName("/snd/Ding.WAV");
  select({"aop1", "cplain"});
  clearviews();
  EXPECT_EQ(
      choose(chan, "Sound/Play Sound to User"),
      (Bytes{"PRIVMSG op1 :" + c1 + "SOUND Ding.WAV" + c1, "PRIVMSG plain :" + c1 + "SOUND Ding.WAV" + c1}));
  EXPECT_EQ(lines(chan), QStringList({"* me Plays Ding.WAV to op1", "* me Plays Ding.WAV to plain"}));
  EXPECT_EQ(played, QStringList{"wave /snd/Ding.WAV"});  // as spelt on disk
  EXPECT_EQ(f.t->settings().sound.psounddialogpath, "/snd/");
  EXPECT_EQ(f.t.dialogs().calls().last().caption, "Play a Sound to User");

  f.t.dialogs().queueFileName("/snd/a.mid");
  EXPECT_EQ(choose(chan, "Sound/Play Sound to Channel"), Bytes{"PRIVMSG #chan :" + c1 + "SOUND a.mid" + c1});
  EXPECT_EQ(f.t.dialogs().calls().last().caption, "Play a Sound to #chan");
  f.t.dialogs().queueFileName("/snd/b.wav");
  EXPECT_TRUE(choose(priv, "Sound/Sample a Sound").isEmpty());
  EXPECT_EQ(played.last(), "wave /snd/b.wav");
  EXPECT_TRUE(choose(priv, "Sound/Play Sound to User").isEmpty());  // cancelled
}

// Where the controls open the menu, and what opens nothing.
TEST_F(ChatMenuFixture, OpenersAndPlaces) {
  ScriptedPopups& p = popups();
  menu().chatcontrolclick(chan->control);
  menu().chatcontrolclick(priv->control);
  ASSERT_EQ(p.shown().size(), 2);
  EXPECT_EQ(p.shown()[0].place.widget, chan->control);
  EXPECT_EQ(p.shown()[0].place.point, QPoint(0, -154));
  EXPECT_TRUE(p.shown()[0].place.alignright);
  EXPECT_EQ(p.shown()[1].place.point, QPoint(2, -154));
  EXPECT_EQ(menu().Tag, 2);
  EXPECT_EQ(menu().chatmenuwindow, priv->id);

  p.clear();
  menu().nicklistmousedown(chan->nicklist, false);
  EXPECT_TRUE(p.shown().isEmpty());
  menu().nicklistmousedown(chan->nicklist, true);
  ASSERT_EQ(p.shown().size(), 1);
  EXPECT_EQ(p.shown()[0].place.widget, chan->nicklist);
  EXPECT_EQ(menu().Tag, 1);
  chan->channelstate->nicklist.clear();
  menu().nicklistmousedown(chan->nicklist, true);
  EXPECT_EQ(p.shown().size(), 1);

  p.clear();
  menu().chattextcontext(dcc->chattext, nullptr, QPoint(50, 50));
  ASSERT_EQ(p.shown().size(), 1);
  EXPECT_EQ(p.shown()[0].place.point, QPoint(50, 50));
  EXPECT_EQ(menu().Tag, 3);

  // The preview of a menu mod acts on nothing.
  menu().Tag = -1;
  select({"aop1"});
  EXPECT_TRUE(wire([&] { menu().controlmenueitemselected(GiveOps1); }).isEmpty());
}

// The user's submenu: after "Server Messages", nested by the dots; a line without a line one
// level up ends the compile there.
TEST_F(ChatMenuFixture, UserSubmenuInTheMenu) {
  menu().compilemenumod({"  My Menu ", ".Hello:/raw HI", "...Lost:/raw X", ".Folder", "..Deep:/raw DEEP",
                         "...Deeper:/raw X", ".-"});
  const QList<PopupItem> items = shownfor(chan);
  const QStringList top = captions(items);
  EXPECT_EQ(top.indexOf("My Menu"), top.indexOf("Server Messages") + 1);
  EXPECT_EQ(captions(items, "My Menu"), QStringList({"Hello", "Folder", "-"}));
  EXPECT_EQ(captions(items, "My Menu/Folder"), QStringList{"Deep"});
  EXPECT_FALSE(ScriptedPopups::find(items, "My Menu/Folder/Deep")->submenu);  // "Deeper" came after "Lost"
  EXPECT_EQ(ScriptedPopups::find(items, "My Menu/Folder")->id, -1);
  EXPECT_EQ(choose(chan, "My Menu/Folder/Deep"), Bytes{"DEEP"});
  menu().compilemenumod({".dots first", ".Hello:/raw HI"});
  EXPECT_FALSE(menu().menumod().present);
  EXPECT_EQ(captions(shownfor(chan)).size(), 14);
}
