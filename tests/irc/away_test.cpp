/*
 * Checks that clicking the away box sends AWAY with its text, or bare when unticked, and reports
 * nothing while disconnected.
 */
#include "irc/away.h"

#include <gtest/gtest.h>

#include "ircfixture.h"

TEST(AwayBox, AClickWhileConnectedTellsTheServer) {
  IrcFixture f;
  Settings& s = f.t->settings();
  s.you.CheckBox8 = true;
  const qsizetype before = f.status().size();
  CheckBox8Click(f.link(), s, f.t->status());  // disconnected: only the box changes
  EXPECT_EQ(f.status().size(), before);

  ASSERT_TRUE(f.login("me"));
  // Empties the record of sent lines, so the login does not mix with the two AWAY lines compared
  // below.
  f.sent();
  s.you.Edit14 = "\\\\bback soon";
  CheckBox8Click(f.link(), s, f.t->status());
  EXPECT_EQ(f.status().last(), "You are now AWAY");
  s.you.CheckBox8 = false;
  CheckBox8Click(f.link(), s, f.t->status());
  EXPECT_EQ(f.status().last(), "You are no longer AWAY");
  EXPECT_EQ(f.sent(), QList<QByteArray>({"AWAY :\x02"
                                         "back soon",
                                         "AWAY"}));
}
