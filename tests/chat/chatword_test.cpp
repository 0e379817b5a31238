#include "chat/chatword.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

// Runs kept compactly read back as they were stored and placed, across many chunks of runs and
// of text: empty runs, runs of thousands of characters, characters of two, three and four bytes.
TEST(Chatwords, RunsReadBackAsStoredAndPlacedAcrossChunks) {
  struct Model {
    QString text;
    int row, y, format, x, width;
    bool linestart;
  };
  const QString pieces[] = {"",
                            "a",
                            "word ",
                            QString::fromUtf8("\xc3\xa9t\xc3\xa9 "),
                            QString::fromUtf8("\xe2\x82\xac\xf0\x9f\x98\x80"),
                            QString(7000, 'x')};
  QRandomGenerator r(3);
  Chatwords words;
  std::vector<Model> model;
  int row = 0, y = 0;
  for (int i = 0; i < 20000; ++i) {
    const QString& text = pieces[r.bounded(i % 997 == 0 ? 6 : 5)];
    const bool linestart = i == 0 || r.bounded(4) == 0;
    const int format =
        words.intern(Runformat{"F", 9 + int(r.bounded(3)), false, false, false, 0, 0, false, 13});
    if (i > 0 && (linestart || r.bounded(3) == 0)) {
      ++row;
      y += 13;
    }
    const int x = int(r.bounded(2 * 16383 + 1)) - 16383, width = int(r.bounded(4096));
    words.append(text, width, format, linestart);
    words.place(i, x, row, y);
    model.push_back({text, row, y, format, x, width, linestart});
  }
  words.setrowcount(row + 1);
  ASSERT_EQ(words.count(), 20000);
  int firstofrow = 0;
  for (int i = 0; i < words.count(); ++i) {
    const Model& m = model[size_t(i)];
    ASSERT_EQ(words.text(i), m.text) << i;
    ASSERT_EQ(words.row(i), m.row) << i;
    ASSERT_EQ(words.y(i), m.y) << i;
    ASSERT_EQ(words.formatindex(i), m.format) << i;
    ASSERT_EQ(words.linestart(i), m.linestart) << i;
    ASSERT_EQ(words.x(i), m.x) << i;
    ASSERT_EQ(words.width(i), m.width) << i;
    if (i == 0 || model[size_t(i - 1)].row != m.row) {
      firstofrow = i;
      ASSERT_EQ(words.firstofrow(m.row), firstofrow) << m.row;
    }
  }
  EXPECT_EQ(words.firstofrow(row + 1), -1);
}

// Places and widths past what a run keeps are held at its limits; the oldest runs go with their
// lines, and the rest read back as they were, formats included.
TEST(Chatwords, LimitsAndDroppingTheOldest) {
  Chatwords words;
  const int a = words.intern(Runformat{"A", 9});
  const int b = words.intern(Runformat{"B", 9});
  words.append(u"first ", 100000, a, true);
  words.append(u"second", -5, b, false);
  words.append(QString(8000, QChar(0x20AC)), 40, b, true);  // three bytes a unit: 24,000 bytes
  words.append(u"last", 30, a, false);
  words.place(0, 40000, 0, 0);
  words.place(1, -40000, 0, 0);
  EXPECT_EQ(words.width(0), 4095);
  EXPECT_EQ(words.width(1), 0);
  EXPECT_EQ(words.x(0), 16383);
  EXPECT_EQ(words.x(1), -16383);
  words.dropfront(2);
  ASSERT_EQ(words.count(), 2);
  ASSERT_EQ(words.linecount(), 1);
  EXPECT_EQ(words.linefirst(0), 0);
  EXPECT_EQ(words.text(0), QString(8000, QChar(0x20AC)));
  EXPECT_EQ(words.text(1), "last");
  EXPECT_EQ(words.format(0).fontname, "B");
  EXPECT_EQ(words.format(1).fontname, "A");
  EXPECT_TRUE(words.linestart(0));
  EXPECT_FALSE(words.linestart(1));
  EXPECT_EQ(words.width(1), 30);
}
