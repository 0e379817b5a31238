/*
 * Draws one nick-list row from an entry made of a sort letter followed by the nick. `nicklisttext`
 * turns the entry into the visible text, and `nicklistdrawitem` uses that result to decide whether
 * to paint at all, then picks colours from the letter, the selection and the own nick.
 */
#include "chat/nicklistdraw.h"

#include <QPainter>

#include "platform/textmeasurer.h"

// "abob" gives "@bob", "bbob" gives "+bob" and "cbob" gives "bob".
QString nicklisttext(const QString& entry) {
  if (entry.isEmpty()) return {};
  const QString nick = entry.mid(1);
  switch (entry[0].unicode()) {
    case 'a':
      return '@' + nick;
    case 'b':
      return '+' + nick;
    case 'c':
      return nick;
    default:
      return {};
  }
}

void nicklistdrawitem(QPainter& p, const QRect& rect, const QString& entry, Nickdrawstate state,
                      const QString& mynick, const Nicklistlook& look) {
  const QString text = nicklisttext(entry);
  if (text.isEmpty()) return;
  const QChar letter = entry[0];
  // Both sides are lowercased, so a difference in case still matches the own nick.
  const bool own = entry.mid(1).toLower() == mynick.toLower();
  ColorValue textcolor, backcolor;
  if (state.selected && !state.other) {
    textcolor = look.selecttextcolor;
    backcolor = look.selectbackcolor;
  } else if (letter == 'a') {
    textcolor = look.optextcolor;
    backcolor = look.opbackcolor;
  } else if (letter == 'b') {
    textcolor = look.voicetextcolor;
    backcolor = look.voicebackcolor;
  } else {
    textcolor = look.slimetextcolor;
    backcolor = look.slimebackcolor;
  }
  // Only the text colour changes; the background stays that of the nick's group. A plain selection
  // keeps its own text colour.
  if (own && !(state.selected && !state.other)) textcolor = look.metextcolor;
  p.fillRect(rect, toQColor(backcolor));
  // The list's text in its exact colours, as the views draw theirs.
  QFont font = FontTextMeasurer::toQFont(FontSpec{look.font, look.fontsize});
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setPen(toQColor(textcolor));
  const QFontMetrics metrics(p.font());
  // Drawing at a point places the baseline there, so the ascent is added: with top 40 and ascent
  // 11 the baseline is at 53.
  p.drawText(QPoint(rect.left() + 3, rect.top() + 2 + metrics.ascent()), text);
}
