/*
 * Checks a channel MODE text in two stages. The split tests call splitmodes with a Chanmodetypes,
 * whose rules decide which letters consume an argument. The remaining tests send mode texts
 * through processmode on a started client and compare the printed lines, the channel's state and
 * the fired events. The helper empties its event list before each text, so an expectation on
 * events covers the latest text alone, while the channel's state carries over from one text to the
 * next within a test.
 */
#include "irc/modechanges.h"

#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "scripts/events.h"
#include "support/qtprint.h"
#include "support/testclient.h"

namespace {

// A sign of 0 becomes a null QChar, which stands for a letter with no + or - ahead of it, as in
// "nt".
std::vector<Modechange> changes(std::initializer_list<std::tuple<char, char, const char*>> list) {
  std::vector<Modechange> out;
  for (const auto& [letter, sign, arg] : list)
    out.push_back({QChar(letter), sign ? QChar(sign) : QChar(), QString::fromLatin1(arg)});
  return out;
}

}  // namespace

// Found by the test framework beside Modechange, so that a failed comparison names the changes.
void PrintTo(const Modechange& m, std::ostream* os) {
  *os << char(m.letter.unicode()) << (m.sign.isNull() ? '.' : char(m.sign.unicode())) << m.arg.toStdString();
}

namespace {

// A started client with the channel window "#c" whose list holds me, bob and carol; the own nick
// is "me". Lines come as MODE changes from "op".
struct Modes {
  TestClient t;
  Tpickeritem* w = nullptr;
  QStringList events;  // name and texts, joined by "|"
  Modes() {
    t->startup();
    t->serverlink().setmynick("me");
    w = t->chatwindows().createchannelwindow("#c");
    // The first character of an entry is a rank and not part of the nick: a for operator, b for
    // voice, c for neither. So "cbob" becomes "abob" on +o, and sorting the entries puts operators
    // first.
    w->channelstate->nicklist.addentries({"cme", "cbob", "ccarol"});
    // The texts arrive by value, so cutting the empty ones off the end changes just this copy. An
    // expected string then lists the texts up to the last filled one.
    QObject::connect(&t->events(), &Events::fired, [this](Tpickeritem* win, const QString& n, QStringList s) {
      EXPECT_EQ(win, w);
      while (!s.isEmpty() && s.last().isEmpty()) s.removeLast();
      events << (QStringList{n} + s).join('|');
    });
  }
  Tchannel& c() { return *w->channelstate; }
  // Returns the lines this one call added, by counting from the line total taken beforehand. The
  // channel is passed as "#C " although the window is "#c", so each use also relies on the name
  // being matched without regard to case or the trailing blank.
  QStringList mode(const QString& text, bool silent = false) {
    const int before = w->chattext->lineCount();
    events.clear();
    t->channelmodes().processmode("op", "#C ", text, silent);
    QStringList lines;
    for (int i = before; i < w->chattext->lineCount(); ++i) lines << w->chattext->lineText(i);
    return lines;
  }
};

}  // namespace

TEST(ModeSplit, LettersSignsAndArguments) {
  // Nothing has been announced to this object, so the built-in rule applies: b, k, l, o and v take
  // an argument, whatever the sign.
  const Chanmodetypes plain;
  struct Case {
    QString text;
    std::vector<Modechange> out;
  };
  // Arguments are handed out from left to right to the letters that want one. A letter that finds
  // none left gets an empty text, as k does in "+k", repeated blanks count as one separator, and a
  // surplus word such as "extra" is dropped.
  const Case cases[] = {
      {"+o-v bob carol", changes({{'o', '+', "bob"}, {'v', '-', "carol"}})},
      {"+k", changes({{'k', '+', ""}})},
      {"-l+o bob", changes({{'l', '-', "bob"}, {'o', '+', ""}})},  // the rule without a 005
      {"nt", changes({{'n', 0, ""}, {'t', 0, ""}})},
      {"+mb-i  *!*@x ", changes({{'m', '+', ""}, {'b', '+', "*!*@x"}, {'i', '-', ""}})},
      {"+lk 5 key extra", changes({{'l', '+', "5"}, {'k', '+', "key"}})},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitmodes(c.text, plain), c.out) << c.text.toStdString();

  // With the server's own announcement, -l takes no argument and e, I, h, q take theirs.
  Chanmodetypes announced;
  // In CHANMODES the third group takes an argument only when set. As l is in it, "-l+o bob" now
  // leaves bob for o, where the rule above gave him to l. The tokens for other features must not
  // disturb this.
  announced.take({"CHANTYPES=#", "CHANMODES=beI,k,l,imnpst", "PREFIX=(qaohv)~&@%+", "NETWORK=x"});
  const Case withtypes[] = {
      {"-l+o bob", changes({{'l', '-', ""}, {'o', '+', "bob"}})},
      {"+eIh a b c", changes({{'e', '+', "a"}, {'I', '+', "b"}, {'h', '+', "c"}})},
      {"+q-a x y", changes({{'q', '+', "x"}, {'a', '-', "y"}})},
      {"-k key", changes({{'k', '-', "key"}})},
  };
  for (const Case& c : withtypes) EXPECT_EQ(splitmodes(c.text, announced), c.out) << c.text.toStdString();
  // Prefixes beyond @ and + are folded into the three ranks of the nick list: ~ counts as operator
  // (a) and % as voice (b). The nick "v" shows that just the leading prefix is cut off.
  EXPECT_EQ(announced.namesentries("~boss %half +v x"), QStringList({"aboss", "bhalf", "bv", "cx"}));

  // PREFIX without CHANMODES: the list and parameter modes keep the rule of no announcement.
  Chanmodetypes prefixonly;
  // PREFIX alone teaches that h takes a nick, but -l still consumes a word. In "-l+h x" the x
  // therefore goes to l and h is left with an empty text.
  prefixonly.take({"PREFIX=(ohv)@%+"});
  EXPECT_EQ(splitmodes("+bo *!*@x bob", prefixonly), changes({{'b', '+', "*!*@x"}, {'o', '+', "bob"}}));
  EXPECT_EQ(splitmodes("-l+h x", prefixonly), changes({{'l', '-', "x"}, {'h', '+', ""}}));
}

