#include "chat/nicklistdraw.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Draws one entry into a 60 x 16 row on grey; returns the row.
QImage draw(const QString& entry, Nickdrawstate state, const Nicklistlook& look,
            const QString& mynick = "me") {
  QImage img(60, 16, QImage::Format_RGB32);
  img.fill(Qt::gray);
  QPainter p(&img);
  nicklistdrawitem(p, img.rect(), entry, state, mynick, look);
  return img;
}

// The colours in the row other than the background's: the text.
QList<QRgb> textcolours(const QImage& img, QRgb background) {
  QList<QRgb> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != background && !out.contains(img.pixel(x, y))) out << img.pixel(x, y);
  return out;
}

}  // namespace

TEST(NickListDraw, PrefixesByLetter) {
  const std::pair<QString, QString> cases[] = {{"aJoe", "@Joe"}, {"bAnn", "+Ann"}, {"cBob", "Bob"},
                                               {"cal", "al"},    {"xodd", ""},     {"", ""}};
  for (const auto& [entry, text] : cases) EXPECT_EQ(nicklisttext(entry), text) << entry.toStdString();
}

TEST(NickListDraw, GroupOwnAndSelectionColours) {
  Nicklistlook look;
  look.opbackcolor = colorvalues::rgb(200, 0, 0);
  look.optextcolor = colorvalues::rgb(0, 200, 0);
  look.voicebackcolor = colorvalues::rgb(0, 0, 200);
  look.slimebackcolor = colorvalues::rgb(10, 10, 10);
  look.metextcolor = colorvalues::rgb(255, 255, 0);
  look.selectbackcolor = colorvalues::rgb(0, 0, 128);
  const QRgb op = qRgb(200, 0, 0), voice = qRgb(0, 0, 200), slime = qRgb(10, 10, 10), navy = qRgb(0, 0, 128);
  EXPECT_EQ(draw("aJoe", {}, look).pixel(0, 0), op);
  EXPECT_EQ(draw("bAnn", {}, look).pixel(0, 0), voice);
  EXPECT_EQ(draw("cBob", {}, look).pixel(0, 0), slime);
  // The own nick: its own text colour on its group's background; selected, the selection's.
  const QImage own = draw("aMe", {}, look);
  EXPECT_EQ(own.pixel(0, 0), op);
  EXPECT_TRUE(textcolours(own, op).contains(qRgb(255, 255, 0)));
  EXPECT_FALSE(textcolours(draw("aJoe", {}, look), op).contains(qRgb(255, 255, 0)));
  const QImage selected = draw("aMe", {true, false}, look);
  EXPECT_EQ(selected.pixel(0, 0), navy);
  EXPECT_FALSE(textcolours(selected, navy).contains(qRgb(255, 255, 0)));
  // Selected and in a further state: the group's colours.
  EXPECT_EQ(draw("aMe", {true, true}, look).pixel(0, 0), op);
  // An entry of no known letter leaves the row as it was.
  EXPECT_EQ(textcolours(draw("xodd", {}, look), QColor(Qt::gray).rgb()).size(), 0);
  EXPECT_EQ(draw("xodd", {}, look).pixel(0, 0), QColor(Qt::gray).rgb());
}

TEST(NickListDraw, TheBuiltInLookIsWhiteOnBlackAndWhiteOnNavySelected) {
  const Nicklistlook look;
  for (const char* entry : {"aJoe", "bAnn", "cBob"}) {
    const QImage img = draw(entry, {}, look);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_TRUE(textcolours(img, qRgb(0, 0, 0)).contains(qRgb(255, 255, 255))) << entry;
  }
  EXPECT_EQ(draw("cBob", {true, false}, look).pixel(0, 0), qRgb(0, 0, 128));
}
