/*
 * Checks the INI store that holds a file's lines in memory, changes single values and gives the
 * result back as bytes or saves it. Lines that aren't touched keep their text and order, comments
 * and unknown keys included, and sections and keys are found whatever their case. Most tests load
 * bytes directly; the ones at the end use real files to check saving, access rights and a path
 * that doesn't exist.
 */
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A file that can't be opened reads as empty, so a comparison with expected bytes fails instead of
// the helper.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(IniFile, RoundTripKeepsEveryByteOrderCommentsAndUnknownKeys) {
  // The byte 0x82 alone isn't valid UTF-8, so a reader that took the file strictly as UTF-8 would
  // lose it.
  const QByteArray original =
      "; written by hand\r\n"
      "[MISC]\r\n"
      "itwasthecat= My Title , with \"quotes\" and \\backslash\r\n"
      "unknown=kept\r\n"
      "\r\n"
      "[CHANNELS]\r\n"
      "0=#chan\x82"
      "desc\x82"
      "key\x82\r\n"
      "1=a\x01"
      "b\x01"
      "c\r\n";
  IniFile ini;
  ini.loadBytes(original);
  EXPECT_EQ(ini.bytes(), original);
  EXPECT_EQ(ini.readString("misc", "ITWASTHECAT"), " My Title , with \"quotes\" and \\backslash");
  const QString fav = ini.readString("Channels", "0");
  // Such a byte is read as the character with the same number, and writing must turn it back into
  // one byte, not into the two of its UTF-8 form.
  EXPECT_EQ(fav, QString("#chan") + QChar(0x82) + "desc" + QChar(0x82) + "key" + QChar(0x82));
  // Writing back what was read keeps the bytes, the separators included.
  ini.writeString("CHANNELS", "0", fav);
  ini.writeString("channels", "1", ini.readString("CHANNELS", "1"));
  EXPECT_EQ(ini.bytes(), original);
}

TEST(IniFile, Utf8ValuesRoundTripAndLfOnlyFilesAreRead) {
  IniFile ini;
  ini.loadBytes("[USER]\nname=J\xc3\xbcrgen\nnicks=a,b,\n");
  EXPECT_EQ(ini.readString("USER", "name"), QString::fromUtf8("J\xc3\xbcrgen"));
  ini.writeString("USER", "name", QString::fromUtf8("Zo\xc3\xab"));
  // Line ends come out as CR LF for all lines, also for the ones that were read with LF alone.
  EXPECT_EQ(ini.bytes(), QByteArray("[USER]\r\nname=Zo\xc3\xab\r\nnicks=a,b,\r\n"));
}

TEST(IniFile, WritesNewKeysIntoTheirSectionAndNewSectionsAtTheEnd) {
  IniFile ini;
  ini.loadBytes("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ini.writeString("a", "z", "3");
  ini.writeInteger("C", "n", -5);
  ini.writeFlag("B", "f", true);
  // "z" goes behind the last key of its section but before the blank line, which stays as the gap
  // to the next one. "C" didn't exist and is added at the end.
  EXPECT_EQ(ini.bytes(), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nf=1\r\n[C]\r\nn=-5\r\n"));
  EXPECT_EQ(ini.keys("a"), QStringList({"x", "z"}));
  EXPECT_EQ(ini.sections(), QStringList({"A", "B", "C"}));
}

TEST(IniFile, DefaultsNumbersAndFlags) {
  IniFile ini;
  ini.loadBytes("[S]\r\nnum= 42\r\nbad=4x\r\non=1\r\noff=yes\r\nempty=\r\n");
  // A blank before the number is allowed, but "4x" isn't a number as a whole and gives the default
  // instead of 4.
  EXPECT_EQ(ini.readInteger("S", "num", 0), 42);
  EXPECT_EQ(ini.readInteger("S", "bad", 7), 7);
  EXPECT_EQ(ini.readInteger("S", "missing", 9), 9);
  EXPECT_TRUE(ini.readFlag("S", "on", false));
  // A flag that is present is true only for a value like "1"; "yes" reads as false, even with a
  // default of true.
  EXPECT_FALSE(ini.readFlag("S", "off", true));
  EXPECT_TRUE(ini.readFlag("S", "missing", true));
  // A key that is there with no value gives the empty string. The default is for missing keys and
  // sections.
  EXPECT_EQ(ini.readString("S", "empty", "d"), "");
  EXPECT_EQ(ini.readString("S", "missing", "d"), "d");
  EXPECT_EQ(ini.readString("T", "x", "d"), "d");
}

TEST(IniFile, EraseSectionRemovesItsKeysWhateverTheCase) {
  IniFile ini;
  ini.loadBytes("[FILTERS]\r\n0=a\r\n1=b\r\n[MISC]\r\nx=1\r\n");
  ini.eraseSection("filters");
  EXPECT_FALSE(ini.sectionExists("FILTERS"));
  ini.writeString("FILTERS", "0", "c");
  // The erased section isn't remembered: writing to it makes a new one at the end, without the old
  // key "1".
  EXPECT_EQ(ini.bytes(), QByteArray("[MISC]\r\nx=1\r\n[FILTERS]\r\n0=c\r\n"));
}

TEST(IniFile, SavesAtomicallyAndPrivateFilesAreForTheOwnerAlone) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/velmar.ini";
  writeAll(path, "[MISC]\r\nold=1\r\n");
  // Starts with a file that others may read, so that the check below shows the rights being
  // narrowed by the save and not just kept.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                  QFileDevice::ReadGroup);
  IniFile ini(path);
  EXPECT_EQ(ini.readString("MISC", "old"), "1");
  // Has to be set before save, which is when the rights are applied.
  ini.setPrivate(true);
  ini.writeString("CHANNELS", "0", "#c");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readAll(path), QByteArray("[MISC]\r\nold=1\r\n[CHANNELS]\r\n0=#c\r\n"));
  const auto perms = QFileInfo(path).permissions();
  EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther));
  EXPECT_TRUE(perms & QFileDevice::ReadOwner);
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"velmar.ini"}));
}

TEST(IniFile, MissingFileIsEmpty) {
  // A missing file isn't an error: the store starts empty, and reads give their defaults.
  IniFile ini("/nonexistent/folder/velmar.ini");
  EXPECT_TRUE(ini.sections().isEmpty());
  EXPECT_EQ(ini.readString("MISC", "winstate", "100"), "100");
}
