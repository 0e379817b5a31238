/*
 * Checks the list that says which theme a window gets. A string is one entry: a theme name, then
 * uses after commas, each a kind (CH, PC or DC) with a name, or with !unused! for the default of
 * that kind. Lookups read the list; adding and deleting change it in place and keep a use with one
 * theme.
 */
#include "chat/themeuses.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

TEST(ThemeUses, LookupFindsTheUseThenTheDefaultThenTheFirstEntry) {
  // Private "zed" has no use of its own, so it gets "first", which holds the private default.
  const QStringList uses = {"first,PC!unused!", "blue,CH#Help,DC!unused!", "red,CH!unused!,PCann",
                            "green,CH!unused!,DCbob"};
  const struct {
    int kind;  // 0 channel, 1 private, 2 DCC
    const char* name;
    const char* theme;
  } cases[] = {
      {0, "#help", "blue"}, {0, "#HELP", "blue"}, {0, "#other", "green"},  // a later default wins
      {1, "Ann", "red"},    {1, "zed", "first"},  {2, "BOB", "green"},
      {2, "zed", "blue"},
      // Whole uses only: "#hel" is not "#help", "bo" and "bobby" are not "bob".
      {0, "#hel", "green"}, {2, "bo", "blue"},    {2, "bobby", "blue"},
  };
  for (const auto& c : cases) {
    const QString got = c.kind == 0   ? findchanneltheme(uses, c.name)
                        : c.kind == 1 ? findprivatetheme(uses, c.name)
                                      : finddcctheme(uses, c.name);
    EXPECT_EQ(got, c.theme) << c.kind << c.name;
  }
  // Neither the channel nor a channel default is listed, so the first entry decides.
  EXPECT_EQ(findchanneltheme({"only,PCann"}, "#x"), "only");
}

TEST(ThemeUses, WithoutAnyEntryEveryWindowGetsTheBuiltInTheme) {
  EXPECT_EQ(findchanneltheme({}, "#a"), "NewTheme1");
  EXPECT_EQ(findprivatetheme({}, "ann"), "NewTheme1");
  EXPECT_EQ(finddcctheme({}, "ann"), "NewTheme1");
}

TEST(ThemeUses, AddingMovesTheUseWholeToTheTheme) {
  QStringList uses = {"blue,CH#abc,CH#a,PCann", "red,CH!unused!"};
  // "Red" finds the entry red, and CH#A removes CH#a, since letter case is ignored. The use is
  // stored as given.
  addthemeuse(uses, "Red", ",CH#A");
  // Only the whole use moves: #abc, which begins the same, stays.
  EXPECT_EQ(uses, QStringList({"blue,CH#abc,PCann", "red,CH!unused!,CH#A"}));
  // Adding a use again changes nothing.
  addthemeuse(uses, "red", ",CH#A");
  EXPECT_EQ(uses, QStringList({"blue,CH#abc,PCann", "red,CH!unused!,CH#A"}));
  // An unknown theme gets a new entry at the end, in lower case, and red loses the default.
  addthemeuse(uses, "Green", ",CH!unused!");
  EXPECT_EQ(uses, QStringList({"blue,CH#abc,PCann", "red,CH#A", "green,CH!unused!"}));
  addthemeuse(uses, "green", ",PCann");
  EXPECT_EQ(uses, QStringList({"blue,CH#abc", "red,CH#A", "green,CH!unused!,PCann"}));
  EXPECT_EQ(findprivatetheme(uses, "ANN"), "green");
}

TEST(ThemeUses, UseOfTheEditorsKindChoice) {
  const struct {
    int kind;
    const char* argument;
    const char* use;
  } cases[] = {
      {0, "", ",CH!unused!"}, {1, "x", ",PC!unused!"}, {2, "", ",DC!unused!"}, {3, " #Velmar ", ",CH#Velmar"},
      {4, "ann", ",PCann"},   {5, "bob", ",DCbob"},    {3, "  ", ""},          {6, "x", ""}};
  // Kinds 0 to 2 ignore the argument; 3 to 5 need a name and trim it.
  for (const auto& c : cases) EXPECT_EQ(themeuseforkind(c.kind, c.argument), c.use) << c.kind;
  QStringList uses = {"blue,CH#a"};
  // An empty use leaves the list alone, so a blank name can be passed on unchecked.
  addthemeuse(uses, "blue", themeuseforkind(3, ""));
  EXPECT_EQ(uses, QStringList({"blue,CH#a"}));
}

TEST(ThemeUses, RowsListTheThemesUsesAndStandForThem) {
  const QStringList uses = {"blue", "blue,CH!unused!,CH#a,XXodd,PC!unused!,PCann,DC!unused!,DCbob",
                            "red,CH#b"};
  // Both blue entries are read. The first has no uses and adds no row, and the unknown kind XX is
  // skipped.
  const QStringList rows = themeuserows(uses, "Blue");
  EXPECT_EQ(rows, QStringList({"Channel Default", "Channel #a", "Private Default", "Private: ann",
                               "DCC Default", "DCC: bob"}));
  const QStringList back = {{}, ",CH#a", {}, ",PCann", {}, ",DCbob"};
  // Default rows give an empty use.
  for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(themeuseforrow(rows[i]), back[i]) << i;
  // The # makes this a channel named Default, not the default row.
  EXPECT_EQ(themeuseforrow("Channel #Default"), ",CH#Default");
  EXPECT_TRUE(themeuserows(uses, "green").isEmpty());
}

TEST(ThemeUses, DeletingTakesOnlyTheWholeUseOfThatTheme) {
  QStringList uses = {"red,CH#a", "blue,CH!unused!,CH#ab,CH#a,PCAnn"};
  // The empty use of a default row deletes nothing.
  EXPECT_FALSE(deletethemeuse(uses, "blue", themeuseforrow("Channel Default")));
  EXPECT_FALSE(deletethemeuse(uses, "blue", ",PCann"));  // letter case counts here
  EXPECT_TRUE(deletethemeuse(uses, "Blue", ",CH#a"));
  // The red entry keeps the same use, and #ab stays.
  EXPECT_EQ(uses, QStringList({"red,CH#a", "blue,CH!unused!,CH#ab,PCAnn"}));
  EXPECT_FALSE(deletethemeuse(uses, "blue", ",CH#a"));
}
