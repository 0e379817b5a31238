/*
 * Compares the text measurer with the widths that Qt's own shaping gives, which serve as the
 * truth. Random texts of simple characters must agree exactly, as a whole and in every piece
 * tried. Texts that need shaping must still get the right total width, but their advances must
 * admit to being inexact.
 */
#include "platform/textmeasurer.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRandomGenerator>

namespace {

// A random text of simple characters: punctuation that kerns, with the letters of one script
// (0 Latin, 1 Greek, 2 Cyrillic) or of all three mixed (3).
QString simpletext(QRandomGenerator& r, int length, int script) {
  static const QString common = QString::fromUtf8(" .,'\"-«»–—…“”0123");
  static const QString latin = QString::fromUtf8("AVTWYLPFoaeyfiéßÆĄœ");
  QString s;
  while (s.size() < length) {
    // About three draws in ten give punctuation or a digit; the others give a character of the
    // chosen script.
    const int k = int(r.bounded(10));
    const int from = script < 3 ? script : int(r.bounded(3));
    char16_t c = 0;
    if (k < 3)
      c = common[r.bounded(int(common.size()))].unicode();
    else if (from == 1)
      c = char16_t(0x391 + r.bounded(0x38));
    else if (from == 2)
      c = char16_t(0x400 + r.bounded(0x80));
    else if (k < 7)
      c = latin[r.bounded(int(latin.size()))].unicode();
    else
      c = char16_t(k < 9 ? 'A' + r.bounded(58) : 0xc0 + r.bounded(0x180));
    // A refused character adds nothing and the loop draws again, so the text still reaches its
    // full length. Signs shared by all scripts, such as the multiplication sign 0xd7, are kept
    // only when drawn from the common list.
    if (FontTextMeasurer::simple(c) && (c < 0x80 || QChar::script(c) != QChar::Script_Common || k < 3))
      s += QChar(c);
  }
  return s;
}

int shaped(const QString& text, const FontSpec& f) {
  return QFontMetrics(FontTextMeasurer::toQFont(f)).horizontalAdvance(text);
}

const FontSpec faces[] = {
    {"DejaVu Sans", 9},
    {"DejaVu Sans", 9, true},
    {"DejaVu Sans", 11, false, true},
    {"DejaVu Serif", 10, true, true, true},
    {"terminal", 9},
};

}  // namespace

TEST(FontTextMeasurer, SimpleTextMeasuresAsTheShapingDoesAndEveryPieceOfItToo) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  QRandomGenerator r(7);
  for (const FontSpec& f : faces) {
    FontTextMeasurer m;
    for (int i = 0; i < 800; ++i) {
      const QString s = simpletext(r, 1 + int(r.bounded(24)), i % 4);
      ASSERT_EQ(m.width(s, f), shaped(s, f)) << f.name.toStdString() << " " << s.toStdString();
    }
    for (int script : {0, 2}) {
      // Without the ligatures' first letter: a text holding a ligature is only estimated.
      const QString text = simpletext(r, 400, script).replace('f', 'g');
      const Textadvances a = m.advances(text, f);
      ASSERT_TRUE(a.exact);
      for (int i = 0; i < 300; ++i) {
        // The end runs from the start up to 400 inclusive, so empty pieces and pieces reaching the
        // end of the text occur too.
        const qsizetype from = r.bounded(400), to = from + r.bounded(int(401 - from));
        ASSERT_EQ(a.width(from, to), shaped(text.mid(from, to - from), f)) << from << " " << to;
      }
    }
  }
}

TEST(FontTextMeasurer, OtherTextIsShapedAndItsAdvancesOnlyEstimated) {
  const QString texts[] = {
      QString::fromUtf8(
          "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85"),  // Arabic
      QString::fromUtf8("e\xcc\x81\xcc\x81 a\xcc\x8a"),                                  // marks
      QString::fromUtf8("tab\there \xf0\x9f\x98\x80 \xe4\xbd\xa0\xe5\xa5\xbd"),
  };
  FontTextMeasurer m;
  const FontSpec f{"DejaVu Sans", 9};
  for (const QString& t : texts) {
    EXPECT_EQ(m.width(t, f), shaped(t, f)) << t.toStdString();
    // A caller must look at this flag before it trusts the width of a piece.
    EXPECT_FALSE(m.advances(t, f).exact) << t.toStdString();
  }
}
