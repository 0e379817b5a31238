/*
 * Checks how one command typed as text becomes the byte lines that go to the server. PRIVMSG text
 * is cut into pieces of at most 210 bytes, fewer behind a long prefix, and each piece repeats the
 * prefix; an action is wrapped anew in every piece. Other lines are cut once at 253 bytes and the
 * rest is dropped. Sizes count UTF-8 bytes, and a cut falls between characters. The functions keep
 * no state, so each test simply compares input with output.
 */
#include "irc/wirelines.h"

#include <gtest/gtest.h>

namespace {

// The prefix is given in bytes. Callers pass the length of a QString, which is the same number
// only while the prefix is plain ASCII.
QList<qsizetype> textSizes(const QList<QByteArray>& lines, qsizetype prefix) {
  QList<qsizetype> out;
  for (const QByteArray& l : lines) out.append(l.size() - prefix);
  return out;
}

}  // namespace

TEST(WireLines, PrivmsgTextGoesOutInPiecesWithTheSamePrefix) {
  const QString prefix = "PRIVMSG #chan :";
  struct Case {
    int length;
    QList<qsizetype> pieces;
  };
  // 500 is 210 + 210 + 80, and 420 fills two pieces with no empty third. An empty text still makes
  // one line, with nothing behind the colon.
  const Case cases[] = {{500, {210, 210, 80}}, {210, {210}}, {211, {210, 1}}, {0, {0}}, {420, {210, 210}}};
  for (const Case& c : cases) {
    const QList<QByteArray> lines = wirelines::cut(prefix + QString(c.length, 'a'));
    EXPECT_EQ(textSizes(lines, prefix.size()), c.pieces) << c.length;
    for (const QByteArray& l : lines) EXPECT_TRUE(l.startsWith(prefix.toUtf8()));
  }
  EXPECT_EQ(wirelines::cut("PRIVMSG #chan"), QList<QByteArray>());  // no ":": nothing is sent
  EXPECT_EQ(wirelines::cut("PRIVMSG #a :b:c"), QList<QByteArray>({"PRIVMSG #a :b:c"}));
}

TEST(WireLines, EveryPieceOfALongActionIsAnAction) {
  const QByteArray head = "PRIVMSG #chan :\x01" "ACTION ";
  const QList<QByteArray> lines = wirelines::cut(QString::fromLatin1(head) + QString(500, 'w') + "\x01");
  ASSERT_EQ(lines.size(), 3);
  QByteArray text;
  for (const QByteArray& l : lines) {
    EXPECT_TRUE(l.startsWith(head) && l.endsWith('\x01') && l.size() <= wirelines::maxline) << l.constData();
    // Takes off the head and the closing \x01, so that the joined pieces show whether any of the
    // text was lost or doubled.
    text += l.mid(head.size(), l.size() - head.size() - 1);
  }
  EXPECT_EQ(text, QByteArray(500, 'w'));
  // A short one, and text that only looks like one, go as they are.
  EXPECT_EQ(wirelines::cut("PRIVMSG #c :\x01" "ACTION waves\x01"), QList<QByteArray>({"PRIVMSG #c :\x01" "ACTION waves\x01"}));
  // A leading \x01 without ACTION is ordinary text: 301 bytes give 210 and 91.
  EXPECT_EQ(wirelines::cut("PRIVMSG #c :\x01" + QString(300, 'x')).size(), 2);
}

TEST(WireLines, OtherLinesAreCutTo253Bytes) {
  EXPECT_EQ(wirelines::cut(QString(300, 'n')), QList<QByteArray>({QByteArray(253, 'n')}));
  EXPECT_EQ(wirelines::cut("NICK me"), QList<QByteArray>({"NICK me"}));
  EXPECT_EQ(wirelines::cut("privmsg #a :" + QString(300, 'p')).size(), 1);  // only "PRIVMSG" is split
}

TEST(WireLines, CountsBytesAndNeverSplitsACharacter) {
  // "é" is two bytes, "€" three: a cut never leaves half a character.
  const QList<QByteArray> long253 = wirelines::cut("NOTICE x :" + QString(200, QChar(0x20AC)));
  ASSERT_EQ(long253.size(), 1);
  EXPECT_LE(long253[0].size(), 253);
  // Half a character would decode to a replacement character and come back as different bytes, so
  // this equality proves a clean cut.
  EXPECT_EQ(QString::fromUtf8(long253[0]).toUtf8(), long253[0]);
  // The prefix takes 10 bytes and leaves 243, which is exactly 81 characters of three bytes.
  EXPECT_EQ(long253[0].size(), 10 + 81 * 3);

  const QString prefix = "PRIVMSG #a :";
  const QList<QByteArray> pieces = wirelines::cut(prefix + QString(150, QChar(0xE9)));
  // 150 characters of two bytes are 300: 105 of them fill the first piece and 45 make up the other
  // 90 bytes.
  EXPECT_EQ(textSizes(pieces, prefix.size()), QList<qsizetype>({210, 90}));
  QString joined;
  for (const QByteArray& p : pieces) joined += QString::fromUtf8(p.mid(prefix.size()));
  EXPECT_EQ(joined, QString(150, QChar(0xE9)));
}

