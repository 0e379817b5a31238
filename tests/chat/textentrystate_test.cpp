/*
 * Exercises the history and nick completion of a text entry, where each call rewrites the caller's
 * line in place. Accepted lines build the history, and the position in it and the running
 * completion are kept between calls, so the order of calls matters.
 */
#include "chat/textentrystate.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

namespace {

using Key = TextEntryState::Key;

}  // namespace

TEST(TextEntryState, HistoryWalksWithUpAndDown) {
  TextEntryState e;
  QString line = "kept";
  EXPECT_FALSE(e.otherkey(Key::up, line));  // empty history
  EXPECT_EQ(line, "kept");
  // Down on an empty history still handles the key and blanks the line, unlike Up.
  EXPECT_TRUE(e.otherkey(Key::down, line));
  EXPECT_EQ(line, "");

  EXPECT_FALSE(e.enter("   "));
  EXPECT_TRUE(e.history().isEmpty());
  for (const char* t : {"one", "two", "three"}) ASSERT_TRUE(e.enter(t));

  // Each step: the key and the line it leaves.
  const std::pair<Key, const char*> steps[] =
      {
          {Key::up, "three"}, {Key::up, "two"},   {Key::up, "one"},
          {Key::up, "one"},  // stays at the oldest
          {Key::down, "one"}, {Key::down, "two"}, {Key::down, "three"},
          {Key::down, ""},    {Key::up, "three"}, {Key::other, "three"},
      };
  line.clear();
  for (const auto& [key, expected] : steps) {
    // After the oldest line, the first Down gives "one" again, so "two" takes a second press.
    e.otherkey(key, line);
    EXPECT_EQ(line, expected);
  }
}

TEST(TextEntryState, HistoryKeepsTheLast99) {
  TextEntryState e;
  for (int i = 1; i <= 100; ++i) e.enter(QString::number(i));
  ASSERT_EQ(e.history().size(), 99);
  // The hundredth line pushes out "1"; index 98 is the newest line.
  EXPECT_EQ(e.history().first(), "2");
  EXPECT_EQ(e.history().last(), "100");
  EXPECT_EQ(e.historyindex(), 98);
}

TEST(TextEntryState, F1CyclesThroughMatchingNicks) {
  const QStringList list{"aOpal", "bvic", "colive", "cOtto"};
  TextEntryState e;
  QString line = "hi o";
  // The first character of a list item is not part of the nick. The second call sees "hi Opal" yet
  // gives olive, so the typed "o" is remembered.
  const char* cycle[] = {"hi Opal", "hi olive", "hi Otto", "hi Opal"};
  for (const char* expected : cycle) {
    EXPECT_TRUE(e.complete(line, true, list));
    EXPECT_EQ(line, expected);
  }
  // Any other key ends the cycle: the completed word is completed afresh.
  e.otherkey(Key::other, line);
  line = "ot";
  EXPECT_TRUE(e.complete(line, true, list));
  EXPECT_EQ(line, "Otto");

  TextEntryState fresh;
  line = "hi zz";
  EXPECT_FALSE(fresh.complete(line, true, list));
  EXPECT_EQ(line, "hi zz");
  line = "hi o";
  EXPECT_FALSE(fresh.complete(line, false, list));  // a private or DCC window
  EXPECT_EQ(line, "hi o");
  line = "   ";
  EXPECT_FALSE(fresh.complete(line, true, list));
}
