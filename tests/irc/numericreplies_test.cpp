/*
 * Follows server lines from the parser to their effects: parsereply cuts a line into words, and
 * the client turns it into status lines, text in the server view, nick changes or channel state.
 * The fixture connects with the own nicks alpha, beta and gamma and hands lines straight to the
 * link, so an effect can be checked right after its line. The stage of the connection matters:
 * until the login is complete, a nick in use makes the client try the next own nick, and
 * afterwards it merely prints an error. A 001 followed by a 376 completes the login.
 */
#include "irc/numericreplies.h"

#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/picker.h"
#include "chat/windowlist.h"
#include "ircfixture.h"

TEST(NumericParse, WordsOfAReply) {
  ServerReply r;
  ASSERT_TRUE(parsereply(":srv 401 me bob :No such nick", r));
  EXPECT_EQ(r.prefix, ":srv");
  EXPECT_EQ(r.command, "401");
  EXPECT_EQ(r.target, "me");
  EXPECT_EQ(r.rest, "bob :No such nick");
  EXPECT_EQ(r.text, "bob :No such nick");
  // The param is the first word of the rest, and resthasblank tells that more follows it. The
  // error replies depend on that flag.
  EXPECT_EQ(r.param, "bob");
  EXPECT_TRUE(r.resthasblank);
  // The same object is filled again, so the rest must be emptied and not keep the text of the line
  // before. A reply that ends after the target is still valid.
  ASSERT_TRUE(parsereply(":srv 001 me", r));
  EXPECT_EQ(r.rest, "");
  // Without a target word the line is refused, since a reply needs prefix, command and target.
  EXPECT_FALSE(parsereply(":srv 001", r));
  EXPECT_FALSE(parsereply(":srv", r));
  // A single colon is removed and a pair becomes one colon. The run of three is a pair and a
  // single one, so it also leaves one.
  EXPECT_EQ(removecolons("a:b::c:::d"), "ab:c:d");
  // A name of prefixes alone names no member.
  EXPECT_EQ(namesentries("@op +voice plain  @"), QStringList({"aop", "bvoice", "cplain"}));
}

TEST(NumericParse, CommandsOnConnect) {
  // A command begins at a slash, and the character ahead of the next slash is dropped as the
  // separator. Text without a slash therefore holds no command at all.
  const std::pair<QString, QStringList> cases[] = {
      {" /join #a /join #b ", {"/join #a", "/join #b"}},
      {"join #a", {}},
      {"/join #a/join #b", {"/join #", "/join #b"}},  // without the blank the first loses a character
      {"/msg nick hi", {"/msg nick hi"}},
      {"", {}},
  };
  for (const auto& [text, commands] : cases) EXPECT_EQ(connectcommands(text), commands) << text.toStdString();
}

namespace {

// A client connected to the fake server, fed server lines directly.
struct Numerics : IrcFixture {
  Numerics() {
    // The nicks must be loaded before connecting, because the connection starts with the current
    // one. The comma at the end is needed too, as text after the last comma is not taken as a
    // nick.
    nicks().loadnicks("alpha,beta,gamma,", "alpha");
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(connect());
    // Drops what was sent while connecting, so that sent() begins with the lines a test causes.
    server.clearLines();
  }
  void feed(const QString& line) { link().processserverline(line); }
  void login() {
    feed(":srv 001 alpha :Welcome");
    feed(":srv 376 alpha :End");
  }
  QStringList shown() {
    QStringList out;
    for (int i = 0; i < t->servermsgview()->lineCount(); ++i) out << t->servermsgview()->lineText(i);
    return out;
  }
};

}  // namespace

TEST(Numerics, FirstReplyLearnsThePrefixAndTheNickAndIsNotShown) {
  Numerics f;
  f.feed(":irc.x 001 Alpha :Welcome Alpha");
  // The prefix is stored with its colon, which is why its size is 6 and not 5.
  EXPECT_EQ(f.link().servername(), ":irc.x");
  EXPECT_EQ(f.link().servername().size(), 6);
  // The server's spelling of the nick replaces the one the client connected with.
  EXPECT_EQ(f.link().mynick(), "Alpha");
  EXPECT_EQ(f.status().last(), "You are now Alpha.");
  EXPECT_TRUE(f.shown().isEmpty());
  // The same numeric is ordinary text once the prefix is known, so now it is shown.
  f.feed(":irc.x 001 Alpha :Again");
  EXPECT_EQ(f.shown(), QStringList({"Again"}));
}

