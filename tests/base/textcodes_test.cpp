/*
 * Runs convertedtextcodes over a table of typed strings: two backslashes followed by lower-case b,
 * u, r, o or k become one control character, and everything else has to come back unchanged,
 * including empty input.
 */
#include "base/textcodes.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

TEST(TextCodes, TypedCodesBecomeControlCharacters) {
  // The escapes halve the four, so bs holds two backslashes, the prefix of a code.
  const QString bs = QStringLiteral("\\\\");
  struct Case {
    QString typed;
    QString converted;
  } cases[] = {
      {bs + "b", QString(QChar(2))},
      {bs + "u", QString(QChar(31))},
      {bs + "r", QString(QChar(22))},
      {bs + "o", QString(QChar(15))},
      {bs + "k4,1red", QString(QChar(3)) + "4,1red"},
      {"in" + bs + "bside", "in" + QString(QChar(2)) + "side"},
      {bs + "bx" + bs + "b", QString(QChar(2)) + "x" + QString(QChar(2))},
      {bs + "B", bs + "B"},  // upper case is no code
      {bs + "x", bs + "x"},
      {"\\b", "\\b"},                               // one backslash is no code
      {"\\" + bs + "b", "\\" + QString(QChar(2))},  // the code is the last two backslashes
      {bs + bs + "b", bs + QString(QChar(2))},
      {bs, bs},
      {QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(convertedtextcodes(c.typed), c.converted) << c.typed.toStdString();
}
