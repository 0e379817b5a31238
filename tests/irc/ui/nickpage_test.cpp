#include "irc/ui/nickpage.h"

#include <gtest/gtest.h>

#include <QListView>
#include <set>

#include "irc/ownnicks.h"
#include "support/testclient.h"

TEST(NickPage, NicksFillFourColumnsOfEqualWidth) {
  TestClient t;
  t->startup();
  // Nicks of very different lengths, more than fit into one column.
  QString nicks;
  for (int i = 0; i < 40; ++i)
    nicks += (i % 3 ? QString("n%1").arg(i, 2, 10, QChar('0')) : QString(20, QChar('a' + i % 26))) + ',';
  t->ownnicks().loadnicks(nicks, "n01");
  NickPage page(t->ownnicks());
  page.resize(400, 200);
  page.show();
  QListView* list = page.mynicklistbox();
  const int width = list->viewport()->width();
  ASSERT_GT(width, 100);
  std::set<int> lefts;
  for (int row = 0; row < list->model()->rowCount(); ++row)
    lefts.insert(list->visualRect(list->model()->index(row, 0)).left());
  ASSERT_GE(lefts.size(), 4u);
  // The first four columns start at equal steps of a quarter of the width.
  auto at = lefts.begin();
  const int first = *at;
  for (int column = 1; column < 4; ++column) EXPECT_EQ(*++at - first, column * (width / 4));
}
