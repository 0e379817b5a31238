#pragma once
// The values of one theme: the look of a chat window's text view, its text entry and its nick
// list. A view holds one of these; theme files read and write it.
#include <QString>

#include "chat/mirccolor.h"
#include "chat/nicklistdraw.h"

// `Ttextentry`'s themed fields.
struct Textentrylook {
  ColorValue textcolor = colorvalues::rgb(255, 255, 255);
  ColorValue backcolor = colorvalues::rgb(0, 0, 0);
  int fontsize = 8;
  QString font = QStringLiteral("MS SANS SERIF");
  bool operator==(const Textentrylook&) const = default;
};

// Every value a theme file holds.
struct Themevalues {
  QString themeauthor, themedescription;
  int textscalex1 = 5, textscaley1 = 5, textscalex2 = 995, textscaley2 = 995;
  ColorValue backcolor = 0;
  QString youfont = QStringLiteral("MS Sans Serif");
  ColorValue youcolor = 0;
  int yousize = 8;
  bool youbold = false, youitalic = false;
  QString serverfont = QStringLiteral("MS Sans Serif");
  ColorValue servercolor = 0;
  int serversize = 8;
  bool serverbold = false, serveritalic = false;
  QString otherfont = QStringLiteral("MS Sans Serif");
  ColorValue othercolor = 0;
  int othersize = 8;
  bool otherbold = false, otheritalic = false;
  ColorValue linkcolor = 0, selectfontcolor = 0, selectbackcolor = 0;
  bool ignoremircbold = false, ignoremircunderline = false, ignoremircreverse = false,
       ignoremirctextcolor = false, ignoremircbackcolor = false;
  bool tileon = false;
  QString tilename = QStringLiteral("l");
  bool tilestretch = false;
  Textentrylook textentry = zeroentry();
  Nicklistlook nicklist = zerolist();
  bool operator==(const Themevalues&) const = default;

 private:
  // A file without a key reads black: the colours' default is 0.
  static Textentrylook zeroentry() { return {0, 0, 8, QStringLiteral("MS SANS SERIF")}; }
  static Nicklistlook zerolist() {
    return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("MS SANS SERIF"), 8};
  }
};