TEST(Numerics, AuthOrStarNoticeFirstIsShownAndTheNickComesWith001) {
  // Before it has accepted a nick, a server may address the client as AUTH or *. Neither may be
  // taken for the own nick, so such a line teaches just the prefix.
  for (const QString target : {"AUTH", "*"}) {
    Numerics f;
    f.link().setmynick("alpha");
    f.feed(":irc.x NOTICE " + target + " :*** Looking up your hostname");
    EXPECT_EQ(f.link().servername(), ":irc.x");
    EXPECT_EQ(f.shown(), QStringList({"*** Looking up your hostname"}));
    EXPECT_EQ(f.link().mynick(), "alpha");
    EXPECT_FALSE(f.status().contains("You are now *."));
    // The nick follows the 001 even where it differs from the one asked for, here "Alph" for
    // "alpha".
    f.feed(":irc.x 001 Alph :Welcome");
    EXPECT_EQ(f.link().mynick(), "Alph");
    EXPECT_EQ(f.status().last(), "You are now Alph.");
    // Lines of users go to the user-message processor.
    f.feed(":bob!u@h PRIVMSG Alph :hi");
    // No window for bob was opened beforehand, so finding one shows that the message itself
    // created it.
    Tpickeritem* chat = f.t->windows().findprivateitem("bob");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->chattext->lineText(0), "<bob> hi");
  }
}

TEST(Numerics, RotationTriesEveryOwnNickOnceThenGivesUp) {
  Numerics f;
  f.feed(":srv 433 * alpha :Nickname already in use");
  EXPECT_TRUE(f.link().servername().isEmpty());  // the next reply is a first reply again
  EXPECT_EQ(f.status().last(), "alpha is already in use, trying beta instead...");
  f.feed(":srv 433 * beta :Nickname already in use");
  EXPECT_EQ(f.status().last(), "beta is already in use, trying gamma instead...");
  // There are two NICK lines for three nicks: alpha was sent while connecting, and after gamma is
  // refused none is left to try.
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NICK beta", "NICK gamma"}));
  f.feed(":srv 433 * gamma :Nickname already in use");
  const QStringList st = f.status();
  EXPECT_EQ(st.mid(st.size() - 2),
            QStringList({"All your Nicknames are in use by other users.  Please create a new "
                         "Nickname.",
                         "Disconnected."}));
  EXPECT_FALSE(f.link().isconnected());
}

TEST(Numerics, RotationEndsAlsoWhenTheStartNickIsNotAnOwnNick) {
  Numerics f;  // connected as "alpha"; the list changes to nicks without it
  f.nicks().loadnicks("b1,b2,", "zzz");
  // The start nick "zzz" is not in the list, so going round can never come back to it. The end has
  // to be found from the nicks already tried: zzz leads to b1, then to b2, and the next would be
  // b1 again.
  f.link().setnickrotation("zzz", {"zzz"});
  f.feed(":srv 433 * zzz :in use");
  f.feed(":srv 433 * b1 :in use");
  f.feed(":srv 433 * b2 :in use");  // b1 again would loop forever
  // One line each for b1 and b2; the third refusal disconnects without trying another.
  EXPECT_EQ(f.status().filter("trying").size(), 2);
  EXPECT_EQ(f.status().last(), "Disconnected.");
}

TEST(Numerics, RefusedNickAfterTheFirstReplyRotatesDuringTheLoginAndOnlyReportsAfter) {
  Numerics f;
  // This notice uses up the role of first reply, so the refusals below take the path for a server
  // that is already known.
  f.feed(":srv NOTICE * :*** hello");
  f.feed(":srv 433 * alpha :Nickname already in use");
  EXPECT_EQ(f.status().last(), "alpha is already in use, trying beta instead...");
  // While nicks are being tried, the own nick changes at once, without waiting for the server to
  // accept it.
  EXPECT_EQ(f.link().mynick(), "beta");
  // An unusable nick moves on just like one in use, as long as no 001 has named a nick.
  f.feed(":srv 432 * beta :Erroneous Nickname");
  EXPECT_EQ(f.link().mynick(), "gamma");
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NICK beta", "NICK gamma"}));
  f.feed(":srv 001 gamma :Welcome");
  f.feed(":srv 376 gamma :End");
  ASSERT_TRUE(f.link().loggedin());
  // The client now holds gamma, so a refused wish for alpha costs nothing: it is reported and the
  // connection stays.
  f.feed(":srv 433 gamma alpha :Nickname already in use");
  EXPECT_EQ(f.status().last(), "ERROR: alpha is already in use.");
  EXPECT_TRUE(f.link().isconnected());
}

