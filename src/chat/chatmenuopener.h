#pragma once
// What a chat window's controls ask of the chat menu, which sits above the windows and
// attaches itself: the Control button clicked, a press in the nick list, a right click in the
// text view. The control names itself; its window is found from it.
#include <QObject>
#include <QPoint>

class Tchattext;

class ChatMenuOpener {
 public:
  virtual ~ChatMenuOpener() = default;
  virtual void chatcontrolclick(QObject* control) = 0;
  virtual void nicklistmousedown(QObject* nicklist, bool rightbutton) = 0;
  // A right click that did nothing else in the view, at p in its own pixels; widget is what
  // shows the view.
  virtual void chattextcontext(Tchattext* view, QObject* widget, QPoint p) = 0;
};