TEST(WireLines, APieceAllowsForALongPrefix) {
  const QString prefix = "PRIVMSG " + QString(100, 'n') + " :";
  const QList<QByteArray> lines = wirelines::cut(prefix + QString(400, 't'));
  QString text;
  for (const QByteArray& l : lines) {
    EXPECT_LE(l.size(), 253);
    text += QString::fromUtf8(l.mid(prefix.size()));
  }
  EXPECT_EQ(text, QString(400, 't'));  // nothing lost to the line limit
  // The prefix is 8 + 100 + 2 = 110 bytes, so a piece has room for 143 rather than 210.
  EXPECT_EQ(textSizes(lines, prefix.size()).first(), 253 - prefix.size());
}

TEST(WireLines, APieceHoldsAWholeCharacterOrTheLineIsCutOnce) {
  // The prefix leaves room for less than one character of the text.
  const QString e(1, QChar(0xE9));
  const QString target = e.repeated(121);  // 242 bytes: the prefix is 252 of the 253
  const QByteArray prefix = ("PRIVMSG " + target + " :").toUtf8();
  const QList<QByteArray> one = wirelines::cut("PRIVMSG " + target + " :" + e.repeated(119));
  ASSERT_EQ(one.size(), 1);
  // One byte is left and "é" needs two, so no piece could ever take a character. Splitting would
  // get nowhere, and the line ends after the prefix.
  EXPECT_EQ(one[0], prefix);  // cut like any line over 253 bytes, never inside a character
  // A room of three bytes holds "é" but no four-byte character.
  const QString room3 = "PRIVMSG " + QString(240, 'n') + " :";
  ASSERT_EQ(room3.size(), 250);
  EXPECT_EQ(wirelines::cut(room3 + e + e).size(), 2);
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // "ab" would fit, but the four-byte character fits in no piece of three. The whole line is
  // therefore cut once, at 252 bytes, because the next character would pass 253.
  const QList<QByteArray> cut = wirelines::cut(room3 + "ab" + emoji);
  ASSERT_EQ(cut.size(), 1);
  EXPECT_EQ(cut[0], (room3 + "ab").toUtf8());
}

TEST(WireLines, NoTextBecomesTwoLines) {
  const QString cases[] = {"PRIVMSG #a :hi\r\nQUIT :x", "NICK a\nb", QString("JOIN #a") + QChar(0) + "b",
                           "\r\n"};
  for (const QString& c : cases)
    for (const QByteArray& l : wirelines::cut(c)) {
      EXPECT_FALSE(l.contains('\r'));
      EXPECT_FALSE(l.contains('\n'));
      EXPECT_FALSE(l.contains('\0'));
    }
  // Line breaks are removed, not replaced, so what followed them stays part of the message text
  // and can't act as a command.
  EXPECT_EQ(wirelines::cut("PRIVMSG #a :hi\r\nQUIT :x"), QList<QByteArray>({"PRIVMSG #a :hiQUIT :x"}));
}

TEST(WireLines, TheUserLineNeverHasAnEmptyField) {
  struct Case {
    const char *email, *identd, *name, *line;
  };
  // The user name is the part of the address before "@", without blanks; if that is empty the
  // identd is used, and if that is blank too, the nick. An empty real name also falls back to the
  // nick. An empty field would shift the ones after it.
  const Case cases[] = {
      {"me@x.org", "id", "Real Name", "USER me empty empty :Real Name"},
      {"velmar", "id", "Real Name", "USER velmar empty empty :Real Name"},
      {"my name@x.org", "id", "R", "USER myname empty empty :R"},
      {"@x.org", "ident", "R", "USER ident empty empty :R"},
      {"", "ident", "", "USER ident empty empty :Yournick"},
      {"", " ", "  ", "USER Yournick empty empty :Yournick"},
      {"", "", "Real", "USER Yournick empty empty :Real"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wirelines::userline(c.email, c.identd, c.name, "Yournick"), c.line) << c.line;
}
