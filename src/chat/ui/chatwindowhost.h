#pragma once
// The chat windows' widgets: each window's panel tree in the chat area, hidden until the picker
// shows it.
#include <QPointer>
#include <QWidget>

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

 private:
  QPointer<QWidget> area_;
  InputLines* lines_;
};
