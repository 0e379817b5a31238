/*
 * Checks the rules that turn one script object, one event and the state of a window into a list of
 * actions. The rules are called as plain functions, with no client or connection: a line to send,
 * a line to show, a file offer or a kick-ban comes back as data and is compared whole, order
 * included. Most tests are tables of cases that go through one check function. The list and mask
 * matching that the rules depend on is tested directly as well.
 */
#include "scripts/objectrules.h"

#include <gtest/gtest.h>

namespace {

const QString A = QString(QChar(1));  // the CTCP byte

Scriptaction send(const QString& line) { return {Scriptaction::send, line}; }
// Lines that show the user's own words in a channel are expected with kind 2, notices about a rule
// with 0.
Scriptaction show(const QString& line, int kind = 0) { return {Scriptaction::show, line, kind}; }

// With sendto "0" everyone is greeted, with "1" only the listed nicks. For sendas, "0" is a
// private message, "1" a notice, "2" a private action, "3" a channel message and "4" a channel
// action.
tscriptgreetobject greet(const QString& channel, const QString& sendto, const QString& nicks,
                         const QString& sendas,
                         const QString& message = "Hi <nick> in <channel> from <yournick>") {
  return {"channelautogreet", channel, message, sendto, nicks, sendas};
}

const Eventscene op{"op", "me", true};
// Differs from op only in the status: greetings still work with it, while giving operator status
// and protecting do not.
const Eventscene voiced{"voice", "me", true};

// The meaning of s depends on the event: nick, channel and perhaps address for a join; kicker,
// victim and channel for a kick; nick, channel and text for a message.
struct Case {
  const char* what;
  tscriptobject object;
  QString event;
  QStringList s;
  Eventscene scene;
  QList<Scriptaction> expected;
};

// A failed EXPECT does not end the test, so one run reports every failing case, each by its text
// in what.
void check(const Case& c) {
  EXPECT_EQ(scriptobjectactions(c.object, c.event, c.s, c.scene), c.expected) << c.what;
}

// The case of the letters matters to the rules: the greeting below ignores the same name written
// with a capital "A".
const QString joining = "a user is joining channel";
const QString leaving = "a user is leaving channel";
const QString kicked = "a user is kicked from channel";
const QString deopped = "A User is No longer Channel Operator";
const QString message = "Inbound Message";

}  // namespace

TEST(ScriptObjectRules, GreetAndFarewell) {
  const QStringList bob{"bob", "#chan"};
  // The default message with bob, #chan and me gives "Hi bob in #chan from me". A channel greeting
  // yields two actions, the line to send and then the line to show. <word> has no value in a
  // greeting and becomes a fixed filler.
  const Case cases[] = {
      {"private message",
       greet("#chan", "0", "", "0"),
       joining,
       bob,
       op,
       {send("PRIVMSG bob :Hi bob in #chan from me")}},
      {"notice",
       greet("#chan", "0", "", "1"),
       joining,
       bob,
       op,
       {send("NOTICE bob :Hi bob in #chan from me")}},
      {"private action",
       greet("#chan", "0", "", "2"),
       joining,
       bob,
       op,
       {send("PRIVMSG bob :" + A + "ACTION Hi bob in #chan from me" + A)}},
      {"channel message, shown",
       greet("#chan", "0", "", "3"),
       joining,
       bob,
       voiced,
       {send("PRIVMSG #chan :Hi bob in #chan from me"), show("<me> Hi bob in #chan from me", 2)}},
      {"channel action, shown",
       greet("#chan", "0", "", "4"),
       joining,
       bob,
       op,
       {send("PRIVMSG #chan :" + A + "ACTION Hi bob in #chan from me" + A),
        show("* me Hi bob in #chan from me", 2)}},
      {"no raw line for greetings", greet("#chan", "0", "", "5"), joining, bob, op, {}},
      {"channel All greets everywhere",
       greet("All", "0", "", "0", "x"),
       joining,
       {"bob", "#other"},
       op,
       {send("PRIVMSG bob :x")}},
      {"other channel", greet("#chan", "0", "", "0"), joining, {"bob", "#other"}, op, {}},
      {"listed nick", greet("#chan", "1", "ann,BOB,", "0", "x"), joining, bob, op, {send("PRIVMSG bob :x")}},
      {"nick after the last comma is no item",
       greet("#chan", "1", "ann,bob", "0", "x"),
       joining,
       bob,
       op,
       {}},
      {"empty nick list greets nobody", greet("#chan", "1", "", "0", "x"), joining, bob, op, {}},
      {"unknown sendto", greet("#chan", "2", "bob,", "0", "x"), joining, bob, op, {}},
      {"word placeholder",
       greet("#chan", "0", "", "0", "<word>"),
       joining,
       bob,
       op,
       {send("PRIVMSG bob :zemptyslotx")}},
      {"greeting ignores leaving", greet("#chan", "0", "", "0"), leaving, bob, op, {}},
      {"trigger case counts", greet("#chan", "0", "", "0"), "A user is joining channel", bob, op, {}},
      {"farewell",
       tscriptfarewellobject{"channelautofarewell", "#chan", "Bye <nick>", "0", "", "1"},
       leaving,
       bob,
       op,
       {send("NOTICE bob :Bye bob")}},
      {"farewell ignores joining",
       tscriptfarewellobject{"channelautofarewell", "#chan", "Bye", "0", "", "1"},
       joining,
       bob,
       op,
       {}},
  };
  for (const Case& c : cases) check(c);
}

