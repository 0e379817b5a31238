/*
 * Checks the functions that take words out of server lines: the PONG for a PING, the first word
 * and the rest, the parts of a names reply, the text of an ERROR line, and the list entry made
 * from a nick with its prefixes. They are plain calls, so no client or socket is needed.
 */
#include "irc/replywords.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplyWords, PongForEveryFormOfPing) {
  const std::pair<QByteArray, QByteArray> cases[] = {
      {"PING :irc.x", "PONG :irc.x"},
      {"PING", "PONG"},
      {"PING  two  blanks", "PONG  two  blanks"},  // kept as received
      {QByteArray("PING :\0\xff", 8), QByteArray("PONG :\0\xff", 8)},
      {":irc.x PING :tok", "PONG :tok"},
      {":irc.x PING", {}},  // a prefixed PING needs its blank
      {"PINGS :x", {}},
      {" PING :x", {}},
      {"NOTICE PING :x", {}},
      {":irc.x NOTICE me :PING :x", {}},
  };
  for (const auto& [line, pong] : cases) {
    // Traced as hex, since a line may hold a NUL or bytes that are no text.
    SCOPED_TRACE(line.toHex().constData());
    const QByteArray got = pongfor(line);
    // Null means that no answer is due. A null and an empty QByteArray compare equal, so this is
    // checked apart from the content.
    EXPECT_EQ(got.isNull(), pong.isNull());
    EXPECT_EQ(got, pong);
  }
}

TEST(ReplyWords, WordsOfTexts) {
  EXPECT_EQ(firstword("#chan :the topic"), "#chan");
  EXPECT_EQ(afterfirstword("#chan :the topic"), "the topic");  // the blank and one more character
  EXPECT_EQ(firstword("alone"), "alone");
  EXPECT_EQ(afterfirstword("alone"), "");

  QString channel, names;
  ASSERT_TRUE(namesreply({"=", "#c", "@a +b c"}, "#&", channel, names));
  EXPECT_EQ(channel, "#c");
  EXPECT_EQ(names, "@a +b c");
  ASSERT_TRUE(namesreply({"&a", "@x"}, "#&!+", channel, names));  // no type word, another channel type
  EXPECT_EQ(channel, "&a");
  EXPECT_FALSE(namesreply({"=", "c", "@a"}, "#&", channel, names));  // no channel
  EXPECT_FALSE(namesreply({"#c"}, "#&", channel, names));            // no names

  QString text;
  // Of a Closing Link line just the reason in brackets is kept.
  ASSERT_TRUE(errortext("ERROR :Closing Link: me (Ping timeout)", text));
  EXPECT_EQ(text, "(Ping timeout)");
  ASSERT_TRUE(errortext("ERROR :", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(errortext("ERROR going", text));
}

}  // namespace

TEST(ReplyWords, NamesEntriesFollowTheAnnouncedPrefixes) {
  struct Case {
    QString name, modes, prefixes, entry;
  };
  // An entry is a rank letter and the bare nick: a for ~, & or @, b for % or +, c for no prefix.
  // The order of the prefixes does not matter: in +@vo the @ ranks higher, which gives avo. A name
  // with nothing behind its prefix gives an empty entry.
  const Case cases[] = {
      {"@op", "ov", "@+", "aop"},
      {"+v", "ov", "@+", "bv"},
      {"plain", "ov", "@+", "cplain"},
      {"@+both", "ov", "@+", "aboth"},  // every prefix stripped, the highest kept
      {"~owner", "qaohv", "~&@%+", "aowner"},
      {"&admin", "qaohv", "~&@%+", "aadmin"},
      {"%half", "qaohv", "~&@%+", "bhalf"},
      {"%+hv", "qaohv", "~&@%+", "bhv"},
      {"+@vo", "qaohv", "~&@%+", "avo"},
      {"~", "qaohv", "~&@%+", ""},
      {"%x", "ov", "@+", "c%x"},  // not announced: part of the nick
  };
  for (const Case& c : cases)
    EXPECT_EQ(namesentry(c.name, c.modes, c.prefixes), c.entry) << c.name.toStdString();
}
