/*
 * Drives the event dispatcher through a test client: events are fired by hand or by a login, and
 * the tests look at the lines sent to the server and the lines shown in the window. Script objects
 * are set once and then answer several events in turn. Each check empties what it reads, so the
 * order of the steps matters: a skipped read would leave its lines for the next comparison.
 */
#include "scripts/events.h"

#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "irc/inquiries.h"
#include "irc/ircfixture.h"
#include "scripts/eventnames.h"
#include "support/windowrecords.h"

namespace {

// A logged-in client whose events are recorded, with a channel window of its own.
struct EventsFixture : IrcFixture {
  QStringList fired;
  Tpickeritem* chan = nullptr;

  // Recording starts here, before a test logs in, so the events of the login are caught as well.
  EventsFixture() {
    QObject::connect(&t->events(), &Events::fired,
                     [this](Tpickeritem*, const QString& name, const QStringList&) { fired.append(name); });
    auto item = windowrecord(windowkinds::channel, "#chan");
    item->chattext = new Tchattext(t.measurer());
    // The op and protect rules act only for an operator.
    item->channelstate->mystatus = Mystatus::op;
    // The pointer is kept before the record is moved into the window list.
    chan = item.get();
    t->windows().insertwindow(std::move(item));
  }
  // Returns the lines added since the last call, because it clears the window after reading.
  QStringList shown() {
    QStringList out;
    for (int i = 0; i < chan->chattext->lineCount(); ++i) out << chan->chattext->lineText(i);
    chan->chattext->clear();
    return out;
  }
};

}  // namespace

TEST(Events, EveryNameOnce) {
  QStringList names;
  for (std::string_view n : eventnames::all) names.append(QString::fromLatin1(n.data(), qsizetype(n.size())));
  EXPECT_EQ(names.size(), 57);
  EXPECT_EQ(names.removeDuplicates(), 0);
  EXPECT_TRUE(eventnames::isknown("a user on your notify list as left irc"));
  EXPECT_FALSE(eventnames::isknown("Inbound message"));
}

TEST(Events, LoginAndDisconnectAreFired) {
  EventsFixture f;
  ASSERT_TRUE(f.login("me"));
  EXPECT_EQ(f.fired, QStringList({"You Connecting to Server"}));
  f.link().connectbuttondisconnectClick();
  EXPECT_EQ(f.fired.last(), "you disconnecting from server");
}

TEST(Events, ObjectsSendTheirLinesInListOrder) {
  EventsFixture f;
  ASSERT_TRUE(f.login("me"));
  // Drops the lines of the login, so that the next check sees only what the rules send.
  f.sent();
  f.t.writeFile("files/list.txt", "a\nb\nc");
  f.t->events().setscriptobjects({
      tscriptautoopobject{"channelautoop", "all", "*!*@*.example.org,"},
      tscriptgreetobject{"channelautogreet", "#CHAN", "Hello <nick>, I am <yournick>", "0", "", "3"},
      tscriptgreetobject{"channelautogreet", "#chan", "Second", "0", "", "1"},
      tscriptautoprotectobject{"channelautoprotect", "all", "bob,", "", "2"},
      tscriptautosendobject{"channelautosend", "#chan", "", f.t.folder() + "files/list.txt", "!list", "0"},
      tscriptautoontext{"channelautoontext", "#chan", {"help"}, "<nick>: see /topic", "1"},
  });
  Events& e = f.t->events();
  // The mask accepts host.example.org, and "#CHAN" means the same channel as "#chan", so the op
  // rule and both greetings answer, in the order of the list.
  e.fireevent(f.chan, "a user is joining channel", {"bob", "#chan", "~b@host.example.org"});
  EXPECT_EQ(f.sent(), QList<QByteArray>(
                          {"MODE #chan +o bob", "PRIVMSG #chan :Hello bob, I am me", "NOTICE bob :Second"}));
  EXPECT_EQ(f.shown(), QStringList({"<me> Hello bob, I am me"}));

  // The parameters are the one who kicks, the one kicked and the channel. Bob is on the protected
  // list and response "2" asks for a kick-ban.
  e.fireevent(f.chan, "a user is kicked from channel", {"evil", "bob", "#chan"});
  EXPECT_EQ(f.sent(), QList<QByteArray>({"Kick #chan :evil", "WHOIS evil"}));
  // The WHOIS's answer bans and kicks in the window's channel.
  Inquiries& inquiries = f.t->inquiries();
  // The ban has to wait for the WHOIS reply, so an inquiry keeps the action and the channel until
  // then.
  const int kickban = inquiries.findinquiry("whois", "EVIL");
  ASSERT_GE(kickban, 0);
  EXPECT_EQ(inquiries.at(kickban)->action, "kickban");
  EXPECT_EQ(inquiries.at(kickban)->extra, "#chan");
  EXPECT_EQ(f.shown(), QStringList({"PROTECTION ALERT- evil has Kicked bob.  Responding...",
                                    "PROTECTION - KickBanning evil..."}));

  e.fireevent(f.chan, "Inbound Message", {"ann", "#chan", "!LIST"});
  const QList<QByteArray> offer = f.sent();
  ASSERT_EQ(offer.size(), 2) << offer.join("|").toStdString();
  EXPECT_EQ(offer[0], QByteArray("NOTICE ann :DCC Send list.txt (127.0.0.1)"));
  EXPECT_TRUE(
      offer[1].startsWith("PRIVMSG ann :\x01"
                          "DCC SEND list.txt 2130706433 "))
      << offer[1].toStdString();
  // The text responder finds its word inside a longer text, while the file offer above needs the
  // keyword alone.
  e.fireevent(f.chan, "Inbound Message", {"ann", "#chan", "I need help"});
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NOTICE ann :ann: see /topic"}));

  // Without operator status in the channel nobody is opped; events of no rule do nothing.
  f.chan->channelstate->mystatus = Mystatus::voice;
  e.fireevent(f.chan, "a user is joining channel", {"bob", "#chan", "~b@host.example.org"});
  e.fireevent(nullptr, "Channel Notice", {"bob", "hi"});
  EXPECT_EQ(f.sent(), QList<QByteArray>({"PRIVMSG #chan :Hello bob, I am me", "NOTICE bob :Second"}));
}
