/*
 * Follows the client's queries about users and channels from request to answer. A request leaves a
 * record in Inquiries and in most tests sends a line, which is checked with sent(); raw server
 * replies are then fed straight into the link. The reply that ends a query completes the matching
 * record, whose action decides whether text is shown, commands are sent, a user is ignored or a
 * notify row is filled. Both sent() and shown() empty what they read, so a check covers just what
 * happened since the previous one, and the order of the calls matters.
 */
#include "irc/inquiries.h"

#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "commands/commands.h"
#include "irc/dialogfields.h"
#include "irc/ignorelist.h"
#include "irc/notifylist.h"
#include "ircfixture.h"
#include "scripts/events.h"
#include "support/qtprint.h"
#include "support/windowrecords.h"

namespace {

// A logged-in client with a channel window, whose events are recorded and whose host lookups
// are answered by the test.
struct InquiryFixture : IrcFixture {
  // Points to the item that the window list owns once the constructor has moved it there.
  Tpickeritem* chan = nullptr;
  QList<QStringList> fired;  // name, then the texts
  QStringList lookedup;

  explicit InquiryFixture(bool fakelookups = true) {
    EXPECT_TRUE(login("me"));
    // Throws away the lines of the login, so the first sent() of a test holds nothing but its own
    // traffic.
    sent();
    auto item = windowrecord(windowkinds::channel, "#chan");
    item->chattext = new Tchattext(t.measurer());
    // Taken before the move below, which leaves item empty.
    chan = item.get();
    t->windows().insertwindow(std::move(item));
    QObject::connect(&t->events(), &Events::fired,
                     [this](Tpickeritem*, const QString& name, const QStringList& texts) {
                       fired.append(QStringList{name} + texts);
                     });
    // Leaving here keeps the client's own look-up in place.
    if (!fakelookups) return;
    q().startlookup = [this](const QString& host) {
      lookedup.append(host);
      // The size after appending serves as the id: 1 for the first host, 2 for the second. Tests
      // pass it to dnslookupAsyncComplete to choose the look-up they answer.
      return int(lookedup.size());
    };
  }
  Inquiries& q() { return t->inquiries(); }
  // Handles the reply at once, past the socket, so its effects can be checked without waiting.
  void feed(const QString& line) { link().processserverline(line); }
  void feed(const QStringList& lines) {
    for (const QString& line : lines) feed(line);
  }
  // Reads the channel's lines and clears them; a bare call drops lines that a test does not check.
  QStringList shown() {
    QStringList out;
    for (int i = 0; i < chan->chattext->lineCount(); ++i) out << chan->chattext->lineText(i);
    chan->chattext->clear();
    return out;
  }
  // The texts of the event's first firing, without the empty ones at the end.
  QStringList firedNamed(const QString& name) const {
    // Works on copies, so trimming leaves the recorded event as it was. Stopping at size 1 keeps
    // the name, which mid(1) then cuts off. No firing and a firing whose texts are all empty both
    // give an empty list.
    for (QStringList e : fired)
      if (e.first() == name) {
        while (e.size() > 1 && e.last().isEmpty()) e.removeLast();
        return e.mid(1);
      }
    return {};
  }
};

}  // namespace

