/*
 * Overwrites the view's theme fields with fixed values. It only assigns them: no layout or repaint
 * is started here.
 */
#include "chat/builtintheme.h"

#include "chat/chattext.h"
#include "chat/mirccolor.h"

void usebuiltintheme(Tchattext& v) {
  v.themename = QStringLiteral("NewTheme1");
  v.themeauthor = QStringLiteral("You");
  v.themedescription = QStringLiteral("New Theme");
  const ColorValue white = colorvalues::rgb(255, 255, 255);
  v.backcolor = colorvalues::rgb(0, 0, 0);
  // Going through addresses lets one loop set several members; a new text colour must join this
  // list or it keeps the earlier theme's value.
  for (ColorValue* c : {&v.youcolor, &v.othercolor, &v.servercolor, &v.linkcolor, &v.selectfontcolor})
    *c = white;
  v.selectbackcolor = colorvalues::rgb(0, 0, 128);
  for (QString* font : {&v.youfont, &v.otherfont, &v.serverfont}) *font = QStringLiteral("MS SANS SERIF");
  for (int* size : {&v.yousize, &v.othersize, &v.serversize}) *size = 8;
  v.youbold = v.youitalic = v.otherbold = v.otheritalic = v.serverbold = v.serveritalic = false;
  v.textscalex1 = 0;
  v.textscaley1 = 0;
  v.textscalex2 = 995;
  v.textscaley2 = 995;
  v.ignoremircbold = v.ignoremircunderline = v.ignoremircreverse = v.ignoremirctextcolor =
      v.ignoremircbackcolor = false;
  v.tileon = v.tilestretch = false;
  // Cleared along with the tile flags, so no earlier theme's tile name stays behind.
  v.tilename.clear();
}
