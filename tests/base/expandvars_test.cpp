#include "base/expandvars.h"

#include <gtest/gtest.h>

TEST(ExpandVars, PlaceholdersOnce) {
  EXPECT_EQ(expandvars("<nick>:<yournick>:<channel>:<word>:<other>", "n", "#c", "me", "w"),
            "n:me:#c:w:<other>");
  // Inserted text is not read again.
  EXPECT_EQ(expandvars("<channel> <nick>", "<channel>", "#<nick>", "me", ""), "#<nick> <channel>");
  EXPECT_EQ(expandvars("<<nick>>", "n", "", "", ""), "<n>");
  // Typed codes are converted first; a code inside a nick stays as the nick has it.
  EXPECT_EQ(expandvars("\\\\bhi <nick>", "a\\\\b", "", "", ""), "\x02hi a\\\\b");
}
