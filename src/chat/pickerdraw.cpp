// Drawing the picker's rows into `pickerbuffer`, and the row icons.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "chat/picker.h"
#include "chat/windowlist.h"

namespace {

constexpr int iconsize = 16;

QImage blankicon() {
  QImage icon(iconsize, iconsize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so the fill must come before any drawing.
  icon.fill(Qt::transparent);
  return icon;
}

// Our own small glyphs, drawn once; transparent where they leave the row's look visible.
QImage drawicon(int which) {
  QImage icon = blankicon();
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen outline(QColor(40, 40, 40), 1);
  p.setPen(outline);
  auto bubble = [&p](const QColor& fill) {
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 3, 3);
    const QPointF tail[] = {{4, 11.5}, {4, 14.5}, {7.5, 11.5}};
    p.drawPolygon(tail, 3);
  };
  auto hash = [&p](const QColor& color) {
    p.setPen(QPen(color, 1.6));
    p.drawLine(QPointF(6, 2), QPointF(5, 14));
    p.drawLine(QPointF(11, 2), QPointF(10, 14));
    p.drawLine(QPointF(2, 6), QPointF(14, 6));
    p.drawLine(QPointF(2, 10.5), QPointF(14, 10.5));
  };
  switch (which) {
    case 0:  // settings: a cog
      p.setBrush(QColor(150, 150, 160));
      // Eight teeth, 45 degrees apart, each drawn above the centre and turned into place; save and
      // restore keep the turns from adding up. A tooth reaches in to 4.5 from the centre, so the
      // disc of radius 5 drawn afterwards covers its inner edge.
      for (int a = 0; a < 8; ++a) {
        p.save();
        p.translate(8, 8);
        p.rotate(a * 45);
        p.drawRect(QRectF(-1.5, -7.5, 3, 3));
        p.restore();
      }
      p.drawEllipse(QPointF(8, 8), 5, 5);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(8, 8), 2, 2);
      break;
    case 1:  // public chat: a channel sign
      hash(QColor(0, 90, 200));
      break;
    case 2:  // private chat: a person
      p.setBrush(QColor(230, 170, 60));
      p.drawEllipse(QPointF(8, 5), 3, 3);
      p.drawRoundedRect(QRectF(3.5, 9.5, 9, 5.5), 2, 2);
      break;
    case 3:  // DCC chat: two linked screens
      p.setBrush(QColor(90, 170, 90));
      p.drawRect(QRectF(1.5, 2.5, 6, 5));
      p.drawRect(QRectF(8.5, 8.5, 6, 5));
      p.drawLine(QPointF(5, 8), QPointF(11, 8));
      break;
    case 4:  // channel window
      bubble(QColor(170, 200, 255));
      p.setPen(QPen(QColor(0, 60, 160), 1.2));
      p.drawLine(QPointF(6.5, 4), QPointF(6, 10));
      p.drawLine(QPointF(9.5, 4), QPointF(9, 10));
      p.drawLine(QPointF(4, 6), QPointF(12, 6));
      p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
      break;
    case 5:  // private window
      bubble(QColor(255, 220, 140));
      break;
    case 6:  // DCC window
      bubble(QColor(170, 230, 170));
      p.setPen(QPen(QColor(0, 110, 0), 1.4));
      p.drawLine(QPointF(5, 7), QPointF(11, 7));
      break;
    case 7: {  // files: a folder
      p.setBrush(QColor(240, 200, 90));
      QPainterPath folder;
      folder.moveTo(1.5, 4.5);
      folder.lineTo(6, 4.5);
      folder.lineTo(7.5, 6);
      folder.lineTo(14.5, 6);
      folder.lineTo(14.5, 13.5);
      folder.lineTo(1.5, 13.5);
      folder.closeSubpath();
      p.drawPath(folder);
      break;
    }
    default:  // server messages: a server box
      p.setBrush(QColor(120, 120, 140));
      p.drawRect(QRectF(3.5, 1.5, 9, 13));
      p.setPen(QPen(QColor(120, 255, 120), 1.5));
      p.drawLine(QPointF(5.5, 4.5), QPointF(10.5, 4.5));
      p.drawLine(QPointF(5.5, 7.5), QPointF(10.5, 7.5));
      break;
  }
  return icon;
}

}  // namespace

// In buffer pixels, counted from the first visible row: with pickertop 3, row 5 starts at 44. Rows
// scrolled off above get a negative top, which the painter clips away.
int Picker::rowtop(int index) const { return (index - windows().pickertop) * rowheight; }

