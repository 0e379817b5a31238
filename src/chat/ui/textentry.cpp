/*
 * Takes the keys typed for a chat line and hands the finished text to the entered callback.
 * keyPressEvent splits the keys: Enter goes to entrykeypress, the rest to entrykeydown, and what
 * that leaves unaccepted reaches the editor. Both ask state_ what to do with the line, and inert
 * stops sending, completion and history alike.
 */
#include "chat/ui/textentry.h"

#include <QKeyEvent>
#include <QTextCursor>

Ttextentry::Ttextentry(QWidget* parent) : QPlainTextEdit(parent) {
  setTag(0);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  document()->setDocumentMargin(1);
}

void Ttextentry::Repaint() {
  QPalette p = palette();
  p.setColor(QPalette::Text, toQColor(textcolor));
  p.setColor(QPalette::Base, toQColor(backcolor));
  setPalette(p);
  // An empty name keeps the font the widget has.
  if (!font.isEmpty()) {
    QFont f(font);
    f.setPointSize(fontsize);
    setFont(f);
  }
  update();
}

void Ttextentry::settextentrylook(const Textentrylook& look) {
  textcolor = look.textcolor;
  backcolor = look.backcolor;
  font = look.font;
  fontsize = look.fontsize;
  Repaint();
}

void Ttextentry::setline(const QString& text) {
  setPlainText(text);
  // setPlainText leaves the caret at the start.
  moveCursor(QTextCursor::End);
}

void Ttextentry::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    entrykeypress(event);
    return;
  }
  entrykeydown(event);
  if (!event->isAccepted()) QPlainTextEdit::keyPressEvent(event);
}

void Ttextentry::entrykeypress(QKeyEvent* event) {
  event->accept();  // Enter never makes a line break
  if (inert) return;
  const QString text = toPlainText();
  if (!state_.enter(text)) return;
  // text is a copy and the entry is already empty when entered runs, so a handler may fill it
  // again.
  clear();
  if (entered) entered(text);
}

void Ttextentry::entrykeydown(QKeyEvent* event) {
  // Key events arrive accepted; clearing that makes the flag the answer keyPressEvent reads.
  event->ignore();
  const int key = event->key();
  if (inert && (key == Qt::Key_F1 || key == Qt::Key_Up || key == Qt::Key_Down)) {
    event->accept();
    return;
  }
  QString line = toPlainText();
  if (key == Qt::Key_F1) {
    event->accept();
    const bool channel = Tag() == 0;
    // Only an entry with tag 0 asks for nicks; the others complete against an empty list.
    if (state_.complete(line, channel, channel && nicklist ? nicklist() : QStringList())) setline(line);
    return;
  }
  const auto which = key == Qt::Key_Up     ? TextEntryState::Key::up
                     : key == Qt::Key_Down ? TextEntryState::Key::down
                                           : TextEntryState::Key::other;
  // Up and Down belong to the history; a caret move inside the text would undo what they showed.
  if (which != TextEntryState::Key::other) event->accept();
  // Other keys pass through state_ too but stay unaccepted, so the editor still types them.
  if (state_.otherkey(which, line)) setline(line);
}
