/*
 * Moves a theme between its ini form and a Themevalues through one table of keys, and applies the
 * result to a chat view. Loading goes from readtheme to readthemevalues, which walks the table
 * with readkey; Tchattext::loadtheme then checks the fonts and the background picture and hands
 * what is left to settheme. That stores the values and passes the text entry and nick list their
 * share. Saving walks the same table with writekey, so a key added there is both read and written.
 */
#include "chat/themefile.h"

#include <QFileInfo>

#include "chat/chattext.h"
#include "platform/appdir.h"
#include "platform/inifile.h"
#include "platform/textmeasurer.h"

namespace {

// The kind fixes the type behind a row's void pointer: text is a QString, number an int, colour a
// ColorValue, flag a bool. readkey and writekey cast by it unchecked, so a row with the wrong kind
// compiles and corrupts memory.
enum class Kind { text, number, colour, flag };

struct Themekey {
  const char* section;
  const char* key;
  Kind kind;
  void* (*field)(Themevalues&);
};

// The lambda captures nothing, so it converts to the plain function pointer of the row. Because
// the field is pasted after "t.", a nested member such as textentry.font works too.
#define THEMEKEY(section, key, kind, field)                                    \
  Themekey {                                                                   \
    section, key, Kind::kind, [](Themevalues& t) -> void* { return &t.field; } \
  }

// In the order the writer writes them.
const Themekey themekeys[] = {
    THEMEKEY("THEMEDATA", "Author", text, themeauthor),
    THEMEKEY("THEMEDATA", "Description", text, themedescription),
    THEMEKEY("TEXT", "textscalex1", number, textscalex1),
    THEMEKEY("TEXT", "textscaley1", number, textscaley1),
    THEMEKEY("TEXT", "textscalex2", number, textscalex2),
    THEMEKEY("TEXT", "textscaley2", number, textscaley2),
    THEMEKEY("TEXT", "backcolor", colour, backcolor),
    THEMEKEY("TEXT", "youfont", text, youfont),
    THEMEKEY("TEXT", "youcolor", colour, youcolor),
    THEMEKEY("TEXT", "yousize", number, yousize),
    THEMEKEY("TEXT", "youbold", flag, youbold),
    THEMEKEY("TEXT", "youitalic", flag, youitalic),
    THEMEKEY("TEXT", "serverfont", text, serverfont),
    THEMEKEY("TEXT", "servercolor", colour, servercolor),
    THEMEKEY("TEXT", "serversize", number, serversize),
    THEMEKEY("TEXT", "serverbold", flag, serverbold),
    THEMEKEY("TEXT", "serveritalic", flag, serveritalic),
    THEMEKEY("TEXT", "otherfont", text, otherfont),
    THEMEKEY("TEXT", "othercolor", colour, othercolor),
    THEMEKEY("TEXT", "othersize", number, othersize),
    THEMEKEY("TEXT", "otherbold", flag, otherbold),
    THEMEKEY("TEXT", "otheritalic", flag, otheritalic),
    THEMEKEY("TEXT", "linkcolor", colour, linkcolor),
    THEMEKEY("TEXT", "selectfontcolor", colour, selectfontcolor),
    THEMEKEY("TEXT", "selectbackcolor", colour, selectbackcolor),
    THEMEKEY("TEXT", "ignoremircbold", flag, ignoremircbold),
    THEMEKEY("TEXT", "ignoremircunderline", flag, ignoremircunderline),
    THEMEKEY("TEXT", "ignoremircreverse", flag, ignoremircreverse),
    THEMEKEY("TEXT", "ignoremirctextcolor", flag, ignoremirctextcolor),
    THEMEKEY("TEXT", "ignoremircbackcolor", flag, ignoremircbackcolor),
    THEMEKEY("IMAGES", "tileon", flag, tileon),
    THEMEKEY("IMAGES", "tilename", text, tilename),
    THEMEKEY("IMAGES", "tilestretch", flag, tilestretch),
    THEMEKEY("TEXT", "textentrytextcolor", colour, textentry.textcolor),
    THEMEKEY("TEXT", "textentrybackcolor", colour, textentry.backcolor),
    THEMEKEY("TEXT", "textentryfontsize", number, textentry.fontsize),
    THEMEKEY("TEXT", "textentryfont", text, textentry.font),
    THEMEKEY("TEXT", "nicklistbackcolor", colour, nicklist.backcolor),
    THEMEKEY("TEXT", "nicklistselectbackcolor", colour, nicklist.selectbackcolor),
    THEMEKEY("TEXT", "nicklistselecttextcolor", colour, nicklist.selecttextcolor),
    THEMEKEY("TEXT", "nicklistopbackcolor", colour, nicklist.opbackcolor),
    THEMEKEY("TEXT", "nicklistoptextcolor", colour, nicklist.optextcolor),
    THEMEKEY("TEXT", "nicklistvoicebackcolor", colour, nicklist.voicebackcolor),
    THEMEKEY("TEXT", "nicklistvoicetextcolor", colour, nicklist.voicetextcolor),
    THEMEKEY("TEXT", "nicklistslimebackcolor", colour, nicklist.slimebackcolor),
    THEMEKEY("TEXT", "nicklistslimetextcolor", colour, nicklist.slimetextcolor),
    THEMEKEY("TEXT", "nicklistmetextcolor", colour, nicklist.metextcolor),
    THEMEKEY("TEXT", "nicklistfontsize", number, nicklist.fontsize),
    THEMEKEY("TEXT", "nicklistfont", text, nicklist.font),
};

#undef THEMEKEY

// The field's present value serves as the fallback for a missing key, so the caller must pass a t
// that already holds the defaults.
void readkey(const IniFile& ini, const Themekey& k, Themevalues& t) {
  const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
  void* field = k.field(t);
  switch (k.kind) {
    case Kind::text: {
      auto& s = *static_cast<QString*>(field);
      s = ini.readString(section, key, s);
      break;
    }
    case Kind::number: {
      auto& n = *static_cast<int*>(field);
      n = ini.readInteger(section, key, n);
      break;
    }
    case Kind::colour: {
      // Signed decimal text: system colours are negative.
      auto& c = *static_cast<ColorValue*>(field);
      // Going through qint32 keeps the bit pattern: the stored text -16777208 comes back as the
      // colour 0xFF000008.
      c = ColorValue(qint32(ini.readInteger(section, key, qint32(c))));
      break;
    }
    case Kind::flag: {
      auto& f = *static_cast<bool*>(field);
      // The default is turned into its word so that a missing key yields it unchanged. Only the
      // exact text "false" switches a flag off; other text counts as true.
      f = ini.readString(section, key, f ? QStringLiteral("true") : QStringLiteral("false")) != "false";
      break;
    }
  }
}

void writekey(IniFile& ini, const Themekey& k, const Themevalues& values) {
  const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
  // The accessors take a mutable reference because readkey writes through them. Here the cast only
  // obtains the address, and the values are read through const pointers.
  const void* field = k.field(const_cast<Themevalues&>(values));
  switch (k.kind) {
    case Kind::text:
      ini.writeString(section, key, *static_cast<const QString*>(field));
      break;
    case Kind::number:
      ini.writeString(section, key, QString::number(*static_cast<const int*>(field)));
      break;
    case Kind::colour:
      ini.writeString(section, key, QString::number(qint32(*static_cast<const ColorValue*>(field))));
      break;
    // Flags go out as the lower-case words that readkey compares with; another spelling for off
    // would be read back as on.
    case Kind::flag:
      ini.writeString(section, key,
                      *static_cast<const bool*>(field) ? QStringLiteral("true") : QStringLiteral("false"));
      break;
  }
}

}  // namespace

