/*
 * Exercises the nick list model through entries that are a group letter followed by a nick,
 * checking sort order, case-blind lookup and the change signals views rely on.
 */
#include "chat/nicklistmodel.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

TEST(NickList, EntriesStaySortedOperatorsVoicedThenTheRest) {
  NickListModel list;
  for (const char* e : {"cal", "bAnn", "cBob", "aJoe"}) EXPECT_TRUE(list.addentry(e));
  // The letter sorts first, then the nick without case: "cal" is the nick "al", so it precedes
  // "Bob".
  EXPECT_EQ(list.entries(), QStringList({"aJoe", "bAnn", "cal", "cBob"}));
  EXPECT_FALSE(list.addentry("aBOB"));  // listed under another letter
  EXPECT_EQ(list.findnick("BOB"), 3);
  EXPECT_EQ(list.findnick("nobody"), -1);
  EXPECT_TRUE(list.setletter("bob", 'a'));
  EXPECT_EQ(list.entries(), QStringList({"aBob", "aJoe", "bAnn", "cal"}));
  EXPECT_TRUE(list.renamenick("joe", "Zed"));
  EXPECT_EQ(list.entries(), QStringList({"aBob", "aZed", "bAnn", "cal"}));
  EXPECT_TRUE(list.removenick("ANN"));
  EXPECT_FALSE(list.removenick("ann"));
  EXPECT_EQ(list.rowCount(), 3);
  EXPECT_EQ(list.data(list.index(1)).toString(), "aZed");
}

TEST(NickList, ABatchIsOneChangeAndListsEachNickOnce) {
  NickListModel list;
  list.addentry("cme");
  int resets = 0, inserts = 0;
  QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
  // Three count: "aME" matches the listed "me", which keeps its letter c, "cBOB" repeats "cbob",
  // and "c" has no nick.
  EXPECT_EQ(list.addentries({"cbob", "aME", "aAnn", "cBOB", "bcarol", "c"}), 3);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(inserts, 0);
  EXPECT_EQ(list.entries(), QStringList({"aAnn", "bcarol", "cbob", "cme"}));
  EXPECT_EQ(list.addentries({"cbob", "ame"}), 0);
  EXPECT_EQ(resets, 1);  // nothing new: no change at all
}
