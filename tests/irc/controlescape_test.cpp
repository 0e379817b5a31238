/*
 * Checks that control characters are turned into visible \x escapes, that the text formatting
 * codes pass through, and that unescaping restores the text exactly. A table covers chosen cases
 * and a random run covers combinations.
 */
#include "irc/controlescape.h"

#include <gtest/gtest.h>

#include <random>

TEST(ControlEscape, ControlCharactersBecomeVisibleAndTextCodesStay) {
  // Each pair is the raw text and its shown form, and is tested in both directions.
  const std::pair<QString, QString> cases[] = {
      {"plain text", "plain text"},
      {QString::fromUtf8("\x1b[2J\x07") + QChar(0) + "x", "\\x1b[2J\\x07\\x00x"},
      {"a\rb\tc\x7f", "a\\x0db\\x09c\\x7f"},
      {QString(QChar(0x9B)) + "31m", "\\x9b31m"},  // the one-character CSI
      {"\x01VERSION\x01", "\\x01VERSION\\x01"},
      {"\x02"
       "b\x03"
       "4,5c\x0f\x16\x1f",
       "\x02"
       "b\x03"
       "4,5c\x0f\x16\x1f"},                              // the text codes
      {"nick\\away C:\\dir\\", "nick\\away C:\\dir\\"},  // backslashes kept
      {"\\x41 \\\\", "\\\\x41 \\\\\\"},                  // doubled only where they would read as an escape
      {QString("\\") + QChar(0x1b), "\\\\\\x1b"},
      {QString::fromUtf8("\xc3\xa9\xe2\x82\xac"), QString::fromUtf8("\xc3\xa9\xe2\x82\xac")},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(controlescape::escape(text), shown) << shown.toStdString();
    EXPECT_EQ(controlescape::unescape(shown), text) << shown.toStdString();
  }
}

TEST(ControlEscape, RandomTextComesBackAndNoControlCharacterIsLeft) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 rng(3);
  // Few characters, with the backslash, x and hex digits among them, so texts that look like
  // escapes already, such as \x4f, come up often.
  const char16_t alphabet[] = {0, 1, 2, 7, 9, 10, 13, 27, 0x7f, 0x9b, '\\', 'x', '4', 'f', 'a', ' ', 0xe9};
  for (int n = 0; n < 20000; ++n) {
    QString text;
    for (int i = int(rng() % 12); i > 0; --i) text += QChar(alphabet[rng() % std::size(alphabet)]);
    const QString out = controlescape::escape(text);
    for (QChar c : out) ASSERT_FALSE(controlescape::escaped(c)) << out.toStdString();
    ASSERT_EQ(controlescape::unescape(out), text) << out.toStdString();
  }
}