TEST(Inquiries, WhoisGathersItsRepliesAndShowsOnlyTheLinesThatHaveAnAnswer) {
  struct Case {
    QStringList replies;
    QStringList lines;
    QStringList event;
  };
  // The second case lacks the 313, 317 and 319, so the lines on operator, idle time and channels
  // drop out. In the first, the nick comes out as typed in the command (bob, not BOB), the blank
  // after "Bob Smith" goes, and the two 319 replies join to "@#a +#b #c". The sign-on time
  // 1700000000 reaches the event but not the window.
  const Case cases[] = {
      {{":irc.fake.test 311 me BOB ~b host.org * :Bob Smith ",
        ":irc.fake.test 312 me bob irc.x.net :The X server", ":irc.fake.test 313 me bob :is an IRC operator",
        ":irc.fake.test 317 me bob 42 1700000000 :seconds idle, signon time",
        ":irc.fake.test 319 me bob :@#a", ":irc.fake.test 319 me bob :+#b #c"},
       {"********  Who Is Response For bob  ********", "*** bob is ~b@host.org",
        "*** bob's Name is Bob Smith.", "*** bob is connected to irc.x.net The X server.",
        "*** bob is an IRC Operator.", "*** bob has been idle for 42 secs.", "*** bob is on: @#a +#b #c",
        "*******************************"},
       {"bob", "~b@host.org", "Bob Smith", "irc.x.net The X server", "yes", "42 secs.", "1700000000",
        "@#a +#b #c"}},
      {{":irc.fake.test 311 me bob ~b host.org * :Bob", ":irc.fake.test 312 me bob irc.x.net :X"},
       {"********  Who Is Response For bob  ********", "*** bob is ~b@host.org", "*** bob's Name is Bob.",
        "*** bob is connected to irc.x.net X.", "*******************************"},
       {"bob", "~b@host.org", "Bob", "irc.x.net X"}},
  };
  for (const Case& c : cases) {
    InquiryFixture f;
    f.t->commands().processcommand(f.chan, 0, "/whois bob", QString());
    EXPECT_EQ(f.sent(), QList<QByteArray>({"WHOIS bob"}));
    EXPECT_EQ(f.q().at(0)->extra, "#chan");
    f.feed(c.replies);
    // The replies are gathered silently; the 318 is what shows them.
    EXPECT_TRUE(f.shown().isEmpty());
    f.feed(":irc.fake.test 318 me bob :End of WHOIS list");
    EXPECT_EQ(f.shown(), c.lines);
    EXPECT_EQ(f.firedNamed("Response to my WHOIS"), c.event);
    // Completion removes the record, which is why the same replies below find nothing to fill.
    EXPECT_EQ(f.q().size(), 0);
    // Replies nobody asked for are ignored.
    f.feed(c.replies);
    f.feed(":irc.fake.test 318 me bob :End of WHOIS list");
    EXPECT_TRUE(f.shown().isEmpty());
  }
}

// Both records match BOB; the later one, asked from #two, is served first, so the first window
// stays empty.
TEST(Inquiries, TheNewestOfTwoAlikeIsCompletedFirstAndTargetsMatchIgnoringCase) {
  InquiryFixture f;
  auto other = windowrecord(windowkinds::channel, "#two");
  other->chattext = new Tchattext(f.t.measurer());
  Tpickeritem* two = other.get();
  f.t->windows().insertwindow(std::move(other));
  f.q().requestversion("bob", "display", f.chan);
  f.q().requestversion("Bob", "display", two);
  EXPECT_EQ(f.sent(), QList<QByteArray>({"PRIVMSG bob :\x01VERSION\x01", "PRIVMSG Bob :\x01VERSION\x01"}));
  f.feed(":BOB!b@h NOTICE me :\x01VERSION Chatter 1.0\x01");
  EXPECT_TRUE(f.shown().isEmpty());
  ASSERT_EQ(two->chattext->lineCount(), 1);
  EXPECT_EQ(two->chattext->lineText(0), "*** Bob is using Chatter 1.0");
  // The window line names the target as it was asked for (Bob), the event names the sender as the
  // answer spells it (BOB).
  EXPECT_EQ(f.firedNamed("Response to my VERSION"), QStringList({"BOB", "b@h", "Chatter 1.0"}));
  // With the newer record gone, the next answer reaches the older one and its window.
  f.feed(":bob!b@h NOTICE me :\x01VERSION Other\x01");
  EXPECT_EQ(f.shown(), QStringList({"*** bob is using Other"}));
  EXPECT_EQ(f.q().size(), 0);
}

TEST(Inquiries, CtcpTimeAndPingAnswersAreShown) {
  InquiryFixture f;
  // 46000.5 days after the program's day zero.
  EXPECT_EQ(f.q().ctcppingstamp(), 1765281600);
  f.q().requestping("bob", "display", f.chan);
  f.q().requesttime("bob", "display", f.chan);
  EXPECT_EQ(f.sent(),
            QList<QByteArray>({"PRIVMSG bob :\x01PING 1765281600\x01", "PRIVMSG bob :\x01TIME\x01"}));
  // The echoed stamp is 3 less than the client's 1765281600, hence "3 secs." below. It differs
  // from the stamp sent, yet the answer still completes the record.
  f.feed(":bob!b@h NOTICE me :\x01PING 1765281597\x01");
  f.feed(":bob!b@h NOTICE me :\x01TIME Sat 12:00\x01");
  EXPECT_EQ(f.shown(), QStringList({"*** bob Ping is 3 secs.", "*** bob Time is Sat 12:00"}));
  // The event passes on the echoed stamp itself, not the seconds worked out from it.
  EXPECT_EQ(f.firedNamed("Response to my PING"), QStringList({"bob", "b@h", "1765281597"}));
}