void Picker::loadpickericons() {
  for (int i = 0; i < 9; ++i) pickicons_[size_t(i)] = drawicon(i);
  pickicons_[9] = pickicons_[8];
  // The scratch icon starts out blank, so a row code without a picture has something valid to draw
  // even before another row has filled it.
  pickericon_ = blankicon();
}

// Translates a row code into an index of pickicons_ and leaves the result in pickericon_, which
// drawcaption paints straight afterwards. A new row code needs a case here, or its row shows the
// icon of whichever row was drawn before it.
void Picker::loadpickericon(int rowcode) {
  int which = -1;
  switch (rowcode) {
    case 1:
      which = 8;
      break;
    case 2:
      which = 9;
      break;
    case 5:
      which = 4;
      break;
    case 6:
      which = 3;
      break;
    case 7:
      which = 6;
      break;
    case 9:
      which = 2;
      break;
    case 10:
      which = 5;
      break;
    case 12:
      which = 7;
      break;
    case 19:
      which = 0;
      break;
    case 49:
      which = 1;
      break;
    default:
      break;  // the scratch icon keeps its previous picture
  }
  if (which >= 0) pickericon_ = pickicons_[size_t(which)];
}

void Picker::drawpicker() {
  // The buffer is at least 1 x 1 because a QImage with a zero side is null and cannot be painted
  // on.
  if (pickerbuffer_.size() != QSize(width_, height_))
    pickerbuffer_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_ARGB32_Premultiplied);
  // The button face has to lie beneath the background, whose key-coloured pixels Resize made
  // transparent.
  pickerbuffer_.fill(buttonface);
  if (posterok) {
    // A picker sized without a resize event (or before the poster came) still gets its background.
    if (pickerbackground_.size() != QSize(width_, height_)) Resize();
    if (!pickerbackground_.isNull()) QPainter(&pickerbuffer_).drawImage(0, 0, pickerbackground_);
  }
  updatepickerscroller();
  WindowList& list = windows();
  // Later rows paint over earlier ones only where they overlap, and rows are exactly 22 apart, so
  // order does not matter. States 3 to 9 draw nothing.
  for (int i = 0; i < list.size(); ++i) {
    const int state = list.at(i)->state;
    if (state == 0)
      drawpickerrow(i);
    else if (state == 1)
      drawpickerrowhot(i);
    else if (state == 2)
      drawpickerrowselected(i);
    else if (state > 9)
      drawpickerrowtiled(i);
  }
}

void Picker::Resize() {
  // The last poster row is the scheme, so a 64 x 65 poster yields a 64 x 64 picture and its key
  // colour comes from pixel (0, 64). A poster of one row has no picture and leaves the background
  // null.
  const int pw = posterbitmap.width(), ph = posterbitmap.height() - 1;
  if (!posterok || width_ <= 0 || height_ <= 0 || pw <= 0 || ph <= 0) {
    pickerbackground_ = QImage();
    return;
  }
  // The scheme row is never part of the picture.
  const QImage source = posterbitmap.copy(0, 0, pw, ph).convertToFormat(QImage::Format_ARGB32);
  if (posterstretch) {
    // Fast scaling copies whole pixels without blending, so key-coloured areas keep the exact
    // colour that the loop below compares with.
    pickerbackground_ = source.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else {
    pickerbackground_ = QImage(width_, height_, QImage::Format_ARGB32);
    QPainter p(&pickerbackground_);
    // Source mode replaces the uninitialised pixels outright, alpha included, instead of blending
    // with them. Copies that overhang the right or bottom edge are clipped.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < height_; y += ph)
      for (int x = 0; x < width_; x += pw) p.drawImage(x, y, source);
  }
  pickerbackground_ = pickerbackground_.convertToFormat(QImage::Format_ARGB32);
  // The scheme's first pixel is the colour the button face shows through.
  const QRgb key = posterbitmap.pixel(0, ph) & 0xFFFFFFu;
  // The bottom left pixel gets the key colour and is therefore cleared by the loop that follows,
  // whatever the poster has there.
  pickerbackground_.setPixel(0, height_ - 1, key | 0xFF000000u);
  // Only red, green and blue are compared. A match becomes 0, fully transparent, so the button
  // face shows once drawpicker lays this image over it. The cast to QRgb relies on the 32-bit
  // format set above.
  for (int y = 0; y < height_; ++y) {
    auto* line = reinterpret_cast<QRgb*>(pickerbackground_.scanLine(y));
    for (int x = 0; x < width_; ++x)
      if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
  }
}

// Measuring and drawing share this font, so pickerfitwidth allows for the wider bold text of rows
// with unseen messages.
QFont Picker::captionfont(const Tpickeritem& item) {
  QFont font = QGuiApplication::font();
  font.setPointSize(8);
  font.setBold(item.unseen);
  return font;
}

int Picker::pickerfitwidth() const {
  int widest = 0;
  for (int i = 0; i < windows().size(); ++i) {
    const Tpickeritem& item = *windows().at(i);
    if (item.caption == QLatin1String("Server Msgs.")) continue;
    const int width = QFontMetrics(captionfont(item)).horizontalAdvance(item.caption);
    // The extra covers the icon, the left indent and the right margin used in drawcaption. A
    // window caption 100 wide asks for 141, where the text area runs from 29 to 137, or 109
    // pixels; a category asks for 134 and gets 25 to 130, or 106.
    widest = std::max(widest, width + (item.kind == windowkinds::category ? 34 : 41));
  }
  return widest;
}

void Picker::drawcaption(QPainter& p, const Tpickeritem& item, int index, const QColor& color) {
  const int y = rowtop(index);
  const bool window = iswindowrow(item);
  p.setFont(captionfont(item));
  p.setPen(color);
  p.setBackgroundMode(Qt::TransparentMode);
  // Both corners are inclusive. The text starts clear of the 16-pixel icon, which covers x 13 to
  // 28 in window rows and 5 to 20 in the others.
  const QRect caption(QPoint(window ? 29 : 25, y + 5), QPoint(width_ - 4, y + 21));
  // The clip cuts off long captions and must be undone before the icon, which lies to the left of
  // it.
  p.save();
  p.setClipRect(caption);
  p.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.caption);
  p.restore();
  loadpickericon(item.rowcode);
  p.drawImage(QPoint(window ? 13 : 5, y + 3), pickericon_);
}