Themevalues newtheme1values() {
  constexpr ColorValue black = colorvalues::rgb(0, 0, 0), white = colorvalues::rgb(255, 255, 255),
                       navy = colorvalues::rgb(0, 0, 128);
  // Fields not assigned below, among them the right-hand pair textscalex2 and textscaley2, keep
  // the defaults of Themevalues.
  Themevalues t;
  t.themeauthor = QStringLiteral("You");
  t.themedescription = QStringLiteral("New Theme");
  t.backcolor = black;
  t.youcolor = t.othercolor = t.servercolor = t.linkcolor = t.selectfontcolor = white;
  t.selectbackcolor = navy;
  t.youfont = t.otherfont = t.serverfont = QStringLiteral("MS SANS SERIF");
  t.textscalex1 = t.textscaley1 = 0;
  t.tilename.clear();
  t.textentry = Textentrylook{};
  t.nicklist = Nicklistlook{};
  return t;
}

Themevalues readthemevalues(const IniFile& ini) {
  // A fresh Themevalues supplies the default for each key the file lacks, so a short or absent
  // section still gives a complete theme.
  Themevalues t;
  for (const Themekey& k : themekeys) readkey(ini, k, t);
  return t;
}

Themevalues readtheme(const AppDir& dir, const QString& name) {
  // The match is exact, letter case included, and comes before a path is built, so a file of that
  // name in the themes folder is not consulted.
  if (name == newtheme1) return newtheme1values();
  return readthemevalues(IniFile(themefilepath(dir, name)));
}

