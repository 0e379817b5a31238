/*
 * Sends CTCP requests to a logged-in client through a fake server and checks the answers, the
 * sounds played and the limit on answers. The fixture's sent() ends a round: it waits until the
 * client has dealt with the requests so far, then returns and clears what it sent. Tests therefore
 * change settings or the clock between rounds, not while requests are under way.
 */
#include "irc/ctcpintake.h"

#include <gtest/gtest.h>

#include "ircfixture.h"

namespace {

struct CtcpFixture : IrcFixture {
  CtcpFixture() {
    // The gtest ASSERT macros cannot be used in a constructor, so the result is kept for the test
    // to check.
    logged = login("me");
    server.clearLines();
  }
  Settings& settings() { return t->settings(); }
  // A CTCP request from Bob.
  void request(const QByteArray& body, const QByteArray& from = "Bob!bob@host.example") {
    server.send(":" + from + " PRIVMSG me :\x01" + body + "\x01");
  }
  // Waits until the lines sent so far have been handled; returns what the client sent for them.
  QList<QByteArray> sent() {
    // Lines on one connection are handled in order, so the answer to this PING shows that the
    // requests before it are done.
    server.send(":irc.fake.test PING :sync");
    // The marker makes a failed sync visible. An empty list would pass wherever no answer is
    // expected.
    if (!server.waitForLine("PONG :sync")) return {{"no PONG"}};
    QList<QByteArray> out = server.lines();
    out.removeAll("PONG :sync");
    server.clearLines();
    return out;
  }
  bool logged = false;
};

}  // namespace

TEST(CtcpIntake, VersionTimeAndPingAnswers) {
  CtcpFixture f;
  ASSERT_TRUE(f.logged);
  f.request("VERSION");
  f.request("CLIENTINFO");
  EXPECT_EQ(f.sent(), QList<QByteArray>{});  // VERSION unchecked; unknown requests dropped

  f.settings().you.CheckBox4 = true;
  // A text of blanks counts as no text, so the ticked box alone brings no answer.
  f.settings().you.Edit11 = "   ";
  f.request("VERSION");
  EXPECT_EQ(f.sent(), QList<QByteArray>{});  // no text
  // The blanks around the text are cut off, and the typed bold code goes out as \x02.
  f.settings().you.Edit11 = " Velmar \\\\btest ";
  f.settings().you.Edit12 = "time for tea";
  f.settings().you.Edit15 = "pong!";
  f.request("version");
  f.request("PING 1234567890");
  // The PING is answered with no box ticked for it. The tea and pong texts are set but stay unsent
  // until their boxes are ticked below.
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NOTICE bob :\x01VERSION Velmar \x02test\x01",
                                         "NOTICE bob :\x01PING 1234567890\x01"}));
  f.settings().you.CheckBox5 = true;
  f.settings().you.CheckBox9 = true;
  f.request("TIME");
  f.request("PING 1");
  const QList<QByteArray> lines = f.sent();
  ASSERT_EQ(lines.size(), 4);
  // The time itself varies, so only the start and the closing delimiter are compared.
  EXPECT_TRUE(lines[0].startsWith("NOTICE bob :\x01TIME ")) << lines[0].constData();
  EXPECT_TRUE(lines[0].endsWith('\x01'));
  EXPECT_EQ(lines.mid(1), QList<QByteArray>({"PRIVMSG bob :time for tea", "NOTICE bob :\x01PING 1\x01",
                                             "PRIVMSG bob :pong!"}));
}

TEST(CtcpIntake, SoundRequestsPlayFromTheSoundFolderWhenTheirPlayerIsFree) {
  CtcpFixture f;
  ASSERT_TRUE(f.logged);
  f.settings().sound.pdefaultsoundpath = "/snd/";
  RecordingSoundPlayer& player = f.t.player();
  // A wave that is playing holds back another wave but not a midi file. Names with a folder or
  // drive part play nothing, so requests stay within the sound folder.
  const struct {
    QByteArray body;
    bool waveplaying;
    QStringList plays;
  } rows[] = {
      // The name is compared in lower case and played as sent.
      {"SOUND Ding.WAV ", false, {"wave /snd/Ding.WAV"}},
      {"SOUND tune.mid", false, {"midi /snd/tune.mid"}},
      {"SOUND ding.wav", true, {}},
      {"SOUND tune.mid", true, {"midi /snd/tune.mid"}},
      {"SOUND ../ding.wav", false, {}},
      {"SOUND sub/ding.wav", false, {}},
      {"SOUND c:ding.wav", false, {}},
  };
  for (const auto& r : rows) {
    player.plays.clear();
    player.wave = r.waveplaying;
    f.request(r.body);
    // Called for its wait alone, so that the player has been asked before the check.
    f.sent();
    EXPECT_EQ(player.plays, r.plays) << r.body.constData();
  }
}

TEST(CtcpIntake, AFloodOfRequestsGetsABoundedNumberOfAnswers) {
  CtcpFixture f;
  ASSERT_TRUE(f.logged);
  f.settings().you.CheckBox4 = true;
  f.settings().you.Edit11 = "Velmar test";
  const int burst = AnswerGate::burst;
  // Odd numbers ask for VERSION and even ones for PING, so both kinds draw on the same allowance.
  for (int i = 0; i < 50; ++i) f.request(i % 2 ? "VERSION" : "PING " + QByteArray::number(i));
  EXPECT_EQ(f.sent().size(), burst);  // the rest dropped without a word
  // One second short of the window the gate is still shut. The next second opens it for a full
  // burst again.
  f.t.clock().advanceSeconds(AnswerGate::window - 1);
  f.request("TIME");
  EXPECT_EQ(f.sent().size(), 0);
  f.t.clock().advanceSeconds(1);
  for (int i = 0; i < 10; ++i) f.request("PING 1");
  EXPECT_EQ(f.sent().size(), burst);
  // A clock set back does not stop the answers for good.
  f.t.clock().advanceSeconds(-3600);
  f.request("PING 2");
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NOTICE bob :\x01PING 2\x01"}));
}