TEST(Inquiries, KickBanAndBanNeedTheHostFromTheWhois) {
  struct Case {
    const char* action;
    bool host;
    QList<QByteArray> sent;
  };
  // The mask keeps the host of the 311 and drops the user, so ~b and host.org give *!*@host.org.
  // The ban goes out before the kick, which leaves no gap for the user to rejoin.
  const Case cases[] = {
      {"kickban", true, {"MODE #chan +b *!*@host.org", "KICK #chan :bob"}},
      {"ban", true, {"MODE #chan +b *!*@host.org"}},
      {"kickban", false, {}},
      {"ban", false, {}},
  };
  for (const Case& c : cases) {
    InquiryFixture f;
    f.q().requestwhois("bob", c.action, f.chan);
    // Drops the WHOIS line itself, so the check below sees just what the end of the reply
    // triggers.
    f.sent();
    if (c.host) f.feed(":irc.fake.test 311 me bob ~b host.org * :Bob");
    f.feed(":irc.fake.test 318 me bob :End of WHOIS list");
    EXPECT_EQ(f.sent(), c.sent) << c.action;
    // Without a host the record waits until it expires.
    EXPECT_EQ(f.q().size(), c.host ? 0 : 1) << c.action;
  }
}

TEST(Inquiries, IgnoresTakeTheHostAndTheirTime) {
  // The action's name selects the duration, and the address stored is user and host together,
  // unlike the host-only mask of a ban.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"ignore5", "5 minutes", "Now Ignoring bob (~b@host.org) for 5 minutes."},
      {"ignore10", "10 minutes", "Now Ignoring bob (~b@host.org) for 10 minutes."},
      {"ignore30", "30 minutes", "Now Ignoring bob (~b@host.org) for 30 minutes."},
      {"ignore60", "60 minutes", "Now Ignoring bob (~b@host.org) for 60 minutes."},
      {"ignorep", "Permanent", "Now Ignoring bob (~b@host.org) Permanently."},
  };
  for (const auto& [action, time, line] : cases) {
    InquiryFixture f;
    f.q().requestwhois("bob", action, f.chan);
    f.feed({":irc.fake.test 311 me bob ~b host.org * :Bob", ":irc.fake.test 318 me bob :End"});
    const IgnoreList& ignore = f.t->ignorelist();
    // Stops the test on an empty list, since the reads of row 0 below need a row.
    ASSERT_EQ(ignore.size(), 1);
    EXPECT_EQ(ignore.nick(0), "bob");
    EXPECT_EQ(ignore.address(0), "~b@host.org");
    EXPECT_EQ(ignore.timeleft(0), time);
    EXPECT_EQ(f.status().last(), line);
    EXPECT_EQ(f.q().size(), 0);
  }
}

TEST(Inquiries, RadarFillsTheNotifyRowOrWaitsForOne) {
  InquiryFixture f;
  NotifyList& notify = f.t->notifylist();
  // With these two settings off, the refresh sends just a PING and a WHOIS.
  f.t->settings().notify.versionbutton = false;
  f.t->settings().notify.timebutton = false;
  f.q().radarrefresh("bob");
  EXPECT_EQ(f.sent(), QList<QByteArray>({"PRIVMSG bob :\x01PING 1765281600\x01", "WHOIS bob"}));
  f.feed(":irc.fake.test 318 me bob :End");
  EXPECT_EQ(f.q().size(), 2);  // no row yet: the WHOIS waits
  const int row = notify.addnotifynick("Bob");
  // Completes the waiting WHOIS by hand now that a row exists; "bob" finds the row added as "Bob".
  f.q().completeinquiry(f.q().findinquiry("whois", "bob"));
  QStringList columns;
  for (int c = 1; c < NotifyList::columncount; ++c) columns << notify.subitem(row, c);
  // After a WHOIS without replies, columns 1 to 4 read "N/A" and the last one "None". Column 5
  // stays empty until the PING is answered.
  EXPECT_EQ(columns, QStringList({"N/A", "N/A", "N/A", "N/A", "", "", "", "None"}));
  // The echoed stamp equals the current one, so the difference is 0 secs. This closes the last
  // record, and as radar answers go to the row, the channel gets no text.
  f.feed(":bob!b@h NOTICE me :\x01PING 1765281600\x01");
  EXPECT_EQ(notify.subitem(row, 5), "0 secs.");
  EXPECT_EQ(f.q().size(), 0);
  EXPECT_TRUE(f.shown().isEmpty());
}

