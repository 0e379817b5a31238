/*
 * Loads and saves theme files in a temporary folder and compares the values that the view, the
 * text entry and the nick list end up with. Loading finds the ini file by theme name, gives
 * missing keys their defaults, checks the fonts and the background picture, and collects errors in
 * one string. It then hands the looks to the entry and list that were attached beforehand. Saving
 * goes the other way and has to read back to the same values.
 */
#include "chat/themefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "chat/chattext.h"
#include "platform/appdir.h"
#include "platform/inifile.h"
#include "platform/textmeasurer.h"
#include "support/qtprint.h"

namespace {

// A platform that has every font except those named "Missing ...", for which it gives "Fallback".
struct FontsMeasurer : TextMeasurer {
  // Measuring is left to the fixed measurer, so sizes do not depend on the fonts of the machine.
  // Only the answer about which font is used is replaced.
  FixedTextMeasurer fixed{8};
  using TextMeasurer::width;
  int width(QStringView text, const FontSpec& font) override { return fixed.width(text, font); }
  int height(const QString& text, const FontSpec& font) override { return fixed.height(text, font); }
  Textadvances advances(QStringView text, const FontSpec& font) override {
    return fixed.advances(text, font);
  }
  QString fontused(const QString& name) override {
    return name.startsWith("Missing") ? QStringLiteral("Fallback") : name;
  }
};

// Keeps the last look it was given and counts the calls, so a test can tell one update per load
// from several.
struct Entry : QObject, Themedtextentry {
  Textentrylook look;
  int repaints = 0;
  void settextentrylook(const Textentrylook& l) override {
    look = l;
    ++repaints;
  }
};

struct List : QObject, Themednicklist {
  Nicklistlook look;
  // Starts at -1, which no real row height equals, so a list that was never given its look stands
  // out.
  int itemheight = -1;
  void setnicklistlook(const Nicklistlook& l, int h) override {
    look = l;
    itemheight = h;
  }
};

struct Themes {
  // The order of the members matters: the folder must exist before its path is used, and the
  // measurer before the view that is built on it.
  QTemporaryDir tmp;
  AppDir dir{tmp.path()};
  FontsMeasurer measurer;
  Tchattext view{measurer};
  // The folder is spelled with a capital, so each load by theme name here also depends on the
  // search ignoring letter case.
  Themes() { QDir(tmp.path()).mkdir("Themes"); }
  void write(const QString& name, const QByteArray& text) {
    // WriteOnly empties an existing file, so a name can be written again with new content.
    QFile f(tmp.path() + "/Themes/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // Character 1 ends each error, the last one too, so the empty piece after it is skipped.
  QStringList errors() const { return view.themeerrors().split(QChar(1), Qt::SkipEmptyParts); }
};

}  // namespace

TEST(ThemeFile, MissingKeysReadAsTheirDefaults) {
  Themes t;
  // Found whatever the letter case of the folder and the file on disk.
  t.write("Plain.VTF", "[THEMEDATA]\r\nAuthor=Ann\r\nDescription=Only data\r\n");
  // Sets a colour the file does not mention. The 0 expected for it below proves that loading
  // resets missing keys and does not keep the values from before.
  settheme(t.view, [&](Themevalues& t) { t.youcolor = 77; });
  t.view.loadtheme("plain", t.dir);
  const Tchattext& v = t.view;
  // The name stays as it was asked for and does not take the spelling of the file on disk.
  EXPECT_EQ(v.themename(), "plain");
  EXPECT_EQ(v.theme().themeauthor, "Ann");
  EXPECT_EQ(v.theme().themedescription, "Only data");
  // The margins are thousandths, so the defaults leave 5 on each side: 5 and 995.
  EXPECT_EQ(std::vector<int>({v.theme().textscalex1, v.theme().textscaley1, v.theme().textscalex2, v.theme().textscaley2}),
            std::vector<int>({5, 5, 995, 995}));
  EXPECT_EQ(std::vector<ColorValue>({v.theme().backcolor, v.theme().youcolor, v.theme().othercolor, v.theme().servercolor, v.theme().linkcolor}),
            std::vector<ColorValue>(5, 0));
  EXPECT_EQ(QStringList({v.theme().youfont, v.theme().otherfont, v.theme().serverfont}), QStringList(3, "MS Sans Serif"));
  EXPECT_EQ(std::vector<int>({v.theme().yousize, v.theme().othersize, v.theme().serversize}), std::vector<int>(3, 8));
  // Flags without a key are off. That differs from a key with an empty value, which the next test
  // reads as true.
  EXPECT_FALSE(v.theme().youbold || v.theme().otheritalic || v.theme().ignoremircbold || v.theme().ignoremircbackcolor);
  EXPECT_FALSE(v.theme().tileon);
  EXPECT_TRUE(v.theme().tilename.isEmpty());
  EXPECT_TRUE(v.themeerrors().isEmpty());

  // No file at all: the same defaults, and the errors of the last theme are gone.
  t.view.setthemeerrors("old");
  t.view.loadtheme("nosuchtheme", t.dir);
  EXPECT_EQ(v.theme().textscalex2, 995);
  EXPECT_TRUE(v.theme().themeauthor.isEmpty());
  EXPECT_TRUE(v.themeerrors().isEmpty());
}

TEST(ThemeFile, OnlyTheExactTextFalseReadsAsFalse) {
  const struct {
    const char* value;
    bool read;
  } cases[] = {{"false", false}, {"true", true}, {"False", true}, {"FALSE", true}, {"0", true}, {"", true}};
  // Even "False" and "0" count as true, so a flag can be turned off by the lower-case word alone.
  for (const auto& c : cases) {
    IniFile ini;
    ini.loadBytes(QByteArray("[TEXT]\r\nyoubold=") + c.value + "\r\n");
    EXPECT_EQ(readthemevalues(ini).youbold, c.read) << c.value;
  }
}

TEST(ThemeFile, NumbersThatAreNoNumbersReadAsTheDefault) {
  IniFile ini;
  // "wide" has no digits and "12abc" only starts with some; both give the default, so the second
  // is not cut to 12. Spaces around a number do no harm.
  ini.loadBytes("[TEXT]\r\ntextscalex2=wide\r\nbackcolor=12abc\r\nyousize= 10 \r\n");
  const Themevalues v = readthemevalues(ini);
  EXPECT_EQ(v.textscalex2, 995);
  EXPECT_EQ(v.backcolor, 0u);
  EXPECT_EQ(v.yousize, 10);
}

TEST(ThemeFile, FontsThePlatformLacksAreReportedAndKept) {
  Themes t;
  t.write("fonts.vtf", "[TEXT]\r\nyoufont=Missing One\r\notherfont=courier\r\nserverfont=Missing Two\r\n");
  t.view.loadtheme("fonts", t.dir);
  // Each lacking font gives its own error, which names the key in capitals. "courier" is available
  // and gives none.
  EXPECT_EQ(t.errors(),
            QStringList({"THEME ERROR - Can't use Missing One for YOUFONT.  Using Fallback instead.",
                         "THEME ERROR - Can't use Missing Two for SERVERFONT.  Using Fallback instead."}));
  EXPECT_TRUE(t.view.themeerrors().endsWith(QChar(1)));
  // The theme keeps the font it asked for; the replacement is named in the error.
  EXPECT_EQ(t.view.theme().youfont, "Missing One");
  EXPECT_EQ(t.view.theme().otherfont, "courier");
}

TEST(ThemeFile, BackgroundPictureComesFromTheThemesFolderOnly) {
  Themes t;
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(Qt::red);
  // The only picture on disk, so a case succeeds just when its name leads here.
  ASSERT_TRUE(pic.save(t.tmp.path() + "/Themes/wood.bmp", "BMP"));
  const struct {
    QByteArray images;
    bool tileon;
    QString tilename;
    QString error;
  } cases[] = {
      {"tileon=true\r\ntilename=wood.bmp\r\n", true, "wood.bmp", {}},
      // Only the file-name part counts: the picture is always in the themes folder.
      {"tileon=true\r\ntilename=..\\..\\wood.bmp\r\n", true, "..\\..\\wood.bmp", {}},
      {"tileon=true\r\n", false, {}, "THEME ERROR - Can't find l for Background."},
      {"tileon=true\r\ntilename=gone.bmp\r\n",
       false,
       {},
       "THEME ERROR - Can't find gone.bmp for Background."},
      {"tileon=false\r\ntilename=wood.bmp\r\n", false, {}, {}},
  };
  for (const auto& c : cases) {
    t.write("pic.vtf", "[IMAGES]\r\n" + c.images);
    // A new view for each case, so that no picture or error is carried over from the case before.
    Tchattext view(t.measurer);
    view.loadtheme("pic", t.dir);
    EXPECT_EQ(view.theme().tileon, c.tileon) << c.images.constData();
    // The name is kept in full, path included, when the picture loads. It is cleared when the
    // picture is not found and also when the file turns the tile off.
    EXPECT_EQ(view.theme().tilename, c.tilename) << c.images.constData();
    // The view holds a picture exactly when the tile ended up on.
    EXPECT_EQ(view.tilebitmap().isNull(), !c.tileon) << c.images.constData();
    EXPECT_EQ(view.themeerrors().split(QChar(1), Qt::SkipEmptyParts),
              c.error.isEmpty() ? QStringList() : QStringList(c.error));
  }
}

TEST(ThemeFile, TextEntryAndNickListTakeTheirValues) {
  Themes t;
  t.write("look.vtf",
          "[TEXT]\r\ntextentrytextcolor=255\r\ntextentrybackcolor=65280\r\ntextentryfontsize=11\r\n"
          "textentryfont=Courier\r\nnicklistbackcolor=16711680\r\nnicklistoptextcolor=-2147483630\r\n"
          "nicklistfontsize=12\r\nnicklistfont=Times\r\n");
  Entry entry;
  List list;
  // The list and the entry are attached before loading, since it is the load that passes them
  // their looks.
  t.view.setthemed(&list, &entry);
  t.view.loadtheme("look", t.dir);
  // Attaching and loading together give one update, not one for each value.
  EXPECT_EQ(entry.repaints, 1);
  // The lowest byte is red: 255 is red, 65280 (255 * 256) is green and 16711680 (255 * 65536) is
  // blue.
  EXPECT_EQ(entry.look.textcolor, colorvalues::rgb(255, 0, 0));
  EXPECT_EQ(entry.look.backcolor, colorvalues::rgb(0, 255, 0));
  EXPECT_EQ(entry.look.fontsize, 11);
  EXPECT_EQ(entry.look.font, "Courier");
  EXPECT_EQ(list.look.backcolor, colorvalues::rgb(0, 0, 255));
  // A negative number stands for a system colour. It is kept as such and not turned into red,
  // green and blue parts.
  EXPECT_EQ(list.look.optextcolor, colorvalues::btntext);
  // A list colour without a key becomes 0, like the colours of the view.
  EXPECT_EQ(list.look.slimetextcolor, 0u);
  EXPECT_EQ(list.look.font, "Times");
  // The text is 16 high and the row gets 4 more, 20 in all.
  EXPECT_EQ(list.itemheight, 12 + 4 + 4);  // "A" in the fixed font is size + 4 high

  // A window without a nick list: its entry is themed, no list is looked for.
  Tchattext peer(t.measurer);
  peer.setthemed(nullptr, &entry);
  peer.loadtheme("look", t.dir);
  // One more than before: the second view updated the same entry once.
  EXPECT_EQ(entry.repaints, 2);
}

TEST(ThemeFile, BuiltInThemeIsNeverReadFromAFile) {
  Themes t;
  // The file is a decoy whose values would show: 255 would make the background red, and the font
  // would add an error. Black and an empty error string prove it was not read.
  t.write("NewTheme1.vtf", "[TEXT]\r\nbackcolor=255\r\nyoufont=Missing\r\n");
  Entry entry;
  List list;
  t.view.setthemed(&list, &entry);
  t.view.loadtheme(newtheme1, t.dir);
  const Tchattext& v = t.view;
  constexpr ColorValue white = colorvalues::rgb(255, 255, 255), black = 0, navy = colorvalues::rgb(0, 0, 128);
  EXPECT_EQ(v.themename(), "NewTheme1");
  EXPECT_EQ(v.theme().themeauthor, "You");
  EXPECT_EQ(v.theme().themedescription, "New Theme");
  EXPECT_EQ(v.theme().backcolor, black);
  EXPECT_EQ(
      std::vector<ColorValue>({v.theme().youcolor, v.theme().othercolor, v.theme().servercolor, v.theme().linkcolor, v.theme().selectfontcolor}),
      std::vector<ColorValue>(5, white));
  EXPECT_EQ(v.theme().selectbackcolor, navy);
  // The built-in theme starts its text at 0, while a file without margins starts at 5.
  EXPECT_EQ(std::vector<int>({v.theme().textscalex1, v.theme().textscaley1, v.theme().textscalex2, v.theme().textscaley2}),
            std::vector<int>({0, 0, 995, 995}));
  EXPECT_EQ(v.theme().youfont, "MS SANS SERIF");
  EXPECT_TRUE(v.themeerrors().isEmpty());
  EXPECT_FALSE(v.theme().tileon);
  EXPECT_TRUE(v.theme().tilename.isEmpty());
  EXPECT_EQ(entry.look.textcolor, white);
  EXPECT_EQ(entry.look.backcolor, black);
  EXPECT_EQ(list.look.selectbackcolor, navy);
  EXPECT_EQ(list.look.metextcolor, white);
  EXPECT_EQ(list.look.backcolor, black);
}

TEST(ThemeFile, SavedThemeReadsBackToTheSameValues) {
  Themes t;
  // A key the writer does not know stays in the file.
  t.write("saved.vtf", "[EXTRA]\r\nkeep=1\r\n");
  // Starting from the built-in values lets the untouched ones, such as the author, be checked
  // after the round trip too.
  Themevalues out = newtheme1values();
  out.backcolor = colorvalues::btnface;
  out.selectbackcolor = colorvalues::highlight;
  out.youbold = out.ignoremircreverse = out.tilestretch = true;
  out.tilename = "wood.bmp";  // written whatever tileon says
  out.textentry.backcolor = colorvalues::btnface;
  out.nicklist.voicetextcolor = colorvalues::rgb(1, 2, 3);
  out.nicklist.font = "Courier";
  // The extension is taken off first, because saving expects a theme name, here "saved". The
  // existing file is updated, not replaced, which is why the extra section survives.
  ASSERT_TRUE(savetheme(t.dir, themenamefromfile("saved.vtf"), out));

  const IniFile ini(t.tmp.path() + "/Themes/saved.vtf");
  // A system colour is written as a signed 32-bit number: the bits 0x8000000F read as -2147483633.
  EXPECT_EQ(ini.readString("TEXT", "backcolor"), "-2147483633");
  // Flags are written in lower case, which matters for "false": any other spelling would read back
  // as true.
  EXPECT_EQ(ini.readString("TEXT", "youbold"), "true");
  EXPECT_EQ(ini.readString("TEXT", "youitalic"), "false");
  EXPECT_EQ(ini.readString("IMAGES", "tilename"), "wood.bmp");
  EXPECT_EQ(ini.readString("EXTRA", "keep"), "1");
  const Themevalues in = readthemevalues(ini);
  EXPECT_EQ(in.backcolor, colorvalues::btnface);
  EXPECT_EQ(in.selectbackcolor, colorvalues::highlight);
  EXPECT_EQ(in.textentry.backcolor, colorvalues::btnface);
  EXPECT_EQ(in.nicklist.voicetextcolor, colorvalues::rgb(1, 2, 3));
  EXPECT_EQ(in.nicklist.font, "Courier");
  EXPECT_TRUE(in.youbold && in.ignoremircreverse && in.tilestretch);
  EXPECT_EQ(in.themeauthor, "You");
  EXPECT_EQ(std::vector<int>({in.textscalex1, in.textscalex2}), std::vector<int>({0, 995}));

  // The view's own values are what the Save button writes.
  t.view.loadtheme("saved", t.dir);
  // The looks of the entry and the list are passed in beside the view, and the result joins them
  // to the view's own values.
  EXPECT_EQ(themevaluesof(t.view, in.textentry, in.nicklist).backcolor, colorvalues::btnface);
}

TEST(ThemeFile, ThemeNameOfTheChosenFile) {
  // Both kinds of slash end the folder part. The extension is removed only when it is exactly
  // ".vtf", so "Blue.VTF" stays whole.
  const struct {
    const char* file;
    const char* name;
  } cases[] = {{"/home/u/themes/Blue.vtf", "Blue"},
               {"Blue", "Blue"},
               {"Blue.VTF", "Blue.VTF"},
               {"C:\\themes\\Red.vtf", "Red"}};
  for (const auto& c : cases) EXPECT_EQ(themenamefromfile(c.file), c.name) << c.file;
}
