#pragma once
// How a channel's nick list draws its entries: the sort letter picks the prefix ("@" operator,
// "+" voiced, none for anyone else) and the theme's colours; the own nick has a colour of its own.
#include <QRect>
#include <QString>

#include "chat/mirccolor.h"

class QPainter;

// `Tnicklistbox`'s fields: the theme's nick-list look. The defaults are the built-in theme's.
struct Nicklistlook {
  ColorValue backcolor = colorvalues::rgb(0, 0, 0);
  ColorValue selectbackcolor = colorvalues::rgb(0, 0, 128);
  ColorValue selecttextcolor = colorvalues::rgb(255, 255, 255);
  ColorValue opbackcolor = colorvalues::rgb(0, 0, 0);
  ColorValue optextcolor = colorvalues::rgb(255, 255, 255);
  ColorValue voicebackcolor = colorvalues::rgb(0, 0, 0);
  ColorValue voicetextcolor = colorvalues::rgb(255, 255, 255);
  ColorValue slimebackcolor = colorvalues::rgb(0, 0, 0);
  ColorValue slimetextcolor = colorvalues::rgb(255, 255, 255);
  ColorValue metextcolor = colorvalues::rgb(255, 255, 255);
  QString font = QStringLiteral("MS SANS SERIF");
  int fontsize = 8;
  bool operator==(const Nicklistlook&) const = default;
};

// The draw state of one item: selected alone (focused or not) takes the selection colours; a
// selected item in any further state (disabled, for one) takes its group's.
struct Nickdrawstate {
  bool selected = false;
  bool other = false;
};

// The text an entry shows: its prefix and nick; empty for an entry of no known letter.
QString nicklisttext(const QString& entry);

// `nicklistdrawitem`: draws one entry into rect. An entry whose letter is not a, b or c leaves
// its row untouched.
void nicklistdrawitem(QPainter& p, const QRect& rect, const QString& entry, Nickdrawstate state,
                      const QString& mynick, const Nicklistlook& look);
