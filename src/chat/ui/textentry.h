#pragma once
// A chat window's input line: a multi-line edit of one line's height. Enter hands the typed text
// on (the window sends it), Up and Down walk its history, F1 completes nicks in channel windows.
#include <QPlainTextEdit>
#include <functional>

#include "chat/mirccolor.h"
#include "chat/textentrystate.h"
#include "chat/themefile.h"

class Ttextentry : public QPlainTextEdit, public Themedtextentry {
  Q_OBJECT
 public:
  explicit Ttextentry(QWidget* parent = nullptr);

  // The window kind: 0 channel, 1 private chat, 2 DCC chat. Also the property "Tag".
  int Tag() const { return property("Tag").toInt(); }
  void setTag(int kind) { setProperty("Tag", kind); }

  // The theme's look; Repaint applies the colours.
  ColorValue textcolor = colorvalues::btntext;
  ColorValue backcolor = colorvalues::rgb(255, 255, 255);
  QString font;
  int fontsize = 8;
  void Repaint();
  void settextentrylook(const Textentrylook& look) override;

  // The theme preview's input line: Enter, F1, Up and Down do nothing.
  bool inert = false;

  // The entered text, already in the history, the line cleared.
  std::function<void(const QString& text)> entered;
  // The window's nick-list entries (sort letter and nick) for F1; none outside channels.
  std::function<QStringList()> nicklist;

  // The handlers of the key events, as the control's own.
  void entrykeypress(QKeyEvent* event);
  void entrykeydown(QKeyEvent* event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setline(const QString& text);

  TextEntryState state_;
};