TEST(ModeChanges, FlagsAndTheirLines) {
  Modes f;
  struct Case {
    QString text;
    QString line;  // empty: none
    // A pointer to member lets a row name the flag it expects to change, so one loop can check all
    // of them.
    bool Tchannel::*flag;
    bool value;
  };
  const QString p = "*** op has changed the Channel Mode to: ";
  // The order of the rows matters because they act on one channel. With +p and +s both set, -p
  // prints nothing while secret remains; the -s after it then finds neither flag set and prints
  // "Public".
  const Case cases[] = {
      {"+m", p + "Moderated.", &Tchannel::modem, true},
      {"-m", p + "UnModerated.", &Tchannel::modem, false},
      {"+n", p + "No Outside Messages Allowed.", &Tchannel::moden, true},
      {"-n", p + "Outside Messages Allowed.", &Tchannel::moden, false},
      {"+t", p + "Topic Changes by Ops Only.", &Tchannel::modet, true},
      {"-t", p + "Topic Changes can be made by anyone.", &Tchannel::modet, false},
      {"+i", p + "Invite Only.", &Tchannel::modei, true},
      {"-i", p + "Not Invite Only.", &Tchannel::modei, false},
      {"+p", p + "Private.", &Tchannel::modep, true},
      {"+s", p + "Secret.", &Tchannel::modes, true},
      {"-p", "", &Tchannel::modep, false},  // still secret: no "Public"
      {"-s", p + "Public", &Tchannel::modes, false},
      {"+p", p + "Private.", &Tchannel::modep, true},
      {"-p", p + "Public", &Tchannel::modep, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.mode(c.text), c.line.isEmpty() ? QStringList() : QStringList({c.line}));
    EXPECT_EQ(f.c().*c.flag, c.value);
    QStringList events;
    // The general event goes with the printed line, so the -p that prints nothing fires nothing
    // either. The moderated event comes second and belongs to +m; -m has no counterpart.
    if (!c.line.isEmpty()) events << "Channel Mode has Changed|#c|op";
    if (c.text == "+m") events << "Channel now Moderated|#c|op";
    EXPECT_EQ(f.events, events);
  }
}

TEST(ModeChanges, KeyLimitBansAndTheirEvents) {
  Modes f;
  EXPECT_EQ(f.mode("+k secret"), QStringList({"*** op has set Channel Password to secret."}));
  EXPECT_TRUE(f.c().haskey);
  EXPECT_EQ(f.c().key, "secret");
  EXPECT_EQ(f.mode("-k secret"), QStringList({"*** op has removed Channel Password."}));
  EXPECT_FALSE(f.c().haskey);
  EXPECT_EQ(f.c().key, "");
  // A +k without a word still marks the channel as keyed. Code must therefore test haskey, since
  // an empty key does not mean that there is none.
  f.mode("+k");
  EXPECT_TRUE(f.c().haskey);
  EXPECT_EQ(f.c().key, "");
  EXPECT_EQ(f.mode("+l 25"), QStringList({"*** op has set Channel User Limit to 25."}));
  EXPECT_EQ(f.c().limit, 25);
  EXPECT_EQ(f.mode("-l"), QStringList({"*** op has removed Channel User Limit."}));
  EXPECT_FALSE(f.c().haslimit);
  // Removing the limit puts the number back to 100 and clears haslimit, so the number means
  // nothing without the flag.
  EXPECT_EQ(f.c().limit, 100);
  EXPECT_EQ(f.events, QStringList({"Channel Mode has Changed|#c|op"}));
  // The sign applies per letter and the masks are used up in order: +b takes *!*@a and -b takes
  // *!*@b.
  EXPECT_EQ(f.mode("+b-b *!*@a *!*@b"),
            QStringList({"*** op has Banned *!*@a", "*** op has UnBanned *!*@b"}));
  EXPECT_EQ(f.events,
            QStringList({"Someone being Banned|#c|op|*!*@a", "Someone being UnBanned|#c|op|*!*@b"}));
  EXPECT_EQ(f.mode("+m"), QStringList({"*** op has changed the Channel Mode to: Moderated."}));
  EXPECT_EQ(f.events, QStringList({"Channel Mode has Changed|#c|op", "Channel now Moderated|#c|op"}));
}