void writethemevalues(IniFile& ini, const Themevalues& values) {
  for (const Themekey& k : themekeys) writekey(ini, k, values);
}

QString themefilepath(const AppDir& dir, const QString& name) {
  return dir.appfile(QStringLiteral("themes\\") + name + QStringLiteral(".vtf"));
}

QString themenamefromfile(const QString& filename) {
  // Backslashes become slashes first, since QFileInfo splits at a backslash only on Windows:
  // "C:\themes\night.vtf" gives "night.vtf" on other systems too.
  QString name = QFileInfo(QString(filename).replace('\\', '/')).fileName();
  if (name.contains(QLatin1String(".vtf"))) name.chop(4);
  return name;
}

Themevalues themevaluesof(const Tchattext& view, const Textentrylook& textentry,
                         const Nicklistlook& nicklist) {
  Themevalues t = view.theme();
  // The looks passed in replace those in the view's copy, so what is saved matches the controls as
  // the caller describes them.
  t.textentry = textentry;
  t.nicklist = nicklist;
  return t;
}

bool savetheme(const AppDir& dir, const QString& name, const Themevalues& values) {
  // The file is opened under its existing path before the theme's keys are set, which is how keys
  // foreign to the table survive a save.
  IniFile ini(themefilepath(dir, name));
  writethemevalues(ini, values);
  return ini.save();
}

void Tchattext::settheme(const Themevalues& t) {
  theme_ = t;
  // The text area's edges are kept in 16 bits with the runs: margins past the view's own size
  // would wrap around.
  for (int* margin : {&theme_.textscalex1, &theme_.textscaley1, &theme_.textscalex2, &theme_.textscaley2})
    *margin = qBound(0, *margin, 1000);
  // The casts find the interface on whatever object was attached. A missing control, or one that
  // doesn't implement it, gives null and is skipped, so a view without these controls can still
  // take a theme.
  if (auto* entry = dynamic_cast<Themedtextentry*>(textentry_.data())) entry->settextentrylook(t.textentry);
  if (auto* list = dynamic_cast<Themednicklist*>(nicklist_.data())) {
    // Row height follows the nick list's own font: the height of "A" plus 4 pixels, so a 13 pixel
    // letter gives rows of 17.
    const int itemheight =
        measurer_.height(QStringLiteral("A"), FontSpec{t.nicklist.font, t.nicklist.fontsize}) + 4;
    list->setnicklistlook(t.nicklist, itemheight);
  }
}

void Tchattext::loadtheme(const QString& name, const AppDir& dir) {
  if (name == newtheme1) {
    themename_ = newtheme1;
    settheme(newtheme1values());
    return;
  }
  themeerrors_.clear();
  themename_ = name;
  Themevalues t = readtheme(dir, name);
  // The table refers to the fonts inside t, so t must outlive the loop and stay in place during
  // it.
  const struct {
    const QString& font;
    const char* kind;
  } fonts[] = {{t.youfont, "YOUFONT"}, {t.otherfont, "OTHERFONT"}, {t.serverfont, "SERVERFONT"}};
  for (const auto& [font, kind] : fonts) {
    const QString used = measurer_.fontused(font);
    // A substituted font is only reported. The theme keeps the name it asked for, so saving it
    // again does not replace that name with this machine's substitute.
    if (used.compare(font, Qt::CaseInsensitive) == 0) continue;
    // Messages pile up in one string, each closed by the character 1, so that several problems of
    // one load can be told apart.
    themeerrors_ += QStringLiteral("THEME ERROR - Can't use ") + font + QStringLiteral(" for ") +
                   QLatin1String(kind) + QStringLiteral(".  Using ") + used + QStringLiteral(" instead.") +
                   QChar(1);
  }
  // With the picture switched off its name is dropped as well, so the view's theme does not carry
  // a leftover file name.
  if (!t.tileon) {
    t.tilename.clear();
  } else {
    // Only the file-name part: the picture is always directly in the themes folder.
    const QString file = QFileInfo(QString(t.tilename).replace('\\', '/')).fileName();
    // A theme that wants a picture but names none is treated like one whose file cannot be loaded:
    // it is reported and the background goes off. The message is built before the name is cleared
    // because it quotes it.
    if (file.isEmpty() || !loadtile(dir.appfile(QStringLiteral("themes\\") + file))) {
      themeerrors_ += QStringLiteral("THEME ERROR - Can't find ") + t.tilename +
                     QStringLiteral(" for Background.") + QChar(1);
      t.tilename.clear();
      t.tileon = false;
    }
  }
  // Applied last, so that the view and its controls see only values that went through the picture
  // check.
  settheme(t);
}