void Picker::drawpickerrow(int index) {
  hidetileframe();
  Tpickeritem& item = *windows().at(index);
  item.state = 0;
  // A row that does not fit whole at the bottom is left out: at height 100 the limit is 78, so the
  // row at 66 is drawn and the one at 88 is not.
  if (rowtop(index) > pickerbuffer_.height() - rowheight) return;
  QPainter p(&pickerbuffer_);
  drawcaption(p, item, index, pickertextcolor);
}

void Picker::drawpickerrowhot(int index) {
  // Drawing a row in this look hides the tile frame, which is why surf repaints first and shows
  // the frame afterwards.
  hidetileframe();
  Tpickeritem& item = *windows().at(index);
  item.state = 1;
  QPainter p(&pickerbuffer_);
  drawcaption(p, item, index, pickertextcolor);
  drawbevel(p, item, index, btnhighlight, btnshadow);
}

// A row's bevel: the left and top edges in one colour, the right and bottom edges in the other.
void Picker::drawbevel(QPainter& p, const Tpickeritem& item, int index, const QColor& topleft,
                       const QColor& bottomright) {
  const int y = rowtop(index), l = iswindowrow(item) ? 13 : 2, r = width_ - 3;
  p.setPen(topleft);
  p.drawLine(l, y + 20, l, y);
  p.drawLine(l, y, r, y);
  // This colour is drawn second and so takes the top right and bottom left corners, which both
  // pairs of lines touch. The edges run from y to y + 21, the full row height.
  p.setPen(bottomright);
  p.drawLine(r, y, r, y + 21);
  p.drawLine(r, y + 21, l, y + 21);
}

// The box and sunken bevel of the shown and tiled looks.
void Picker::drawbox(int index, const QColor& fill, const QColor& caption) {
  if (index < 0 || index >= windows().size() || rowtop(index) > pickerbuffer_.height() - rowheight) return;
  const Tpickeritem& item = *windows().at(index);
  const int y = rowtop(index), r = width_ - 3;
  QPainter p(&pickerbuffer_);
  // The fill goes down first, since it would cover the caption and icon, and in window rows it
  // also reaches the bevel's left edge at x 13.
  p.fillRect(QRect(QPoint(iswindowrow(item) ? 13 : 3, y + 1), QPoint(r - 1, y + 20)), fill);
  drawcaption(p, item, index, caption);
  drawbevel(p, item, index, dkshadow, btnhighlight);
}

void Picker::drawpickerrowselected(int index) {
  hidetileframe();
  drawbox(index, pickerselcolor, pickerseltextcolor);
}

// Unlike the other looks, this one leaves the tile frame alone, as the frame belongs to a tiled
// row under the mouse.
void Picker::drawpickerrowtiled(int index) {
  const Tpickeritem& item = *windows().at(index);
  drawbox(index, pickertilecolor, iswindowrow(item) ? pickertextcolor : pickertiletextcolor);
}
