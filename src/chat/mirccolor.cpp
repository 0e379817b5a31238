#include "chat/mirccolor.h"

#include <array>

namespace {

using colorvalues::rgb;

constexpr std::array<ColorValue, 16> mirctable = {
    rgb(255, 255, 255), rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),
    rgb(255, 0, 0),     rgb(141, 84, 7),    rgb(128, 0, 128),   rgb(255, 117, 5),
    rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 128, 128),   rgb(0, 255, 255),
    rgb(0, 0, 255),     rgb(243, 177, 202), rgb(128, 128, 128), rgb(192, 192, 192)};

// The classic desktop palette, by system colour index.
constexpr std::array<ColorValue, 25> systempalette = {
    rgb(212, 208, 200),  // 0 scroll bar
    rgb(58, 110, 165),   // 1 desktop
    rgb(10, 36, 106),    // 2 active caption
    rgb(128, 128, 128),  // 3 inactive caption
    rgb(212, 208, 200),  // 4 menu
    rgb(255, 255, 255),  // 5 window
    rgb(0, 0, 0),        // 6 window frame
    rgb(0, 0, 0),        // 7 menu text
    rgb(0, 0, 0),        // 8 window text
    rgb(255, 255, 255),  // 9 caption text
    rgb(212, 208, 200),  // 10 active border
    rgb(212, 208, 200),  // 11 inactive border
    rgb(128, 128, 128),  // 12 application workspace
    rgb(10, 36, 106),    // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(212, 208, 200),  // 15 button face
    rgb(128, 128, 128),  // 16 button shadow
    rgb(128, 128, 128),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(212, 208, 200),  // 19 inactive caption text
    rgb(255, 255, 255),  // 20 button highlight
    rgb(64, 64, 64),     // 21 3-D dark shadow
    rgb(212, 208, 200),  // 22 3-D light
    rgb(0, 0, 0),        // 23 info text
    rgb(255, 255, 225),  // 24 info background
};

QColor fromRgbValue(ColorValue v) { return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)); }

}  // namespace

QColor toQColor(ColorValue value) {
  if (value & colorvalues::systemflag) {
    const ColorValue index = value & 0xFF;
    return fromRgbValue(index < systempalette.size() ? systempalette[index] : rgb(0, 0, 0));
  }
  return fromRgbValue(value);
}

void mirccolor(const QString& code, ColorValue& color) {
  bool ok = false;
  const int n = code.toInt(&ok);
  // Only the exact texts "0" to "15": "04" or "+4" are no codes of the table.
  if (ok && n >= 0 && n < int(mirctable.size()) && code == QString::number(n)) color = mirctable[size_t(n)];
}