TEST(Numerics, NickNotAllowedOnceTheServerNamedOneOnlyReportsDuringTheLogin) {
  Numerics f;
  f.feed(":srv 001 alpha :Welcome");
  ASSERT_FALSE(f.link().loggedin());
  // The 001 has settled on alpha, so the client already has a valid nick. Moving on here would
  // give that nick up because of a mistyped one.
  f.feed(":srv 432 alpha b@d :Erroneous Nickname");
  EXPECT_EQ(f.status().last(), "ERROR: b@d cannot be used as a Nickname.");
  EXPECT_EQ(f.link().mynick(), "alpha");
  EXPECT_TRUE(f.sent().isEmpty());
  // A nick in use still moves on while the login runs.
  f.feed(":srv 433 alpha beta :Nickname already in use");
  EXPECT_EQ(f.status().last(), "beta is already in use, trying gamma instead...");
  EXPECT_TRUE(f.link().isconnected());
}

TEST(Numerics, InformationalRepliesAndTheUserCounts) {
  Numerics f;
  f.login();
  f.feed(":srv 002 alpha :Your host is srv");
  f.feed(":srv NOTICE alpha :a notice");
  f.feed(":srv 251 alpha :There are 5 users:: and 0 services");
  f.feed(":srv 252 alpha 2 :operator(s) online");
  f.feed(":srv 254 alpha 12 :channels formed");
  // The 005 is used for its settings and does not appear among the shown lines, unlike the unknown
  // 999 below.
  f.feed(":srv 005 alpha CHANTYPES=# :are supported");
  f.feed(":srv 999 alpha :unknown");
  // A command that is neither a number nor known is dropped without any text.
  f.feed(":srv ABC alpha :not a number");
  // The text of the 251 is kept until the 252 is appended to it after a comma. Its double colon
  // has become a single one on the way.
  EXPECT_EQ(f.t->numerics().lusertext, "There are 5 users: and 0 services, 2 operator(s) online");
  EXPECT_EQ(f.t->numerics().totalchannels, 12);
  // The status window gets both counts as one joined line, whereas the server view shows them as
  // two lines.
  const QStringList st = f.status();
  EXPECT_EQ(st.mid(st.size() - 2),
            QStringList({"There are 5 users: and 0 services, 2 operator(s) online", "12 channels formed"}));
  // A reply the table does not know is shown as its text, so a server's refusals are seen.
  EXPECT_EQ(f.shown(), QStringList({"Your host is srv", "a notice", "There are 5 users: and 0 services",
                                    "2 operator(s) online", "12 channels formed", "unknown"}));
  // The colon of a trailing parameter is never shown (InspIRCd's 004, irc2's 265 and 266).
  const qsizetype seen = f.shown().size();
  f.feed(":srv 004 alpha insp.test InspIRCd-3 iosw biklmnopstv :bklov");
  f.feed(":srv 265 alpha 2 2 :Current local users 2, max 2");
  f.feed(":srv 461 alpha KICK :Not enough parameters");
  f.feed(":srv 305 alpha :You are no longer marked as being away");
  f.feed(":srv 338 alpha bob 127.0.0.1 :actually using host");
  EXPECT_EQ(f.shown().mid(seen), QStringList({"insp.test InspIRCd-3 iosw biklmnopstv bklov",
                                    "2 2 Current local users 2, max 2", "KICK Not enough parameters",
                                    "You are no longer marked as being away", "bob 127.0.0.1 actually using host"}));
  // A count that is not a number sets the total to 60000 and does not keep the 12 from before.
  f.feed(":srv 254 alpha :none");
  EXPECT_EQ(f.t->numerics().totalchannels, 60000);
  f.feed(":srv 301 alpha bob :gone for lunch");
  EXPECT_EQ(f.status().last(), "bob is AWAY (gone for lunch)");
}

TEST(Numerics, ServerTextMarksTheHiddenServerMessagesRowOnce) {
  Numerics f;
  f.login();
  Tpickeritem* row = f.t->windows().at(1);
  int repaints = 0;
  // Connected after the login, so repaints caused by the login's own text are not counted.
  QObject::connect(&f.t->picker(), &Picker::copytoscreen, [&] { ++repaints; });
  row->unseen = false;
  f.feed(":srv 372 alpha :- one");
  f.feed(":srv 372 alpha :- two");
  EXPECT_TRUE(row->unseen);
  // The second line finds the row marked already and asks for no repaint. Without that check a
  // long message of the day would repaint the list for each of its lines.
  EXPECT_EQ(repaints, 1);
  row->unseen = false;
  row->state = 2;  // shown
  f.feed(":srv 372 alpha :- three");
  EXPECT_FALSE(row->unseen);
}

