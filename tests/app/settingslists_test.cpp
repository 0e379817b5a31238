/*
 * Checks the readers and writers of the settings' lists on ini text held in memory, without a
 * client or a file on disk. What a writer produces is compared as text or given back to its
 * reader, and text written by hand covers forms the writers do not produce. Where a list stores a
 * top value, it is the index of the last entry and not a count, so three aliases give 2 and an
 * empty list gives -1.
 */
#include "app/settingslists.h"

#include <gtest/gtest.h>

#include "platform/inifile.h"
#include "support/qtprint.h"

using namespace settingslists;

namespace {

IniFile ini(const QByteArray& text) {
  IniFile f;
  f.loadBytes(text);
  return f;
}

// The character that separates the fields of a stored favourite.
const QChar sep(0x82);

}  // namespace

TEST(SettingsLists, FiltersSkipBlankLinesAndKeepTheirNumbers) {
  IniFile f;
  // The blank line gets no key but uses up number 1. The reader steps over that gap, so writing
  // the two filters it returns would number them 0 and 1.
  writefilters(f, {"*.txt docs", " ", "*.mp3 music"});
  EXPECT_EQ(f.bytes(), "[FILTERS]\r\ntop=2\r\n0=*.txt docs\r\n2=*.mp3 music\r\n");
  EXPECT_EQ(readfilters(f), QStringList({"*.txt docs", "*.mp3 music"}));
  EXPECT_TRUE(readfilters(ini("[FILTERS]\r\n0=lost without top\r\n")).isEmpty());
}

TEST(SettingsLists, AliasesKeepEveryLineEmptyOnesToo) {
  IniFile f;
  writealiases(f, {"/a one", "", "/b two"});
  EXPECT_EQ(f.bytes(), "[ALIASES]\r\ntop=2\r\n0=/a one\r\n1=\r\n2=/b two\r\n");
  EXPECT_EQ(readaliases(f), QStringList({"/a one", "", "/b two"}));
  IniFile empty;
  writealiases(empty, {});
  EXPECT_EQ(empty.bytes(), "[ALIASES]\r\ntop=-1\r\n");
  EXPECT_TRUE(readaliases(empty).isEmpty());
}

TEST(SettingsLists, SoundLinks) {
  // The first character is the flag, the second is skipped whatever it is, and the rest is the
  // sound: "garbage" leaves "rbage".
  const auto items =
      readsoundlist(ini("[SOUND]\r\ns0=1,/snd/a-b.wav\r\ns1=1,  \r\ns2=0, x.mid\r\ns3=garbage\r\n"));
  // There is a row for each event, whether or not the file has a key for it.
  ASSERT_EQ(items.size(), 35);
  EXPECT_EQ(items[0].text, "You Connecting to Server - /snd/a-b.wav");
  EXPECT_TRUE(items[0].checked);
  EXPECT_EQ(items[1].text, "You Disconnecting from Server");  // only blanks: the caption stays
  EXPECT_TRUE(items[1].checked);
  EXPECT_EQ(items[2].text, "A User on your Notify List has Joined IRC -  x.mid");
  EXPECT_FALSE(items[2].checked);
  EXPECT_EQ(items[3].text, "A User on your Notify List as Left IRC - rbage");
  EXPECT_EQ(items[34].text, "Channel Mode has Changed");

  IniFile f;
  writesoundlist(f, items);
  // The sound is cut out of the row's text again. The hyphen in a-b.wav has no blanks around it
  // and does not split the path.
  EXPECT_EQ(f.readString("SOUND", "s0"), "1,/snd/a-b.wav");
  EXPECT_EQ(f.readString("SOUND", "s1"), "1,");
  EXPECT_EQ(f.readString("SOUND", "s2"), "0, x.mid");
  EXPECT_EQ(f.readString("SOUND", "s34"), "0,");
  EXPECT_EQ(readsoundlist(f), items);
}

TEST(SettingsLists, PermanentIgnoresAreReadUpToTheFirstEmptyValueWithoutALimit) {
  QStringList many;
  for (int i = 0; i < 600; ++i) many << "nick" + QString::number(i);
  IniFile f;
  writeignores(f, many);
  EXPECT_EQ(readignores(f), many);
  // The empty i1 ends the list and c is not reached, whereas theme uses step over such a gap.
  EXPECT_EQ(readignores(ini("[IGNORE]\r\ni0=a\r\ni1=\r\ni2=c\r\n")), QStringList({"a"}));
}