TEST(ScriptObjectRules, OpAndVoice) {
  const tscriptautoopobject autoop{"channelautoop", "#chan", "nomatch!*@*,*!*bob@*.example.org,"};
  const tscriptautovoiceobject autovoice{"channelautovoice", "all", "bob!*@*,"};
  const QStringList bob{"bob", "#chan", "~bob@host.example.org"};
  const Case cases[] = {
      {"second mask", autoop, joining, bob, op, {send("MODE #chan +o bob")}},
      {"voice", autovoice, joining, bob, op, {send("MODE #chan +v bob")}},
      {"not an operator", autoop, joining, bob, voiced, {}},
      {"other channel", autoop, joining, {"bob", "#x", "~bob@host.example.org"}, op, {}},
      {"address does not match", autoop, joining, {"bob", "#chan", "~bob@host.example.com"}, op, {}},
  };
  for (const Case& c : cases) check(c);
}

TEST(ScriptObjectRules, AddressMasks) {
  // The list holds masks that each end with a comma, and a mask must cover the whole of
  // nick!address, ignoring case. For example "*!u@*" fails on bob!uu@h, because a single u stands
  // between "!" and "@", and "b*b" fails on bobby because of the final y.
  const struct {
    const char* list;
    const char* nick;
    const char* address;
    bool matches;
  } cases[] = {
      {"*!*@*,", "bob", "u@h.example.org", true},
      {"BOB!U@H.Example.ORG,", "bob", "u@h.example.org", true},
      {"*!*@*.example.org,", "bob", "u@h.example.org", true},
      {"*!*@*.example.org,", "bob", "u@h.example.org.evil.net", false},  // the whole host counts
      {"*!*@h,", "bob", "u@h.example.org", false},
      {"*!*@h.*,", "bob", "u@h.evil.net", true},
      {"b*b!*@*,", "bob", "u@h", true},
      {"b*b!*@*,", "bobby", "u@h", false},
      {"*!u@*,", "bob", "uu@h", false},
      {"bob,", "bob", "u@h", false},   // a mask without "!"
      {"*,", "bob", "u@h", false},     // matches no one, however wide
      {"*@*,", "bob", "u@h", false},
      {"*!*@*", "bob", "u@h", false},  // after the last comma: no mask
      {"", "bob", "u@h", false},
      {"x!*@*,*!*@*,", "bob", "u@h", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(addressmatches(c.list, c.nick, c.address), c.matches)
        << c.list << " " << c.nick << "!" << c.address;
  // Two stars in a row act like one: here they take "X" together and the last star takes "Y".
  EXPECT_TRUE(wildcardmatches("a**b*", "aXbY"));
  EXPECT_TRUE(wildcardmatches("*", ""));
  EXPECT_FALSE(wildcardmatches("a", ""));
}

TEST(ScriptObjectRules, IsInList) {
  EXPECT_TRUE(isinlist("ann,Bob,", "bob"));
  // An item counts only once a comma closes it, so a list must end with a comma or its last nick
  // is lost.
  EXPECT_FALSE(isinlist("ann,bob", "bob"));
  // Items are compared whole; the start of a nick is not enough.
  EXPECT_FALSE(isinlist("ann,bob,", "bo"));
  EXPECT_TRUE(isinlist(",", ""));
  EXPECT_FALSE(isinlist("0", "0"));
}

TEST(ScriptObjectRules, Protect) {
  // Response "0" kicks, "1" takes operator status away and "2" kicks and bans; other values do
  // nothing. The second protected nick really contains two backslashes and a b, which look like a
  // typed code for bold.
  auto protect = [](const QString& response, const QString& kickmsg = "") {
    return tscriptautoprotectobject{"channelautoprotect", "#chan", "vic,v\\\\b,", kickmsg, response};
  };
  // The one who acted comes first, then the victim, then the channel. The same list serves the
  // kick and the de-op event.
  const QStringList kick{"evil", "vic", "#chan"};
  const QString alert = "PROTECTION ALERT- evil has Kicked vic.  Responding...";
  const QString deopalert = "PROTECTION ALERT- evil has De-Opped vic.  Responding...";
  // The victim gets the status back before the other one loses it.
  const QList<Scriptaction> reop{send("MODE #chan +o vic"), show("PROTECTION - Re-Opping vic...")};
  // The alert comes before the commands. <nick> in a kick message is the victim, not the one being
  // kicked: "bye <nick>" gives "bye vic". Typed codes must be converted before the nick is filled
  // in; the other way round, the backslashes in the nick v\\b would turn into a bold byte as well.
  // "ME" is the user's own nick in other case, and the user is not punished for a kick of their
  // own.
  const Case cases[] = {
      {"kick with an empty message",
       protect("0"),
       kicked,
       kick,
       op,
       {show(alert), send("Kick #chan :evil"), show("PROTECTION - Kicking evil...")}},
      {"kick with a message",
       protect("0", "bye <nick> <word>"),
       kicked,
       kick,
       op,
       {show(alert), send("KICK #chan evil :bye vic zemptyslotx"), show("PROTECTION - Kicking evil...")}},
      {"de-op answered by de-op", protect("1"), deopped, kick, op,
       QList<Scriptaction>{show(deopalert)} + reop +
           QList<Scriptaction>{send("MODE #chan -o evil"), show("PROTECTION - De-Opping evil...")}},
      {"kick-ban",
       protect("2"),
       kicked,
       kick,
       op,
       {show(alert),
        send("Kick #chan :evil"),
        {Scriptaction::kickban, "evil"},
        show("PROTECTION - KickBanning evil...")}},
      {"typed codes converted once, not those of a nick",
       protect("0", "\\\\bout <nick>"),
       kicked,
       {"evil", "v\\\\b", "#chan"},
       op,
       {show("PROTECTION ALERT- evil has Kicked v\\\\b.  Responding..."),
        send("KICK #chan evil :\x02out v\\\\b"), show("PROTECTION - Kicking evil...")}},
      {"unknown response does nothing", protect("3"), kicked, kick, op, {}},
      {"not an operator", protect("0"), kicked, kick, voiced, {}},
      {"not protected", protect("0"), kicked, {"evil", "other", "#chan"}, op, {}},
      {"other channel", protect("0"), kicked, {"evil", "vic", "#x"}, op, {}},
      {"the user's own kick", protect("0"), kicked, {"ME", "vic", "#chan"}, op, {}},
      {"join is no trigger", protect("0"), joining, kick, op, {}},
  };
  for (const Case& c : cases) check(c);
}

TEST(ScriptObjectRules, AutoSend) {
  // Option "0" offers the file to everyone and "1" only to the nicks on the list, which here is
  // ann.
  auto autosend = [](const QString& channel, const QString& keyword, const QString& option) {
    return tscriptautosendobject{"channelautosend",         channel, "ann,",
                                 "/files/sub dir/song.ogg", keyword, option};
  };
  // The path is cut behind its last separator: the folder keeps the slash, and the file name
  // stands alone.
  const Scriptaction offer{Scriptaction::sendfile, "ann", 0, "song.ogg", "/files/sub dir/"};
  const Eventscene privatechat{"", "me", false};
  // The keyword must be the whole text, ignoring case, so "!song please" gets nothing. An event
  // from a private chat has only a nick and an address, so there is no third entry to compare. A
  // backslash separates folder and file just as a slash does.
  const Case cases[] = {
      {"keyword ignoring case",
       autosend("#chan", "!Song", "0"),
       message,
       {"bob", "#chan", "!song"},
       op,
       {{Scriptaction::sendfile, "bob", 0, "song.ogg", "/files/sub dir/"}}},
      {"whole text only", autosend("#chan", "!song", "0"), message, {"bob", "#chan", "!song please"}, op, {}},
      {"listed users only", autosend("all", "!song", "1"), message, {"bob", "#chan", "!song"}, op, {}},
      {"listed user", autosend("all", "!song", "1"), message, {"ann", "#chan", "!song"}, op, {offer}},
      {"private chats carry no text", autosend("all", "", "0"), message, {"ann", "u@h"}, privatechat, {}},
      {"empty keyword", autosend("all", "", "0"), message, {"ann", "#chan", ""}, op, {}},
      {"windows path",
       tscriptautosendobject{"channelautosend", "all", "", "C:\\f\\a.zip", "x", "0"},
       message,
       {"ann", "#chan", "x"},
       op,
       {{Scriptaction::sendfile, "ann", 0, "a.zip", "C:\\f\\"}}},
  };
  for (const Case& c : cases) check(c);
}

TEST(ScriptObjectRules, TextResponder) {
  // Words are looked for anywhere in the text, with case counting, and the first one in list order
  // wins.
  auto responder = [](const QString& option, const QStringList& words = {"cat", "catalog"}) {
    return tscriptautoontext{"channelautoontext", "#chan", words, "<nick> said <word>", option};
  };
  // Both words occur here, "cat" inside "catalog"; there is one reply, and <word> becomes "cat".
  const QStringList said{"bob", "#chan", "see the catalog"};
  // Each reply is sent and also shown. Option "5" sends the filled-in text itself as a line to the
  // server, with no command put before it.
  const Case cases[] = {
      {"first word in list order",
       responder("0"),
       message,
       said,
       op,
       {send("PRIVMSG bob :bob said cat"), show("-- Message to bob: bob said cat")}},
      {"notice",
       responder("1"),
       message,
       said,
       op,
       {send("NOTICE bob :bob said cat"), show("-- Notice to bob: bob said cat")}},
      {"action",
       responder("2"),
       message,
       said,
       op,
       {send("PRIVMSG bob :" + A + "ACTION bob said cat" + A), show("-- Action to bob: bob said cat")}},
      {"channel",
       responder("3"),
       message,
       said,
       op,
       {send("PRIVMSG #chan :bob said cat"), show("<me> bob said cat", 2)}},
      {"raw line",
       responder("5"),
       message,
       said,
       op,
       {send("bob said cat"), show("-- Raw Command bob said cat")}},
      {"unknown option", responder("6"), message, said, op, {}},
      {"case-sensitive", responder("0", {"Cat"}), message, said, op, {}},
      {"empty word never matches", responder("0", {"", "zzz"}), message, said, op, {}},
      {"no word occurs", responder("0", {"dog"}), message, said, op, {}},
  };
  for (const Case& c : cases) check(c);
}
