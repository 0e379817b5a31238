/*
 * Checks that text survives the way from bytes to characters and back, that files are found below
 * a folder, and that a date-time becomes a fractional number of days and back.
 */
#include "platform/textcodec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/appdir.h"
#include "platform/clock.h"

TEST(TextCodec, UnicodeTextAndTheSeparatorsRoundTripExactly) {
  const QByteArray cases[] = {
      "plain",
      "sep\x01"
      "arated\x82"
      "fields\x82",
      "utf8 J\xc3\xbcrgen \xe2\x82\xac",
      "\x82\x82",
  };
  for (const QByteArray& bytes : cases)
    EXPECT_EQ(textcodec::encode(textcodec::decode(bytes)), bytes) << bytes.toHex().data();
}

TEST(TextCodec, SingleByteTextReadsAsLatin1AndKeepsItsTextWhenWrittenBack) {
  // Neither \xfc nor a \xc3 without a following byte is valid UTF-8, so each byte becomes the
  // character of the same number.
  const QString text = textcodec::decode("J\xfcrgen \xc3");
  EXPECT_EQ(text, QString("J") + QChar(0xfc) + "rgen " + QChar(0xc3));
  EXPECT_EQ(textcodec::decode(textcodec::encode(text)), text);
}

TEST(TextCodec, WireLinesAreUtf8OrElseLatin1AsAWhole) {
  EXPECT_EQ(textcodec::decodeLine("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
  // The lone \xe9 spoils the line as UTF-8, so even the valid pair \xc3\xa9 after it reads as two
  // characters.
  EXPECT_EQ(textcodec::decodeLine("caf\xe9 \xc3\xa9"), QString::fromLatin1("caf\xe9 \xc3\xa9"));
}

TEST(AppDir, FilesAreFoundIgnoringCaseWithBackslashes) {
  QTemporaryDir tmp;
  QDir(tmp.path()).mkpath("logs");
  QFile f(tmp.path() + "/logs/Velmarraw.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  AppDir dir(tmp.path());
  EXPECT_TRUE(dir.appdir().endsWith('/'));
  EXPECT_EQ(dir.appfile("Logs\\velmarraw.txt"), tmp.path() + "/logs/Velmarraw.txt");
  EXPECT_EQ(dir.appfile("logs\\new.log"), tmp.path() + "/logs/new.log");
  // No such folder exists, yet a path still comes back, with its backslashes turned.
  EXPECT_EQ(dir.appfile("Menu Mods\\x.mod"), tmp.path() + "/Menu Mods/x.mod");
}

TEST(Clock, DayCountsCountFromTheEndOf1899) {
  // Day 0 is 30 December 1899, which makes noon of the next day 1.5.
  EXPECT_DOUBLE_EQ(toDayCount(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
  const QDateTime t(QDate(2026, 12, 21), QTime(16, 41, 25));
  EXPECT_EQ(fromDayCount(toDayCount(t)), t);
}
