/*
 * Checks expandvars: the values are passed as nick, channel, own nick and word, and an unknown
 * name like <other> stays.
 */
#include "commands/expandvars.h"

#include <gtest/gtest.h>

TEST(ExpandVars, PlaceholdersOnce) {
  EXPECT_EQ(expandvars("<nick>:<yournick>:<channel>:<word>:<other>", "n", "#c", "me", "w"),
            "n:me:#c:w:<other>");
  // Inserted text is not read again.
  EXPECT_EQ(expandvars("<channel> <nick>", "<channel>", "#<nick>", "me", ""), "#<nick> <channel>");
  EXPECT_EQ(expandvars("<<nick>>", "n", "", "", ""), "<n>");
}
