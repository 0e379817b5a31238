#pragma once
// Theme files: the look of a chat window as an ini file in the themes folder (name + ".vtf"),
// read into a view with its text entry and nick list (Tchattext::loadtheme, themefile.cpp) and
// written from one (savetheme). "NewTheme1" is built in and never read from a file.
#include <QString>

#include "chat/themevalues.h"

class AppDir;
class IniFile;
class Tchattext;

// What a theme sets in a window's text entry and nick list. The widgets implement these; the
// view finds them on its `textentry` and `nicklist` objects.
class Themedtextentry {
 public:
  virtual ~Themedtextentry() = default;
  // Takes the look and repaints.
  virtual void settextentrylook(const Textentrylook& look) = 0;
};
class Themednicklist {
 public:
  virtual ~Themednicklist() = default;
  // itemheight: the list's row height in pixels. The list's own colour is look.backcolor.
  virtual void setnicklistlook(const Nicklistlook& look, int itemheight) = 0;
};

inline const QString newtheme1 = QStringLiteral("NewTheme1");
// The built-in theme's values.
Themevalues newtheme1values();

// The file's values, each missing or unreadable key as its default.
Themevalues readthemevalues(const IniFile& ini);
// The values of the named theme: the built-in one's, or its file's.
Themevalues readtheme(const AppDir& dir, const QString& name);
// Every key, in the file's order; other keys of the file stay.
void writethemevalues(IniFile& ini, const Themevalues& values);

// The file of a theme: themes folder + name + ".vtf", found whatever its letter case on disk.
QString themefilepath(const AppDir& dir, const QString& name);
// The theme name of a file chosen to save under: its file name, less ".vtf" when it holds that.
QString themenamefromfile(const QString& filename);

// The view's values with its text entry's and nick list's (the Save button's source).
Themevalues themevaluesof(const Tchattext& view, const Textentrylook& textentry,
                          const Nicklistlook& nicklist);
// Writes the theme file of name; false when it cannot be saved.
bool savetheme(const AppDir& dir, const QString& name, const Themevalues& values);