TEST(SettingsLists, ThemeUsesSkipEmptyValues) {
  // lasttheme=2 makes key 2 the last one read, so d is left out.
  EXPECT_EQ(readthemeuses(ini("[DISPLAY]\r\nlasttheme=2\r\n0=a\r\n1=\r\n2=c\r\n3=d\r\n")),
            QStringList({"a", "c"}));
  EXPECT_EQ(readthemeuses(ini("[DISPLAY]\r\n0=only\r\n")), QStringList({"only"}));  // lasttheme "0"
  IniFile f;
  writethemeuses(f, {"x", "y"});
  EXPECT_EQ(f.bytes(), "[DISPLAY]\r\nlasttheme=1\r\n0=x\r\n1=y\r\n");
}

TEST(SettingsLists, FavouritesHaveThreeReadFormsAndOneWrittenForm) {
  using F = Settings::Favorite;
  // With separators, the fifth field takes all that is left, further separators included. Without
  // them, a hyphen with two blanks on each side splits channel and description; with single blanks
  // the whole value is the channel.
  const std::pair<QString, F> cases[] = {
      {"#a" + QString(sep) + "desc" + sep + "key" + sep + "web" + sep + "/join x",
       {"#a", "desc", "key", "web", "/join x"}},
      {"#a" + QString(sep) + "desc", {"#a", "desc"}},
      {"#a" + QString(sep) + sep + sep + sep + "/a" + sep + "/b",
       {"#a", "", "", "", "/a" + QString(sep) + "/b"}},
      {"#chan  -  the - description", {"#chan", "the - description"}},
      {"#chan - plain", {"#chan - plain"}},
      {"", {}},
  };
  for (const auto& [value, row] : cases) EXPECT_EQ(parsefavorite(value), row) << value.toStdString();

  IniFile f;
  writefavorites(f, {parsefavorite("#chan  -  desc"), {}});
  EXPECT_EQ(f.readString("CHANNELS", "topfav"), "1");
  // All five fields are written even when empty, which makes four separators.
  EXPECT_EQ(f.readString("CHANNELS", "fav0"), "#chan" + QString(sep) + "desc" + sep + sep + sep);
  // Every value read adds a row, an empty one too.
  EXPECT_EQ(readfavorites(f).size(), 2);
  EXPECT_EQ(readfavorites(f)[0], F({"#chan", "desc"}));
  EXPECT_TRUE(readfavorites(ini("[CHANNELS]\r\nfav0=#lost\r\n")).isEmpty());
}

TEST(SettingsLists, NoCharacterOfAStoredFavouriteMovesItIntoAnotherField) {
  // Each character of the 256 byte values, in each field (a topic kept as a description holds
  // what the server sent): after the file, every other field is as it was.
  using F = Settings::Favorite;
  for (int field = 0; field < 5; ++field) {
    for (int b = 0; b < 256; ++b) {
      // Built anew for each character, so that inserted ones do not pile up.
      F row{"#chan", "desc", "key", "http://web", "/join #x"};
      QString* fields[] = {&row.channel, &row.description, &row.password, &row.website, &row.commands};
      const QString original = *fields[field];
      // Inserted inside the text, where trimming at the ends could not hide a loss.
      fields[field]->insert(1, QChar(b));
      IniFile f;
      writefavorites(f, {row});
      // Going through the bytes puts the character through the ini parser too, where a line end
      // would split the value.
      const QList<F> back = readfavorites(ini(f.bytes()));
      ASSERT_EQ(back.size(), 1);
      F expected = row;
      QString* want[] = {&expected.channel, &expected.description, &expected.password, &expected.website,
                         &expected.commands};
      // The separators and line ends are dropped; every other character stays.
      if (b == 0x82 || b == 1 || b == '\r' || b == '\n') *want[field] = original;
      EXPECT_EQ(back[0], expected) << "field " << field << " byte " << b;
    }
  }
}

TEST(SettingsLists, NotifyValues) {
  Settings::Notify n;
  // Each position is one button. The second is 0 and turns channels off; positions past the end
  // count as on.
  readnotifylimit("10", n);
  EXPECT_TRUE(n.addressbutton);
  EXPECT_FALSE(n.channelsbutton);
  EXPECT_TRUE(n.idlebutton && n.namebutton && n.pingbutton && n.serverbutton && n.timebutton &&
              n.versionbutton);
  EXPECT_EQ(notifylimit(n), "10111111");
  // The x in second place is not "0", so it counts as on and is written back as 1.
  readnotifylimit("0x000000", n);
  EXPECT_EQ(notifylimit(n), "01000000");
  EXPECT_EQ(readnotifies("ann,bob"), QStringList({"ann", "bob"}));
  // An empty value gives no nick at all, not one empty nick.
  EXPECT_EQ(readnotifies(""), QStringList());
}