TEST(Numerics, ErrorRepliesGiveTheirStatusLines) {
  Numerics f;
  f.login();
  // The replies are fed without their prefix, which the loop adds. Some lines use just the first
  // word of the rest, while 443, 467 and 482 repeat all of it with its colon. The double blanks
  // belong to the expected texts.
  const std::pair<QString, QString> cases[] = {
      {"401 alpha bob :No such nick", "ERROR: bob doesn't exist on this IRC Network."},
      {"402 alpha irc.y :No such server", "ERROR: irc.y is not a server on this IRC Network."},
      {"403 alpha #x :No such channel", "ERROR: #x does not exist on this IRC Network."},
      {"404 alpha #x :Cannot send", "ERROR:  Cannot send to #x."},
      {"405 alpha #x :Too many", "ERROR:  The IRC Server won't allow you to join any more channels."},
      {"406 alpha bob :There was no such nick", "ERROR: bob doesn't exist on this IRC Network."},
      {"407 alpha bob :Duplicate", "ERROR: Duplicate recipients. No message send to bob."},
      {"411 alpha PRIVMSG :No recipient", "ERROR: No recipient given for this command: PRIVMSG"},
      {"412 alpha x :No text", "ERROR: No text to send"},
      {"421 alpha FOO :Unknown command", "ERROR: Unknown command: FOO"},
      {"422 alpha x :MOTD missing", "ERROR: Server has no MOTD."},
      {"432 alpha b@d :Erroneous", "ERROR: b@d cannot be used as a Nickname."},
      {"436 alpha bob :Nickname collision KILL", "ERROR: Nickname collision on bob."},
      {"442 alpha #x :Not on channel", "ERROR: You're not on #x"},
      {"443 alpha bob #x :is already on channel", "ERROR: bob #x :is already on channel"},
      {"467 alpha #x :Key already set", "ERROR: #x :Key already set"},
      {"471 alpha #x :full", "ERROR: Can't Join #x because it is full."},
      {"473 alpha #x :invite", "ERROR: #x is Invite-Only.  You can't Join it."},
      {"474 alpha #x :banned", "ERROR: Can't Join #x.  You're Banned from this Channel."},
      {"475 alpha #x :bad key", "ERROR: Wrong Channel Password."},
      {"482 alpha #x :not op", "ERROR: #x :not op"},
  };
  for (const auto& [reply, line] : cases) {
    f.feed(":srv " + reply);
    EXPECT_EQ(f.status().last(), line) << reply.toStdString();
  }
  // Taken after the last valid error, so the comparison below shows that the three short lines add
  // nothing.
  const int count = int(f.status().size());
  f.feed(":srv 401 alpha bob");  // no blank in the rest: ignored, up to the last of these errors
  f.feed(":srv 401 alpha");
  f.feed(":srv 482 alpha #x");
  EXPECT_EQ(f.status().size(), count);
  // None of these errors may end the connection, and that includes the nick errors 432 and 436, as
  // the login is complete.
  EXPECT_TRUE(f.link().isconnected());
}

TEST(Numerics, TopicNamesAndChannelModesReachTheChannelWindow) {
  Numerics f;
  f.login();
  Tpickeritem* chan = f.t->chatwindows().createchannelwindow("#chan");
  const Tchannel& state = *chan->channelstate;

  // The reply says "#Chan" and the window is "#chan", so the name is matched without regard to
  // case. The caption uses the window's spelling.
  f.feed(":srv 332 alpha #Chan :the \x02topic\x02 here");
  EXPECT_EQ(state.topic, "the \x02topic\x02 here");
  // The topic is stored with its formatting codes, and just the caption has them removed.
  EXPECT_EQ(chan->titlepanel->property("caption").toString(), "#chan: the topic here");
  f.feed(":srv 332 alpha #nowindow :ignored");

  f.feed(":srv 353 alpha = #chan :@bob +ALPHA carol");
  // The own nick is found in the list as "ALPHA" despite the case, and its + gives the own status.
  EXPECT_EQ(state.mystatus, Mystatus::voice);
  f.feed(":srv 353 alpha @ #chan :@alpha");
  EXPECT_EQ(state.mystatus, Mystatus::op);
  // The second reply names alpha again. The own status follows it to operator, but the entry from
  // the first reply stays as "bALPHA", so the nick is not listed twice.
  EXPECT_EQ(state.nicklist.entries(), QStringList({"abob", "bALPHA", "ccarol"}));

  // The modes the server reports after a join are set without a line.
  const int lines = chan->chattext->lineCount();
  f.feed(":srv 324 alpha #chan +tnl 50");
  EXPECT_TRUE(state.modet);
  EXPECT_TRUE(state.moden);
  EXPECT_TRUE(state.haslimit);
  EXPECT_EQ(state.limit, 50);
  EXPECT_EQ(chan->chattext->lineCount(), lines);
  // The last argument in the trailing form, as InspIRCd sends it.
  f.feed(":srv 324 alpha #chan +klnt key :5");
  // The words go to the letters in their order: k takes "key" and l takes ":5", whose colon has to
  // be removed before it is read as a number.
  EXPECT_EQ(state.key, "key");
  EXPECT_EQ(state.limit, 5);
}
