#pragma once
// The chat windows' widgets: each window's panel tree in the chat area, hidden until the picker
// shows it.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "chat/chatmenuopener.h"
#include "chat/inputlines.h"
#include "chat/windowhost.h"

class WidgetWindowHost final : public WindowHost {
 public:
  // area: where the window panels live (the picker's panel seam shows and tiles them there).
  // lines: where the windows' input lines hand what is typed (none: they send nothing).
  explicit WidgetWindowHost(QWidget* area, InputLines* lines = nullptr) : area_(area), lines_(lines) {}
  Windowcontrols buildwindow(const Windowdesign& design) override;
  void showview(const Windowcontrols& controls, Tchattext* view) override;
  void settitle(QObject* titlepanel, const QString& caption) override;
  // Where the Control buttons, the nick lists and the text views open the chat menu (none: they
  // open nothing).
  void setmenuopener(ChatMenuOpener* opener) { opener_ = opener; }

 private:
  // The menu opens once the click that asked for it is through: its nested loop may close the
  // window whose control is still handling the click.
  void openlater(QObject* control, std::function<void(QObject* control)> open);
  void connectcontrol(QObject* control);

  QPointer<QWidget> area_;
  InputLines* lines_;
  ChatMenuOpener* opener_ = nullptr;
};
