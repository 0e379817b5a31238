#include "chat/chatword.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

// Runs kept compactly read back as they were stored and placed, across many chunks of runs and
// of text: empty runs, runs of thousands of characters, characters of two, three and four bytes.
TEST(Chatwords, RunsReadBackAsStoredAndPlacedAcrossChunks) {
  struct Model {
    QString text;
    int row, y, format;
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
    words.append(text, 10, format, linestart);
    words.place(i, 5, row, y);
    model.push_back({text, row, y, format, linestart});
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
    if (i == 0 || model[size_t(i - 1)].row != m.row) {
      firstofrow = i;
      ASSERT_EQ(words.firstofrow(m.row), firstofrow) << m.row;
    }
  }
  EXPECT_EQ(words.firstofrow(row + 1), -1);
}