TEST(Inquiries, AnAddressAnswersAtOnceAHostNameAfterItsLookup) {
  InquiryFixture f;
  // Both requests go out, because no look-up is in flight until a USERHOST answer brings a host
  // name.
  f.t->commands().processcommand(f.chan, 0, "/dns bob", QString());
  f.t->commands().processcommand(f.chan, 0, "/dns ann", QString());
  EXPECT_EQ(f.sent(), QList<QByteArray>({"USERHOST bob", "USERHOST ann"}));
  f.shown();
  f.feed(":irc.fake.test 302 me :bob*=+~b@10.1.2.3");
  EXPECT_EQ(f.shown(), QStringList({"- bob is at 10.1.2.3"}));
  EXPECT_TRUE(f.lookedup.isEmpty());

  f.feed(":irc.fake.test 302 me :ann=-~a@ann.example.org ");
  EXPECT_EQ(f.lookedup, QStringList({"ann.example.org"}));
  // While the look-up runs, lookuphost holds the nick asked about, not the host name.
  EXPECT_EQ(f.q().lookuphost, "ann");
  EXPECT_TRUE(f.shown().isEmpty());
  // A second lookup waits for the one in flight.
  f.t->commands().processcommand(f.chan, 0, "/dns carl", QString());
  EXPECT_TRUE(f.sent().isEmpty());
  f.q().dnslookupAsyncComplete(1, "192.0.2.7");
  EXPECT_EQ(f.shown(), QStringList({"- ann is at 192.0.2.7"}));
  EXPECT_EQ(f.firedNamed("Response to my dns"), QStringList({"ann", "192.0.2.7", "192.0.2.7"}));
  EXPECT_TRUE(f.q().lookuphost.isEmpty());
  EXPECT_EQ(f.q().size(), 0);
}

TEST(Inquiries, EveryLookupAnswersItsOwnRecord) {
  InquiryFixture f;
  // Menus of private windows start lookups without waiting for the one in flight.
  f.q().requestuserhost("ann", "display", f.chan);
  f.feed(":irc.fake.test 302 me :ann=+a@ann.example.org");
  f.q().requestuserhost("bob", "display", f.chan);
  f.feed(":irc.fake.test 302 me :bob=+b@bob.example.org");
  // The id picks the record: 1 leads to ann although bob's look-up is the newer one.
  f.q().dnslookupAsyncComplete(1, "192.0.2.1");
  f.q().dnslookupAsyncComplete(2, "192.0.2.2");
  EXPECT_EQ(f.shown(), QStringList({"- ann is at 192.0.2.1", "- bob is at 192.0.2.2"}));
}

TEST(Inquiries, HostNamesAreLookedUp) {
  {
    // A real look-up, of a literal address so that no resolver of the machine takes part.
    InquiryFixture f(false);
    f.q().requestuserhost("bob", "display", f.chan);
    f.feed(":irc.fake.test 302 me :bob=+b@::a");
    // The real look-up may end later, so this waits up to five seconds for the record to go before
    // the window is read.
    EXPECT_TRUE(waitUntil([&] { return f.q().size() == 0; }, 5000));
    EXPECT_EQ(f.shown(), QStringList({"- bob is at ::a"}));
  }
  // A look-up that finds nothing leaves its inquiry to expire: no half line, no event.
  InquiryFixture f;
  f.q().requestuserhost("ann", "display", f.chan);
  f.feed(":irc.fake.test 302 me :ann=+a@nowhere.invalid");
  ASSERT_EQ(f.lookedup, QStringList({"nowhere.invalid"}));
  // An empty address reports that nothing was found. lookuphost is cleared all the same, or later
  // /dns commands would stay held back.
  f.q().dnslookupAsyncComplete(1, QString());
  EXPECT_EQ(f.shown(), QStringList());
  EXPECT_EQ(f.firedNamed("Response to my dns"), QStringList());
  EXPECT_EQ(f.q().size(), 1);
  EXPECT_TRUE(f.q().lookuphost.isEmpty());
}

TEST(Inquiries, NamesOfAChannelWithoutAWindow) {
  InquiryFixture f;
  f.t->commands().processcommand(f.chan, 0, "/names #other", QString());
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NAMES #other"}));
  f.shown();
  // The names of both 353 replies are joined with one blank, the blank after carl is trimmed, and
  // the text goes to the window that asked, as #other has none.
  f.feed({":irc.fake.test 353 me = #other :@ann +bob", ":irc.fake.test 353 me = #other :carl ",
          ":irc.fake.test 366 me #other :End of NAMES"});
  EXPECT_EQ(f.shown(),
            QStringList({"--- Names list for #other...", "- @ann +bob carl", "--- End of Names List."}));
}

