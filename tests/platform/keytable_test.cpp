/*
 * Checks the ordering test of a constant key table at compile time, and the lookup by key in it at
 * run time.
 */
#include "platform/keytable.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Row {
  std::string_view key;
  int value;
};

constexpr Row rows[] = {{"ERROR", 1}, {"JOIN", 2}, {"PING", 3}};
static_assert(keytable::strictlysorted(rows, &Row::key));
constexpr Row unsorted[] = {{"PING", 1}, {"JOIN", 2}};
static_assert(!keytable::strictlysorted(unsorted, &Row::key));
constexpr Row twice[] = {{"JOIN", 1}, {"JOIN", 2}};
static_assert(!keytable::strictlysorted(twice, &Row::key));

TEST(KeyTable, FindsEveryRowAndNothingElse) {
  for (const Row& r : rows) EXPECT_EQ(keytable::find(rows, &Row::key, r.key), &r);
  // "A" sorts before the first key, "JOINS" between two keys and "ZZZ" after the last, so each way
  // of missing is tried.
  for (std::string_view missing : {"", "A", "JOINS", "PONG", "ZZZ"})
    EXPECT_EQ(keytable::find(rows, &Row::key, missing), nullptr) << missing;
}

}  // namespace
