#pragma once
// Colour values as the themes and the views keep them: 32 bits, red in the low byte, then green,
// then blue. A value with its top bit set names a system colour by the index in its low bits.
#include <QColor>
#include <QString>
#include <cstdint>

using ColorValue = std::uint32_t;

namespace colorvalues {
constexpr ColorValue systemflag = 0x80000000u;
// "No colour": the background of a run that paints none.
constexpr ColorValue none = 0x1FFFFFFFu;
constexpr ColorValue rgb(int r, int g, int b) {
  return ColorValue(r) | ColorValue(g) << 8 | ColorValue(b) << 16;
}
constexpr ColorValue system(int index) { return systemflag | ColorValue(index); }
// The system colours the views use.
constexpr ColorValue btnface = system(15), btntext = system(18), highlight = system(13),
                     highlighttext = system(14);
}  // namespace colorvalues

// The colour on screen. System colours come from one fixed palette, so a theme looks the same on
// every desktop.
QColor toQColor(ColorValue value);

// The colour of an IRC colour code: code "0" to "15" sets color from the table; any other text
// leaves it as it was.
void mirccolor(const QString& code, ColorValue& color);