TEST(Inquiries, BanListWindowRemovesTheMasksChosen) {
  struct Case {
    bool unban;
    QList<QByteArray> sent;
  };
  // Without a queued dialog result nothing is sent. With one, the mask handed back in unbanlist,
  // ended by \x01, becomes a MODE -b.
  for (const Case& c : {Case{false, {}}, Case{true, {"MODE #chan -b b!*@*"}}}) {
    InquiryFixture f;
    if (c.unban)
      f.t.dialogs().queue<TbanwindowFields>(true, [](TbanwindowFields& w) { w.unbanlist = "b!*@*\x01"; });
    // Stores the record without sending a line, so sent() below can hold nothing but the unban.
    f.q().addinquiry("banlist", "getbanlist", "#chan", f.chan, "#chan");
    // #CHAN matches #chan. The third mask is left out of the list: its reply lacks the two fields
    // after the mask.
    f.feed({":irc.fake.test 367 me #CHAN a!*@* op 1", ":irc.fake.test 367 me #chan b!*@* op 2",
            ":irc.fake.test 367 me #chan c!*@*", ":irc.fake.test 368 me #chan :End of Channel Ban List"});
    ASSERT_EQ(f.t.dialogs().count("Tbanwindow"), 1);
    const auto& w = f.t.dialogs().calls().last().as<TbanwindowFields>();
    EXPECT_EQ(w.caption, "Ban List for #chan");
    EXPECT_EQ(w.channelvar, "#chan");
    EXPECT_EQ(w.ListBox1, QStringList({"a!*@*", "b!*@*"}));
    EXPECT_EQ(f.firedNamed("Received Banlist"), QStringList({"#chan"}));
    EXPECT_EQ(f.sent(), c.sent);
    EXPECT_EQ(f.q().size(), 0);
  }
}

TEST(Inquiries, ADisconnectWhileTheBanListIsOpenLeavesNothingBehind) {
  InquiryFixture f;
  // Disconnects while the dialog is open, so the records are cleared in the middle of completing
  // one of them. Code that runs after the dialog cannot count on its record still existing, even
  // though the dialog returns a mask to remove.
  f.t.dialogs().whileOpen = [&](const QString&) { f.link().connectbuttondisconnectClick(); };
  f.t.dialogs().queue<TbanwindowFields>(true, [](TbanwindowFields& w) { w.unbanlist = "a!*@*\x01"; });
  f.q().addinquiry("banlist", "getbanlist", "#chan", f.chan, "#chan");
  // A second record shows that the disconnect clears more than the one being completed.
  f.q().addinquiry("whois", "display", "bob", f.chan, "#chan");
  f.feed({":irc.fake.test 367 me #chan a!*@* op 1", ":irc.fake.test 368 me #chan :End"});
  EXPECT_EQ(f.t.dialogs().count("Tbanwindow"), 1);
  EXPECT_EQ(f.q().size(), 0);
  EXPECT_FALSE(f.link().isconnected());
}

TEST(Inquiries, OldRecordsExpireOnTheSweepAndAllGoAtDisconnect) {
  InquiryFixture f;
  f.q().requestwhois("old", "display", f.chan);
  f.q().addinquiry("dns", "display", "host", f.chan, QString());
  f.q().lookuphost = "host";
  // Puts the records one second apart: at the sweep, "old" and "host" are 601 seconds old and go,
  // while "young" is exactly 600 and stays.
  f.t.clock().advanceSeconds(1);
  f.q().requestwhois("young", "display", f.chan);
  f.t.clock().advanceSeconds(600);
  // Emits the link's signal by hand, so no real time has to pass.
  emit f.link().lagsweep();
  ASSERT_EQ(f.q().size(), 1);
  EXPECT_EQ(f.q().at(0)->target, "young");
  // It goes together with its expired dns record; otherwise later look-ups would wait for one that
  // no longer exists.
  EXPECT_TRUE(f.q().lookuphost.isEmpty());
  f.link().connectbuttondisconnectClick();
  EXPECT_EQ(f.q().size(), 0);
}

TEST(Inquiries, AnAnswerForAClosedWindowIsNotWritten) {
  InquiryFixture f;
  {
    auto gone = windowrecord(windowkinds::channel, "#gone");
    // The window dies at the end of this block while its request is still open. The record must
    // notice this instead of keeping a dangling pointer, and the answer must still remove it.
    f.q().requestversion("bob", "display", gone.get());
  }
  f.feed(":bob!b@h NOTICE me :\x01VERSION X\x01");
  EXPECT_EQ(f.q().size(), 0);
}
