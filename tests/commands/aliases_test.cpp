#include "base/settings.h"
#include "commands/commandwords.h"
#include "commands/boxform.h"
#include "commandsfixture.h"

namespace {

using Bytes = QList<QByteArray>;

}  // namespace

TEST(CommandWords, SplitFirstWord) {
  using commandwords::splitfirst;
  EXPECT_EQ(splitfirst("a b c").first, "a");
  EXPECT_EQ(splitfirst("a b c").rest, "b c");
  EXPECT_EQ(splitfirst("alone").first, "");
  EXPECT_EQ(splitfirst("alone").rest, "alone");
  EXPECT_EQ(splitfirst(" x").first, "");
  EXPECT_EQ(splitfirst(" x").rest, "x");
}

TEST(CommandWords, AliasArgumentsAndPieces) {
  using namespace commandwords;
  EXPECT_EQ(aliasarguments("x  y"), QStringList({"x", "", "y", "", ""}));
  EXPECT_EQ(aliasarguments("1 2 3 4 5 6"), QStringList({"1", "2", "3", "4", "5"}));
  EXPECT_EQ(aliasarguments(""), QStringList({"", "", "", "", ""}));
  // Inserted text is not scanned again.
  EXPECT_EQ(replacearguments("$1-$2-$6-$", {"$2", "b"}), "$2-b-$6-$");
  EXPECT_EQ(aliaspieces("/a x  /b y  z  /c"), QStringList({"/a x", "/b y  z", "/c"}));
  EXPECT_EQ(aliaspieces("/a  /  "), QStringList({"/a", "/  "}));
  EXPECT_EQ(aliaspieces("/a  "), QStringList({"/a  "}));
  EXPECT_EQ(textlines("a\r\n\r\nb"), QStringList({"a", "", "b"}));
  EXPECT_EQ(textlines("a\nb\r\n"), QStringList({"a", "b"}));
}

TEST_F(CommandsFixture, DefiningAnAliasAddsOrReplacesIt) {
  QStringList& aliases = f.t->settings().misc.aliaslist;
  aliases = {"/x /msg a 1"};
  EXPECT_EQ(run('c', "/j /join #$1"), Bytes());
  EXPECT_EQ(lines(chan), QStringList({"-- ALIAS ADDED: /j /join #$1"}));
  run('-', "/X /msg b 2");
  EXPECT_EQ(aliases, QStringList({"/X /msg b 2", "/j /join #$1"}));
  EXPECT_EQ(run('c', "/J velmar"), Bytes({"JOIN #velmar"}));
}

TEST_F(CommandsFixture, AliasesExpandThroughTheQueue) {
  f.t->settings().misc.aliaslist = {
      "/hi /msg $1 hello  /msg $2 bye",
      "/twice /hi $1 $2  /me \\\\bdone",
      "/help2 /msg a 1  /help  /msg a 2",
  };
  EXPECT_EQ(run('c', "/hi x y"), Bytes({"PRIVMSG x :hello", "PRIVMSG y :bye"}));
  EXPECT_EQ(run('c', "/HI $1 z"), Bytes({"PRIVMSG $1 :hello", "PRIVMSG z :bye"}));
  // The pieces of an alias called from an alias join the end of the queue.
  EXPECT_EQ(run('c', "/twice p q"), Bytes({"PRIVMSG #chan :\x01"
                                           "ACTION \x02"
                                           "done\x01",
                                           "PRIVMSG p :hello", "PRIVMSG q :bye"}));
  // /help ends the run: what is queued after it is dropped.
  clearviews();
  EXPECT_EQ(run('c', "/help2"), Bytes({"PRIVMSG a :1"}));
  EXPECT_EQ(lines(chan).size(), 31 + 1);
}

TEST_F(CommandsFixture, AWordThatIsNoCommandAndNoAliasSaysSoWhereItWasTyped) {
  for (const char w : {'c', 'p', 'd'}) {
    clearviews();
    EXPECT_EQ(run(w, "/part now"), Bytes());
    EXPECT_EQ(lines(window(w)), QStringList({"ERROR: Unknown command: part"}));
  }
}

TEST_F(CommandsFixture, AnAliasCallingItselfStopsWithAStatusLine) {
  f.t->settings().misc.aliaslist = {"/loop /msg x $1  /loop $1", "/fan /fan  /fan"};
  const Bytes sent = run('c', "/loop a");
  EXPECT_EQ(sent.size(), Commands::maxaliasdepth);
  EXPECT_EQ(f.t->status().newest(), "Alias /loop stopped: aliases call each other too deeply.");
  run('c', "/fan");
  EXPECT_EQ(f.t->status().newest(), "Alias /fan stopped: aliases call each other too deeply.");

  // One that feeds its arguments back to itself would grow by a factor each time: its text is bounded.
  f.t->settings().misc.aliaslist = {"/x /x $1$1$1$1$1"};
  EXPECT_EQ(run('c', "/x abc"), Bytes());
  EXPECT_EQ(f.t->status().newest(), "Alias /x stopped: its text grows too long.");
}

TEST_F(CommandsFixture, EachCallHasItsOwnQueue) {
  // A prompt of the alias body is answered while another command runs (as a server reply's join
  // commands would): the waiting alias keeps its pieces.
  f.t->settings().misc.aliaslist = {"/ask /msg a [boxWho?]  /msg b 2"};
  bool nested = false;
  f.t.dialogs().whileOpen = [&](const QString&) {
    if (nested) return;
    nested = true;
    commands().processcommand(nullptr, 0, "/msg inner x", QString());
  };
  f.t.dialogs().queue<TboxformFields>(true, [](TboxformFields& r) { r.boxtext = "1"; });
  EXPECT_EQ(run('c', "/ask"), Bytes({"PRIVMSG inner :x", "PRIVMSG a :1", "PRIVMSG b :2"}));
}

TEST_F(CommandsFixture, ALineWithLineBreaksRunsEachLineAsACommand) {
  EXPECT_EQ(run('c', "/msg a one\r\n/msg b two\n\n/me three"), Bytes({"PRIVMSG a :one", "PRIVMSG b :two",
                                                                      "PRIVMSG #chan :\x01"
                                                                      "ACTION three\x01"}));
  // A line that closes the window leaves the lines after it without one (no use of the freed record).
  const Bytes sent = run('c', "/leave\n/type x\n/msg a still");
  EXPECT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent.first().startsWith("PART")) << sent.first().constData();
  EXPECT_EQ(sent.last(), "PRIVMSG a :still");
  EXPECT_EQ(windows().findchannelitem("#chan"), nullptr);
}
