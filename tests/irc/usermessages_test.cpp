/*
 * Plays raw server lines into a logged-in client and checks what follows: chat lines, nick lists,
 * window captions, status lines, script events and lines sent back. The fixture logs in, then
 * starts recording events; each fed line is followed by a numbered PING, and the wait for its PONG
 * means that expectations see the finished state. Channel tests first play their own join and a
 * names reply, since the window and its nick list must exist before other lines can act on them. A
 * derived fixture merges events, status lines and chat lines into one sequence to check their
 * order. The two parser tests need no client, and the chat request tests mix direct calls with fed
 * lines.
 */
#include "irc/usermessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/chatrequests.h"
#include "irc/controlcodes.h"
#include "irc/ircline.h"
#include "ircfixture.h"
#include "scripts/events.h"
#include "support/qtprint.h"

namespace {

// The window is null for an event that is fired without one, such as the own join. The pointer is
// only compared and not followed, because a later line may close that window.
struct Fired {
  Tpickeritem* window;
  QString name;
  QStringList texts;  // without the empty ones at the end
};

// A client logged in as "me" at the fake server; lines from the server are played through the
// socket and have been handled when feed returns.
struct Users : IrcFixture {
  std::vector<Fired> events;
  // The order matters: recording starts after the login, so events[0] belongs to the test's own
  // lines, and clearing the server's lines keeps the login commands out of later checks of what
  // was sent.
  Users() {
    EXPECT_TRUE(login("me"));
    QObject::connect(&t->events(), &Events::fired, [this](Tpickeritem* w, const QString& n, QStringList s) {
      while (!s.isEmpty() && s.last().isEmpty()) s.removeLast();
      // Dropping the empty texts at the end lets an expectation name just the texts that matter;
      // an empty one between two others stays.
      events.push_back({w, n, s});
    });
    server.clearLines();
  }
  void feed(const QByteArray& line) {
    // Static, so the number goes on rising across the clients of one process. A PONG that came for
    // an earlier line can't end the wait for this one.
    static int mark = 0;
    const QByteArray ping = "PING :mark" + QByteArray::number(++mark);
    server.send(line);
    // The client handles lines in the order they arrive, so its PONG shows that the line before it
    // is done. Without this, the expectations would race the socket.
    server.send(ping);
    EXPECT_TRUE(server.waitForLine("PONG :mark" + QByteArray::number(mark))) << line.toStdString();
  }
  // Plays the server's side of an own join: the JOIN makes the window and the 353 reply fills its
  // nick list, with "@" for operators and "+" for voiced nicks. The result is null when no window
  // was made.
  Tpickeritem* join(const QByteArray& channel, const QByteArray& names = "@me") {
    feed(":me!u@h JOIN :" + channel);
    feed(":irc.fake.test 353 me = " + channel + " :" + names);
    return t->windows().findchannelitem(QString::fromUtf8(channel));
  }
  // Each entry is the nick behind a rank letter: "a" for an operator, "b" for voiced, "c" for the
  // rest. "@me +Zed" with Bob joining later gives "ame", "bZed", "cBob".
  QStringList entries(Tpickeritem* w) { return w->channelstate->nicklist.entries(); }
  static QString last(Tpickeritem* w) { return w->chattext->lineText(w->chattext->lineCount() - 1); }
  static int lines(Tpickeritem* w) { return w->chattext->lineCount(); }
  QStringList names() {
    QStringList out;
    for (const Fired& e : events) out << e.name;
    return out;
  }
};

}  // namespace