TEST(ModeChanges, OperatorAndVoiceReletterTheListAndTheOwnStatus) {
  Modes f;
  EXPECT_EQ(f.mode("+o-v bob carol"),
            QStringList({"*** op has given bob Ops.", "*** op has De-Voiced carol."}));
  // Carol had no voice, so -v leaves her entry as it was, yet the line and the event still come.
  // Bob moves from rank c to rank a and thereby to the top.
  EXPECT_EQ(f.c().nicklist.entries(), QStringList({"abob", "ccarol", "cme"}));
  EXPECT_EQ(f.events, QStringList({"A User is Promoted to Channel Operator|#c|op|bob",
                                   "A User is No longer Channel Voice|#c|op|carol"}));
  // The own nick is recognised without regard to case. The event repeats it as the server wrote
  // it, "ME", while the list keeps its own spelling.
  f.mode("+o ME");
  EXPECT_EQ(f.c().mystatus, Mystatus::op);
  EXPECT_EQ(f.events, QStringList({"You are Promoted to Channel Operator|#c|op|ME"}));
  // Operator and voice are kept apart; the list shows the highest held: voice coming or going
  // leaves an operator an operator, and an operator who loses ops keeps voice if it was given.
  f.mode("+v me");
  EXPECT_EQ(f.c().mystatus, Mystatus::op);
  EXPECT_EQ(f.c().nicklist.entries(), QStringList({"abob", "ame", "ccarol"}));
  f.mode("-v me");
  EXPECT_EQ(f.c().mystatus, Mystatus::op);
  EXPECT_EQ(f.c().nicklist.entries(), QStringList({"abob", "ame", "ccarol"}));
  f.mode("+v me");
  f.mode("-o me");
  // The voice was given while operator was held, so losing operator falls back to voice and to
  // rank b.
  EXPECT_EQ(f.c().mystatus, Mystatus::voice);
  EXPECT_EQ(f.c().nicklist.entries(), QStringList({"abob", "bme", "ccarol"}));
  f.mode("-v me");
  f.mode("+o me");
  EXPECT_EQ(f.mode("-o me"), QStringList({"*** op has De-Opped me."}));
  // This time the voice was taken away before the -o, so nothing is left to fall back to.
  EXPECT_EQ(f.c().mystatus, Mystatus::slime);
  EXPECT_EQ(f.c().nicklist.entries(), QStringList({"abob", "ccarol", "cme"}));
  EXPECT_EQ(f.events, QStringList({"You are No longer Channel Operator|#c|op|me"}));
  f.mode("-o bob");
  // In this event the channel comes last, after the two nicks, whereas the promotion event has it
  // first. Scripts that read the texts by position depend on that order.
  EXPECT_EQ(f.events, QStringList({"A User is No longer Channel Operator|op|bob|#c"}));
  f.mode("+v me");
  EXPECT_EQ(f.c().mystatus, Mystatus::voice);
  f.mode("-v me");
  EXPECT_EQ(f.c().mystatus, Mystatus::slime);
}

TEST(ModeChanges, TheReportAfterAJoinSetsSilentlyAndFiresOnlyTheAlwaysEvents) {
  Modes f;
  // Since m, n and t take no word, "key" goes to k and -l gets an empty text. In silent mode n and
  // t fire nothing, which leaves three events for five letters.
  EXPECT_EQ(f.mode("+mntk-l key", true), QStringList());
  EXPECT_TRUE(f.c().modem && f.c().moden && f.c().modet && f.c().haskey);
  EXPECT_EQ(f.c().key, "key");
  EXPECT_EQ(f.events, QStringList(3, "Channel Mode has Changed|#c|op"));  // +m, +k, -l
  EXPECT_EQ(f.mode("+x", false), QStringList());
  // Neither "#other" nor the own nick has a channel window. Such changes must pass without effect,
  // and +i must not land on "#c".
  f.t->channelmodes().processmode("op", "#other", "+m", false);
  f.t->channelmodes().processmode("op", "me", "+i", false);
  EXPECT_FALSE(f.c().modei);
}
