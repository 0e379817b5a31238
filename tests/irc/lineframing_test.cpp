#include "irc/lineframing.h"

#include <gtest/gtest.h>

#include <QList>
#include <random>

namespace {

// Feeds the chunks and collects every non-empty line.
QList<QByteArray> frame(const QList<QByteArray>& chunks, LineFramer& f, int* dropped = nullptr) {
  QList<QByteArray> out;
  for (const QByteArray& c : chunks) {
    if (f.append(c) && dropped) ++*dropped;
    QByteArray line;
    while (f.takeline(line))
      if (!line.isEmpty()) out.append(line);
  }
  return out;
}

}  // namespace

TEST(LineFraming, CutsAtLfAndDropsTheCrBeforeIt) {
  struct Case {
    QByteArray stream;
    QList<QByteArray> lines;
    QByteArray left;  // what stays for the next read
  };
  const Case cases[] = {
      {"abc\r\n", {"abc"}, ""},
      {"abc\n", {"abc"}, ""},
      {"\r\n", {}, ""},
      {"\n\n\r\n", {}, ""},
      {"abc", {}, "abc"},
      {"a\r\nb\nc", {"a", "b"}, "c"},
      {"a\rb\r\n", {"a\rb"}, ""},  // only the CR just before the LF goes
      {"x\r\r\n", {"x\r"}, ""},
      {"\rlead\n", {"\rlead"}, ""},
      {QByteArray("nul\0byte\n", 9), {QByteArray("nul\0byte", 8)}, ""},
  };
  for (const Case& c : cases) {
    // The same stream split at every point gives the same lines.
    for (qsizetype at = 0; at <= c.stream.size(); ++at) {
      LineFramer f;
      EXPECT_EQ(frame({c.stream.left(at), c.stream.mid(at)}, f), c.lines)
          << c.stream.toStdString() << " @" << at;
      QByteArray rest;
      EXPECT_EQ(f.size(), c.left.size());
    }
    // And byte by byte.
    LineFramer f;
    QList<QByteArray> bytes;
    for (char b : c.stream) bytes.append(QByteArray(1, b));
    EXPECT_EQ(frame(bytes, f), c.lines);
  }
}

TEST(LineFraming, AnOverlongLineIsDroppedUpToItsLf) {
  LineFramer f;
  int dropped = 0;
  const QByteArray big(LineFramer::maxline + 10, 'x');
  EXPECT_EQ(frame({"one\n" + big.left(40000), big.mid(40000), "more of it", "\r\ntwo\n"}, f, &dropped),
            QList<QByteArray>({"one", "two"}));
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(f.isEmpty());
  // A line just at the limit is kept.
  const QByteArray edge(LineFramer::maxline, 'y');
  EXPECT_EQ(frame({edge, "\n"}, f, &dropped), QList<QByteArray>({edge}));
  EXPECT_EQ(dropped, 1);
}

TEST(LineFraming, RandomBytesInRandomChunksLoseNothingBetweenLfs) {
  std::mt19937 rng(7);
  QByteArray stream;
  for (int i = 0; i < 100000; ++i) stream.append(char(rng() % 8 == 0 ? '\n' : rng() % 256));
  QList<QByteArray> expected;
  for (QByteArray l : stream.split('\n').mid(0, stream.count('\n'))) {
    if (l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty()) expected.append(l);
  }
  QList<QByteArray> chunks;
  for (qsizetype at = 0; at < stream.size();) {
    const qsizetype n = 1 + rng() % 700;
    chunks.append(stream.mid(at, n));
    at += n;
  }
  LineFramer f;
  EXPECT_EQ(frame(chunks, f), expected);
}

TEST(LineFraming, EachByteIsSearchedABoundedNumberOfTimes) {
  // A long partial line fed a byte at a time, and many short lines in one read: the search for
  // line ends never goes back over bytes it has already looked at.
  const QByteArray partial(LineFramer::maxline - 1, 'p');
  QList<QByteArray> bytes;
  for (char b : partial) bytes.append(QByteArray(1, b));
  bytes.append("\n");
  QByteArray burst;
  for (int i = 0; i < 20000; ++i) burst += "short line\r\n";
  for (const QList<QByteArray>& chunks : {bytes, QList<QByteArray>{burst}}) {
    LineFramer f;
    qsizetype total = 0;
    for (const QByteArray& c : chunks) total += c.size();
    const QList<QByteArray> lines = frame(chunks, f);
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_LE(f.searched(), 2 * total);
  }
}

TEST(LineFraming, AnOverlongLineIsDroppedHoweverItArrives) {
  const QByteArray big(LineFramer::maxline + 1, 'x');
  for (const QList<QByteArray>& chunks :
       {QList<QByteArray>{"a\n" + big + "\nb\n"}, QList<QByteArray>{"a\n" + big, "\nb\n"},
        QList<QByteArray>{"a\n", big.left(10), big.mid(10) + "\r\nb\n"}}) {
    LineFramer f;
    int dropped = 0;
    EXPECT_EQ(frame(chunks, f, &dropped), QList<QByteArray>({"a", "b"}));
    EXPECT_EQ(dropped, 1);
  }
}