TEST(UserMessageParse, WordsOfAUserLine) {
  struct Case {
    QString line;
    bool ok;
    QString nick, userhost, command, target, text;
  };
  // The words are taken by position, whatever the command. QUIT has no target, so its first reason
  // word lands there with the colon still on it, and only the rest is text. The last two cases
  // fail because the sender has no nick!user@host form, or because no word follows the command.
  const Case cases[] = {
      {":Bob!U@Host.X privmsg #c :hi there", true, "Bob", "u@host.x", "PRIVMSG", "#c", "hi there"},
      {":bob!u@h JOIN :#c", true, "bob", "u@h", "JOIN", "#c", ""},
      {":bob!u@h QUIT :bye now", true, "bob", "u@h", "QUIT", ":bye", "now"},
      {":bob!u@h KICK #c me :go", true, "bob", "u@h", "KICK", "#c", "me :go"},
      {":srv.example NOTICE me :hi", false, {}, {}, {}, {}, {}},
      {":bob!u@h QUIT", false, {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    Usermessage m;
    // ASSERT stops at the first wrong verdict, since after a refusal the fields of m have no
    // values worth comparing.
    ASSERT_EQ(usermessagewords(parseircline(c.line), m), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(m.nick, c.nick);
    EXPECT_EQ(m.nicklower, c.nick.toLower());
    EXPECT_EQ(m.userhost, c.userhost);
    EXPECT_EQ(m.command, c.command);
    EXPECT_EQ(m.target, c.target);
    EXPECT_EQ(m.text, c.text);
  }
}

TEST(UserMessageParse, StripControlCodes) {
  // Literals are broken after a code where the next letter is a hex digit: "\x02bold" in one piece
  // would read the "b" as part of the escape.
  const std::pair<QString, QString> cases[] = {
      {"\x02"
       "bold\x02 \x1funder\x1f \x16rev\x0f",
       "bold under rev"},
      {"\x03"
       "12,34\x02x",
       "x"},  // a full colour pair, then a bold code
      {"\x03"
       "1a",
       "a"},  // one digit and a letter
      {"\x03"
       "123456",
       "6"},  // at most five
      {"plain \x07 bell", "plain \x07 bell"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(stripcontrolcodes(in), out) << in.toStdString();
}

TEST(UserMessages, OwnJoinBuildsTheWindowAndAsksForItsModes) {
  Users f;
  f.feed(":me!u@h JOIN :#Chan");
  Tpickeritem* w = f.t->windows().findchannelitem("#chan");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->channel, "#Chan");
  EXPECT_EQ(f.status().last(), "Joined #Chan");
  EXPECT_TRUE(f.server.waitForLine("MODE #Chan"));
  // Guards the events[0] accesses below, which would read past the end of an empty vector.
  ASSERT_FALSE(f.events.empty());
  EXPECT_EQ(f.events[0].name, "you joining channel");
  // The event about the own join carries no window, although the window exists by now; scripts get
  // the channel from the text.
  EXPECT_EQ(f.events[0].window, nullptr);
  EXPECT_EQ(f.events[0].texts, QStringList({"#Chan"}));
  // An echo that comes twice builds no second window.
  f.feed(":me!u@h JOIN :#chan");
  int count = 0;
  // Counting by kind leaves out the other items that the window list may hold.
  for (int i = 0; i < f.t->windows().size(); ++i) count += f.t->windows().at(i)->kind == windowkinds::channel;
  EXPECT_EQ(count, 1);
}

TEST(UserMessages, OwnJoinRunsTheFirstFavouritesJoinCommands) {
  Users f;
  // Three backslashes, the separator between join commands in a favourite's last column.
  const QString sep = "\\\\\\";
  // "#Fav" matches "#fav" because case is ignored, and the search ends at that row, so SECOND ROW
  // isn't sent. Its column splits into "/raw ONE", an empty part, "/raw TWO" and another empty
  // part; the empty ones are skipped, which leaves two commands.
  f.t->settings().ListView1 = {
      {"#other", "", "", "", "/raw WRONG"},
      {"#Fav", "", "", "", "/raw ONE" + sep + sep + "/raw TWO" + sep},
      {"#fav", "", "", "", "/raw SECOND ROW"},
      {"#last", "", "", "", "/raw A" + sep + "/raw B"},
  };
  auto sent = [&] {
    QList<QByteArray> out;
    // The PONGs answer feed's own pings and would otherwise stand among the commands.
    for (const QByteArray& l : f.sent())
      if (!l.startsWith("PONG")) out << l;
    return out;
  };
  Tpickeritem* w = f.join("#fav");
  EXPECT_EQ(sent(), QList<QByteArray>({"MODE #fav", "ONE", "TWO"}));
  // Each runs for the new window, whose view shows it.
  EXPECT_EQ(Users::last(w), "-- RAW SERVER COMMAND: TWO");
  f.join("#last");
  // The list holds only what was sent since the last look: the commands of "#fav" don't come up
  // again.
  EXPECT_EQ(sent(), QList<QByteArray>({"MODE #last", "A", "B"}));
}

TEST(UserMessages, JoinsPartsAndMessagesOfOthers) {
  Users f;
  Tpickeritem* w = f.join("#c", "@me +Zed");
  f.events.clear();
  f.feed(":Bob!Bob@Some.Host JOIN :#c");
  EXPECT_EQ(Users::last(w), "*** Bob (bob@some.host) has Joined the Channel.");
  // The list sorts by rank before name: Zed is voiced and stands before Bob, who has no rank.
  EXPECT_EQ(f.entries(w), QStringList({"ame", "bZed", "cBob"}));
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].window, w);
  EXPECT_EQ(f.events[0].texts, QStringList({"Bob", "#c", "bob@some.host"}));

  const int before = Users::lines(w);
  f.feed(":zed!z@h JOIN :#c");  // listed already, under another letter
  EXPECT_EQ(Users::lines(w), before);
  EXPECT_EQ(f.entries(w).size(), 3);

  // "#C" finds the window of "#c", and the event below gives the channel as "#c", not as the line
  // spelled it.
  f.feed(":Bob!b@h PRIVMSG #C :hello all");
  EXPECT_EQ(Users::last(w), "<Bob> hello all");
  EXPECT_EQ(f.events.back().name, "Inbound Message");
  EXPECT_EQ(f.events.back().texts, QStringList({"Bob", "#c", "hello all"}));
  f.feed(":Bob!b@h NOTICE #c :listen");
  EXPECT_EQ(Users::last(w), "NOTICE from Bob: listen");
  EXPECT_EQ(f.events.back().name, "Channel Notice");

  f.feed(":Bob!b@h PART #c :reason not shown");
  EXPECT_EQ(Users::last(w), "*** Bob has Left the Channel.");
  EXPECT_EQ(f.entries(w), QStringList({"ame", "bZed"}));
  EXPECT_EQ(f.events.back().name, "a user is leaving channel");
  // There is no window for this channel, so the message fires no event: the last one is still that
  // of the PART.
  f.feed(":Bob!b@h PRIVMSG #nowindow :dropped");
  EXPECT_EQ(f.events.back().name, "a user is leaving channel");
}

TEST(UserMessages, HiddenJoinsPartsAndQuitsStillKeepTheList) {
  Users f;
  // This switch hides the join, part and quit lines. The nick list must go on following them, or
  // it would be wrong as soon as the switch is turned off.
  f.t->settings().toolbar.ToolButton4 = true;
  Tpickeritem* w = f.join("#c");
  const int before = Users::lines(w);
  f.events.clear();
  f.feed(":bob!b@h JOIN #c");
  EXPECT_TRUE(w->channelstate->nicklist.contains("bob"));
  EXPECT_EQ(f.names(), QStringList({"a user is joining channel"}));
  f.feed(":bob!b@h PART #c");
  EXPECT_FALSE(w->channelstate->nicklist.contains("bob"));
  f.feed(":carol!c@h JOIN #c");
  f.feed(":carol!c@h QUIT :gone");
  EXPECT_FALSE(w->channelstate->nicklist.contains("carol"));
  // Two joins and nothing else: with the lines hidden a join still fires its event, but neither
  // the PART nor the QUIT does.
  EXPECT_EQ(f.names(), QStringList({"a user is joining channel", "a user is joining channel"}));
  EXPECT_EQ(Users::lines(w), before);
}

TEST(UserMessages, QuitReachesEveryChannelAndThePrivateChat) {
  Users f;
  Tpickeritem* a = f.join("#a", "me bob");
  Tpickeritem* b = f.join("#b", "me bob");
  Tpickeritem* c = f.join("#c", "me bob");
  Tpickeritem* other = f.join("#d", "me");
  // A private chat counts as a place to show the quit although it has no nick list; it is found by
  // the nick, ignoring case.
  Tpickeritem* p = f.t->chatwindows().createprivatewindow("Bob", "b@h");
  f.events.clear();
  f.feed(":bob!b@h QUIT :bye");
  // The blank before the bracket comes from the parser: "bye" is the target and the text is empty,
  // and the two are joined with a space. With "two words" the same joining gives back the reason
  // as it was sent.
  for (Tpickeritem* w : {a, b, c, p}) EXPECT_EQ(Users::last(w), "*** bob has Quit IRC (bye )");
  EXPECT_NE(Users::last(other), "*** bob has Quit IRC (bye )");
  // One event for each of the three channels that list bob; the private chat shows the line but
  // fires none.
  EXPECT_EQ(f.names(), QStringList(3, "a user is quitting irc"));
  EXPECT_EQ(f.events[0].texts, QStringList({"bye "}));
  // Nobody lists carol yet, so this quit has no window to go to. The same line fed again below,
  // once "#e" lists her, is shown there.
  f.feed(":carol!c@h QUIT :two words");
  f.feed(":me!u@h JOIN #e");
  f.feed(":irc.fake.test 353 me = #e :me carol");
  f.feed(":carol!c@h QUIT :two words");
  EXPECT_EQ(Users::last(f.t->windows().findchannelitem("#e")), "*** carol has Quit IRC (two words)");
}

TEST(UserMessages, NickChangesFollowEveryWindow) {
  Users f;
  Tpickeritem* c = f.join("#c", "@me +bob");
  Tpickeritem* p = f.t->chatwindows().createprivatewindow("bob", "b@h");
  // A direct chat with another nick, to show that a change reaches only the windows it concerns.
  Tpickeritem* d = f.t->chatwindows().createdccchatoutwindow("carol", "", nullptr);
  f.feed(":bob!b@h NICK :robert");
  // The voice goes over to the new name: "bbob" has become "brobert".
  EXPECT_EQ(f.entries(c), QStringList({"ame", "brobert"}));
  EXPECT_EQ(Users::last(c), "*** bob is now robert.");
  EXPECT_EQ(p->nick, "robert");
  EXPECT_EQ(p->caption, "robert");
  EXPECT_EQ(p->titlepanel->property("caption").toString(), "Private Chat with robert");
  EXPECT_EQ(Users::lines(d), 0);
  EXPECT_EQ(f.events.back().name, "A User is Changing Nickname");

  // The own change concerns every conversation, so it shows in the private and the direct chat
  // too, and the new nick joins the user's list of own nicks.
  f.feed(":me!u@h NICK :Me2");
  EXPECT_EQ(f.link().mynick(), "Me2");
  EXPECT_EQ(f.status().last(), "You are now Me2.");
  EXPECT_EQ(Users::last(d), "*** me is now Me2.");
  EXPECT_EQ(Users::last(p), "*** me is now Me2.");
  EXPECT_TRUE(f.nicks().nicks().contains("Me2"));
  EXPECT_EQ(f.nicks().Panel6, "Your Nickname is: Me2");
  // A change of case only is the same own nick.
  const qsizetype own = f.nicks().nicks().size();
  // The client takes over the new spelling, but the list compares without case and gets no second
  // entry for "ME2".
  f.feed(":Me2!u@h NICK :ME2");
  EXPECT_EQ(f.link().mynick(), "ME2");
  EXPECT_EQ(f.nicks().nicks().size(), own);

  f.feed(":carol!c@h NICK :carl");
  EXPECT_EQ(d->nick, "carl");
  EXPECT_EQ(d->titlepanel->property("caption").toString(), "DCC Chat with carl");
  EXPECT_EQ(Users::last(d), "*** carol is now carl.");
}

TEST(UserMessages, ChannelsAreKnownByTheServersChannelTypes) {
  Users f;
  // This must come before the joins: the client learns here that "!" begins a channel name, which
  // it wouldn't assume by itself.
  f.feed(":irc.fake.test 005 me CHANTYPES=#&!+ PREFIX=(ov)@+ STATUSMSG=@+ :are supported");
  Tpickeritem* amp = f.join("&a", "@me bob");
  ASSERT_NE(amp, nullptr);
  EXPECT_EQ(f.entries(amp), QStringList({"ame", "cbob"}));
  Tpickeritem* bang = f.join("!xyzABc", "me");
  ASSERT_NE(bang, nullptr);
  f.feed(":bob!b@h PRIVMSG &a :hi all");
  EXPECT_EQ(Users::last(amp), "<bob> hi all");
  f.feed(":bob!b@h NOTICE !xyzABc :notice");
  EXPECT_EQ(Users::last(bang), "NOTICE from bob: notice");
  // Messages to a channel's operators or voiced members show in the channel.
  f.feed(":bob!b@h PRIVMSG @&a :ops only");
  EXPECT_EQ(Users::last(amp), "<bob> ops only");
  EXPECT_EQ(f.t->windows().findprivateitem("bob"), nullptr);

  // Without an announcement "#" and "&" begin channels, "@" and "+" address part of one.
  Users g;
  Tpickeritem* c = g.join("#c", "me bob");
  g.feed(":bob!b@h NOTICE +#c :voiced");
  EXPECT_EQ(Users::last(c), "NOTICE from bob: voiced");
  g.feed(":bob!b@h PRIVMSG @#c :ops");
  EXPECT_EQ(Users::last(c), "<bob> ops");
}

TEST(UserMessages, ModeArgumentsInTheTrailingFormCountAsArguments) {
  Users f;
  Tpickeritem* w = f.join("#c", "me bob");
  // The colon only marks the last argument and isn't part of it: ":bob" must change the entry of
  // bob. A nick with the colon left on would match nobody in the list.
  f.feed(":op!u@h MODE #c +o :bob");
  EXPECT_EQ(Users::last(w), "*** op has given bob Ops.");
  // Bob's new rank moves him ahead: "abob" sorts before "cme".
  EXPECT_EQ(f.entries(w), QStringList({"abob", "cme"}));
  f.feed(":op!u@h MODE #c +o :me");
  // A mode on the own nick also changes what the client knows of its own rights in the channel,
  // apart from the nick list.
  EXPECT_EQ(w->channelstate->mystatus, Mystatus::op);
  f.feed(":op!u@h MODE #c +k :sekrit");
  EXPECT_EQ(w->channelstate->key, "sekrit");
  f.feed(":op!u@h MODE #c +l :5");
  EXPECT_EQ(w->channelstate->limit, 5);
  f.feed(":op!u@h MODE #c +b :bad!*@*");
  EXPECT_EQ(Users::last(w), "*** op has Banned bad!*@*");
}

TEST(UserMessages, TopicInviteAndKick) {
  Users f;
  Tpickeritem* w = f.join("#c", "@me bob carol");
  f.feed(":bob!b@h TOPIC #c :new \x02topic\x02");
  // The topic is stored with its codes, while the caption, which is plain text, gets it without
  // them.
  EXPECT_EQ(w->channelstate->topic, "new \x02topic\x02");
  EXPECT_EQ(w->titlepanel->property("caption").toString(), "#c: new topic");
  EXPECT_EQ(Users::last(w), "TOPIC by bob: new topic");  // the view shows no codes

  f.feed(":bob!b@h KICK #c carol :\x02out\x02");
  EXPECT_EQ(Users::last(w), "*** carol has been Kicked by bob (out)");
  // The event for somebody else's kick has kicker, kicked nick and channel, but not the reason.
  // The one for the own kick, further down, does carry it.
  EXPECT_EQ(f.events.back().texts, QStringList({"bob", "carol", "#c"}));
  // Carol has to come back before each kick, because the kick took her off the list and a kick of
  // an unlisted nick shows nothing, as "nobody" proves below.
  f.feed(":carol!c@h JOIN #c");
  // A comment that is just the kicker's nick, ignoring case, tells nothing and counts as no
  // reason. A missing comment is a different case and shows as empty brackets.
  f.feed(":bob!b@h KICK #c carol :Bob");
  EXPECT_EQ(Users::last(w), "*** carol has been Kicked by bob.");
  f.feed(":carol!c@h JOIN #c");
  f.feed(":bob!b@h KICK #c carol");  // no comment
  EXPECT_EQ(Users::last(w), "*** carol has been Kicked by bob ()");
  const int before = Users::lines(w);
  f.feed(":bob!b@h KICK #c nobody :x");
  EXPECT_EQ(Users::lines(w), before);

  f.feed(":bob!b@h INVITE me :#other");
  EXPECT_EQ(f.status().last(), "bob has Invited you to #other.");
  // With this switch on, an invitation is followed at once instead of only being reported.
  f.t->settings().you.CheckBox1 = true;
  // In a JOIN, "0" asks the server to take the user out of all channels, so passing this list on
  // would be harmful.
  f.feed(":bob!b@h INVITE me :#other,0");  // not one channel: never joined
  f.feed(":bob!b@h INVITE me :#other");
  EXPECT_EQ(f.status().last(), "Trying to Join #other.");
  EXPECT_TRUE(f.server.waitForLine("JOIN #other"));
  // Checked after the wait above: lines arrive in order, so a JOIN for the earlier invitation
  // would be there by now.
  EXPECT_FALSE(f.server.received("JOIN #other,0"));

  f.feed(
      ":bob!b@h KICK #c me :\x02"
      "bye");
  EXPECT_EQ(f.status().last(), "You were Kicked from #c by bob (bye).");
  EXPECT_EQ(f.events.back().name, "you being kicked from channel");
  EXPECT_EQ(f.events.back().texts, QStringList({"bob", "bye", "#c"}));
  // The kick has taken the window out of the list, so the rest of the test goes by counts and no
  // longer uses w.
  EXPECT_EQ(f.t->windows().findchannelitem("#c"), nullptr);
  // Once the window is gone, a late kick from the channel changes nothing.
  const size_t fired = f.events.size();
  const int statuslines = int(f.status().size());
  f.feed(":bob!b@h KICK #c me :again");
  EXPECT_EQ(f.events.size(), fired);
  EXPECT_EQ(f.status().size(), statuslines);
}

namespace {

// What the user sees and what the scripts hear, in one sequence: each status line as it comes,
// each event with its texts, and the chat lines that appeared before it (looked for at every event
// and at the end of every fed line).
struct Journal : Users {
  QStringList seen;
  // Holds the index of the next line to take, so each chat line enters the sequence once.
  std::map<quint64, int> shown;  // lines already journaled, by window id
  QMetaObject::Connection onevent, onstatus;
  Journal() {
    onevent = QObject::connect(&t->events(), &Events::fired,
                               [this](Tpickeritem*, const QString& n, QStringList s) {
                                 // Chat lines have no signal of their own here. Taking the new
                                 // ones before the event is noted puts them ahead of it; lines
                                 // added afterwards wait for the next look.
                                 takelines();
                                 while (!s.isEmpty() && s.last().isEmpty()) s.removeLast();
                                 seen << "event " + n + " (" + s.join(", ") + ")";
                               });
    onstatus = QObject::connect(&t->status(), &StatusList::newestChanged, [this] {
      takelines();
      seen << "status " + t->status().newest();
    });
  }
  // The client's shutdown still fires events and writes status lines.
  ~Journal() {
    // This part of the object is destroyed before the client in the base, so a slot left connected
    // would write to a list that no longer exists.
    QObject::disconnect(onevent);
    QObject::disconnect(onstatus);
  }
  void takelines() {
    for (int i = 0; i < t->windows().size(); ++i) {
      Tpickeritem* w = t->windows().at(i);
      // Categories and items without a chat view have no lines to take.
      if (!w->chattext || w->isCategory()) continue;
      // A window seen for the first time starts at 0; for a known one try_emplace leaves the
      // stored index alone.
      auto at = shown.try_emplace(w->id, 0).first;
      for (; at->second < w->chattext->lineCount(); ++at->second)
        seen << (w->channel.isEmpty() ? w->nick : w->channel) + ": " + w->chattext->lineText(at->second);
    }
  }
  QStringList after(const QByteArray& line) {
    // Marks lines still waiting as taken before the list is cleared; otherwise they would be
    // counted as the effect of this line.
    takelines();
    seen.clear();
    feed(line);
    takelines();
    return seen;
  }
};

}  // namespace

TEST(UserMessages, EventsComeWithTheirTextsInTheirPlaceAmongTheShownLines) {
  Journal f;
  f.join("#c", "@me bob carol");
  f.join("#d", "@me bob");
  f.takelines();  // what the joins showed is not part of the cases
  struct Case {
    QByteArray line;
    QStringList seen;
  };
  // The cases share one client and build on each other: after the NICK case bob is rob, so the
  // QUIT comes from rob. The order differs by command: messages show before their event, a nick
  // change fires first and then shows in each window, and a quit goes window by window, line and
  // event in turn.
  const Case cases[] = {
      {":bob!b@h PRIVMSG #c :hi", {"#c: <bob> hi", "event Inbound Message (bob, #c, hi)"}},
      {":bob!b@h NOTICE #c :note", {"#c: NOTICE from bob: note", "event Channel Notice (bob, note)"}},
      {":ann!A@H JOIN :#c",
       {"#c: *** ann (a@h) has Joined the Channel.", "event a user is joining channel (ann, #c, a@h)"}},
      {":ann!a@h PART #c :later", {"#c: *** ann has Left the Channel.", "event a user is leaving channel (ann, #c)"}},
      {":bob!b@h TOPIC #c :new", {"#c: TOPIC by bob: new", "event Channel Topic has Changed (#c, new)"}},
      {":bob!b@h KICK #c carol :out",
       {"#c: *** carol has been Kicked by bob (out)", "event a user is kicked from channel (bob, carol, #c)"}},
      {":bob!b@h INVITE me :#e",
       {"event you receiving invitation to join a channel (#e, bob)", "status bob has Invited you to #e."}},
      {":bob!b@h NICK :rob",
       {"event A User is Changing Nickname (bob, rob)", "#c: *** bob is now rob.", "#d: *** bob is now rob."}},
      {":me!u@h NICK :me2",
       {"status You are now me2.", "event You Changing Nickname (me, me2)", "#c: *** me is now me2.",
        "#d: *** me is now me2."}},
      {":rob!b@h QUIT :gone now",
       {"#c: *** rob has Quit IRC (gone now)", "event a user is quitting irc (gone now)",
        "#d: *** rob has Quit IRC (gone now)", "event a user is quitting irc (gone now)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(f.after(c.line), c.seen) << c.line.toStdString();
}

TEST(UserMessages, PrivateMessagesAndNotices) {
  Users f;
  f.feed(":Bob!b@H PRIVMSG me :hi");
  Tpickeritem* p = f.t->windows().findprivateitem("bob");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->host, "b@h");
  EXPECT_EQ(Users::last(p), "<Bob> hi");
  // The message that opens the chat fires the request event without a window. From the next one
  // on, the event is "Inbound Message" with the chat's window.
  EXPECT_EQ(f.events.back().name, "A User is Requesting a Private Chat");
  EXPECT_EQ(f.events.back().window, nullptr);
  // A notice from a nick with an open chat shows there like a message, without the NOTICE wording
  // used in channels.
  f.feed(":Bob!b@h NOTICE me :psst");
  EXPECT_EQ(Users::last(p), "<Bob> psst");
  EXPECT_EQ(f.events.back().name, "Inbound Message");
  EXPECT_EQ(f.events.back().window, p);
  // Neither this offer text nor the sound request after it is shown in the chat, so its last line
  // stays "psst".
  f.feed(":Bob!b@h NOTICE me :DCC Send offer follows");
  f.feed(":Bob!b@h PRIVMSG me :!me song.wav");
  EXPECT_EQ(Users::last(p), "<Bob> psst");
  // A CTCP reply that answers none of our inquiries: dropped when it is one of the three we ask,
  // any other shown as a plain notice without its delimiters, trimmed.
  f.feed(":Bob!b@h NOTICE me :\x01VERSION Other 1.0\x01");
  EXPECT_EQ(Users::last(p), "<Bob> psst");
  f.feed(":Bob!b@h NOTICE me :\x01 FINGER idle 5s \x01");
  EXPECT_EQ(Users::last(p), "<Bob> FINGER idle 5s");
  Tpickeritem* c = f.join("#c");
  f.feed(":Bob!b@h NOTICE #c :\x01" "CLIENTINFO\x01");
  EXPECT_EQ(Users::last(c), "NOTICE from Bob: CLIENTINFO");
  EXPECT_EQ(f.events.back().texts, QStringList({"Bob", "CLIENTINFO"}));

  f.t->settings().you.CheckBox8 = true;
  // The blanks around the text are cut off before it is sent, as the expected answers show.
  f.t->settings().you.Edit14 = "  gone fishing ";
  // Answered once per nick while the text stands, so two away clients do not answer each other
  // for ever; a new text, another nick, or a new time away is answered again.
  const auto answers = [&](const QByteArray& line) { return f.server.lines().count(line); };
  for (int i = 0; i < 3; ++i) f.feed(":Bob!b@h PRIVMSG me :are you there");
  EXPECT_EQ(answers("PRIVMSG Bob :gone fishing"), 1);
  f.feed(":BOB!b@h PRIVMSG me :hello?");
  f.feed(":Ann!a@h PRIVMSG me :hi");
  EXPECT_EQ(answers("PRIVMSG Bob :gone fishing"), 1);
  EXPECT_EQ(answers("PRIVMSG Ann :gone fishing"), 1);
  f.t->settings().you.Edit14 = "back at six";
  f.feed(":Bob!b@h PRIVMSG me :and now?");
  EXPECT_EQ(answers("PRIVMSG Bob :back at six"), 1);
  // While the away answer is on, the messages themselves aren't added to the chat: its last line
  // is still the one from before.
  EXPECT_EQ(Users::last(p), "<Bob> FINGER idle 5s");
  // A message that arrives with the switch off ends this time away. The text is the same as
  // before, but the count goes from 1 to 2.
  f.t->settings().you.CheckBox8 = false;
  f.feed(":Bob!b@h PRIVMSG me :welcome back");
  f.t->settings().you.CheckBox8 = true;
  f.feed(":Bob!b@h PRIVMSG me :gone again?");
  EXPECT_EQ(answers("PRIVMSG Bob :back at six"), 2);
}

TEST(UserMessages, SoundRequestsAndTheFileServerTrigger) {
  Users f;
  f.t.writeFile("sounds/ding.wav", "RIFF");
  Settings& s = f.t->settings();
  s.sound.pdefaultsoundpath = f.t.folder() + "sounds/";
  Tpickeritem* w = f.join("#c", "@me bob");
  auto offered = [&](const QByteArray& nick, const QByteArray& what) {
    // Only the start of the offer is compared, as what follows it, such as address and port,
    // differs from run to run.
    const QByteArray head = "PRIVMSG " + nick + " :\x01" + what;
    return std::any_of(f.server.lines().begin(), f.server.lines().end(),
                       [&](const QByteArray& l) { return l.startsWith(head); });
  };
  struct Case {
    bool accept;
    QByteArray line;  // from the nick s + number
    bool sent;
  };
  // The file name must be a plain one: "../sounds/ding.wav" leads to the existing file and is
  // refused all the same. The nick in the request ignores case, and a blank after the name does no
  // harm.
  const Case cases[] = {
      {true, "PRIVMSG #c :!ME ding.wav ", true},           {true, "PRIVMSG me :!me ding.wav", true},
      {false, "PRIVMSG #c :!me ding.wav", false},  // requests not accepted
      {true, "PRIVMSG #c :!ann ding.wav", false},  // asked of another nick
      {true, "PRIVMSG #c :!me ../sounds/ding.wav", false}, {true, "PRIVMSG #c :!me ..", false},
      {true, "PRIVMSG #c :!me none.wav", false},           {true, "PRIVMSG #c :!me", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new nick for each case, so an offer made in an earlier case can't pass for this one's.
    const QByteArray nick = "s" + QByteArray::number(++n);
    s.sound.CheckBox15 = c.accept;
    f.feed(":" + nick + "!u@h " + c.line);
    EXPECT_EQ(offered(nick, "DCC SEND ding.wav "), c.sent) << c.line.toStdString();
  }
  EXPECT_EQ(Users::last(w), "<s8> !me");  // a request in a channel is still said there
  // The private request was served without opening a chat with its sender.
  EXPECT_FALSE(f.t->windows().findprivateitem("s2"));

  // The file server's trigger, ignoring case, in a channel or privately; only while it is on.
  f.feed(":bob!b@h PRIVMSG #c :!fileserve");
  EXPECT_FALSE(offered("bob", "DCC CHAT chat "));
  s.fileserver.RadioButton1 = true;
  f.feed(":bob!b@h PRIVMSG #c :!fileserve");
  EXPECT_TRUE(offered("bob", "DCC CHAT chat "));
  EXPECT_EQ(Users::last(w), "<bob> !fileserve");
  // The trigger is compared without outer blanks and case, so " Files " answers to "FILES". The
  // request comes from carol because bob already has an offer that would satisfy the check.
  s.fileserver.Edit23 = " Files ";
  f.feed(":carol!c@h PRIVMSG me :FILES");
  EXPECT_TRUE(offered("carol", "DCC CHAT chat "));
}

TEST(ChatRequests, PrivateMessageFindsTheNickFirstThenFollowsTheAddress) {
  Users f;
  ChatRequests& r = f.t->chatrequests();
  // Both chats have the same address and bob's comes first in the list, so a search by address
  // alone would pick bob for any of the nicks below.
  Tpickeritem* bob = f.t->chatwindows().createprivatewindow("bob", "u@h");
  Tpickeritem* ann = f.t->chatwindows().createprivatewindow("ann", "u@h");
  // The exact nick wins over an earlier chat with the same address.
  r.privatemessagein("ann", "u@h", "<ann> hi");
  EXPECT_EQ(Users::last(ann), "<ann> hi");
  EXPECT_EQ(Users::lines(bob), 0);
  // A third nick at that address takes over the first chat in list order.
  r.privatemessagein("bobby", "u@h", "<bobby> it's me");
  EXPECT_EQ(bob->nick, "bobby");
  EXPECT_EQ(bob->caption, "bobby");
  EXPECT_EQ(bob->titlepanel->property("caption").toString(), "Private Chat with bobby");
  EXPECT_EQ(bob->chattext->lineText(0), "bob is now bobby.");
  EXPECT_EQ(Users::last(bob), "<bobby> it's me");
  // Services never take a chat over.
  r.privatemessagein("NickServ", "u@h", "<NickServ> identify");
  // NickServ came from the shared address too, yet got a window of its own instead of renaming a
  // chat.
  EXPECT_TRUE(f.t->windows().findprivateitem("nickserv"));
}

TEST(ChatRequests, RefusingPrivateChatsSparesServicesAndOpenChats) {
  Users f;
  // Refuses chats that others begin. Services are let through by name, ignoring case, and a chat
  // that is already open goes on receiving.
  f.t->settings().privatechat.CheckBox11 = true;
  ChatRequests& r = f.t->chatrequests();
  Tpickeritem* bob = f.t->chatwindows().createprivatewindow("bob", "b@h");
  r.privatemessagein("carol", "c@h", "<carol> hi");
  EXPECT_FALSE(f.t->windows().findprivateitem("carol"));
  r.privatemessagein("NICKSERV", "n@h", "<NICKSERV> hi");
  EXPECT_TRUE(f.t->windows().findprivateitem("nickserv"));
  r.privatemessagein("bob", "b@h", "<bob> hi");
  EXPECT_EQ(Users::last(bob), "<bob> hi");
}

// The server joins us to more channels, and strangers open more private chats, than the bounds:
// the windows stop there with one status line each, and the user may still open a chat.
TEST(ChatRequests, WindowsOthersOpenStopAtTheirBoundsWithOneStatusLine) {
  Users f;
  const int channels = WindowList::maxchannelwindows, privates = WindowList::maxprivatewindows;
  QByteArray flood;
  for (int i = 0; i < channels + 3; ++i) flood += ":me!u@h JOIN :#c" + QByteArray::number(i) + "\r\n";
  // The last line gets its ending when it is sent, like every other fed line; the chop avoids a
  // doubled one.
  flood.chop(2);
  f.feed(flood);
  WindowList& w = f.t->windows();
  EXPECT_EQ(w.windowcount(windowkinds::channel), channels);
  // The names count from 0, so "#c" with the bound as its number is the first channel that got no
  // window.
  EXPECT_FALSE(w.findchannelitem("#c" + QString::number(channels)));
  const QString full = QString::number(channels) +
                       " channel windows are open: channels the server joins you to get no window until one "
                       "is closed.";
  EXPECT_EQ(f.status().count(full), 1);
  // Once one is closed there is room for one more, and the next refusal says so again.
  w.closechannelwindow("#c0");
  f.feed(":me!u@h JOIN :#late1");
  f.feed(":me!u@h JOIN :#late2");
  EXPECT_TRUE(w.findchannelitem("#late1"));
  EXPECT_FALSE(w.findchannelitem("#late2"));
  EXPECT_EQ(f.status().count(full), 2);

  ChatRequests& r = f.t->chatrequests();
  // Nick and address both differ each time; with a shared address the messages would take over one
  // chat instead of opening new ones.
  for (int i = 0; i < privates + 3; ++i)
    r.privatemessagein("n" + QString::number(i), "u@h" + QString::number(i), "hi");
  EXPECT_EQ(w.windowcount(windowkinds::privatechat), privates);
  EXPECT_EQ(f.status().count(QString::number(privates) +
                                     " private chats are open: messages from new nicks are dropped until "
                                     "one is closed."),
            1);
  r.privatemessagein("n0", "u@h0", "still here");  // an open chat still gets its lines
  EXPECT_EQ(Users::last(w.findprivateitem("n0")), "still here");
  r.openprivatechat("friend");  // the user's own choice is never refused
  EXPECT_TRUE(w.findprivateitem("friend"));
}

TEST(ChatRequests, JoinAndOpenAskOnlyForWhatIsNotThere) {
  Users f;
  ChatRequests& r = f.t->chatrequests();
  // A blank name must be ignored: it is no channel to ask for.
  r.joinchannel("  ");
  r.joinchannel("#new");
  EXPECT_EQ(f.status().last(), "Trying to Join #new.");
  EXPECT_TRUE(f.server.waitForLine("JOIN #new"));
  // Asking alone makes no window. The server's JOIN does, and only with it does the next request
  // count as being there already.
  f.join("#new");
  r.joinchannel("#NEW");
  EXPECT_EQ(f.status().last(), "You are already on #NEW.");

  const int lines = int(f.status().size());
  r.openprivatechat("ME");
  // A chat with oneself is refused silently: no status line and no window.
  EXPECT_EQ(f.status().size(), lines);
  EXPECT_FALSE(f.t->windows().findprivateitem("me"));
  f.t->settings().privatechat.Edit18 = " bob ";
  r.Button13Click();
  Tpickeritem* bob = f.t->windows().findprivateitem("bob");
  ASSERT_TRUE(bob);
  // The user gave only a nick, so the address isn't known yet.
  EXPECT_TRUE(bob->host.isEmpty());
  EXPECT_FALSE(bob->shown);
  r.openprivatechat("BOB");
  EXPECT_EQ(f.status().last(), "Already in a Private Chat with bob");
}
