#pragma once
// The chat windows' widgets: each window's panel tree in the chat area, hidden until the picker
// shows it.
#include <QPointer>
#include <QWidget>

#include "chat/windowhost.h"

class WidgetWindowHost final : public WindowHost {
 public:
  // area: where the window panels live (the picker's panel seam shows and tiles them there).
  explicit WidgetWindowHost(QWidget* area) : area_(area) {}
  Windowcontrols buildwindow(const Windowdesign& design) override;
  void showview(const Windowcontrols& controls, Tchattext* view) override;
  void settitle(QObject* titlepanel, const QString& caption) override;

 private:
  QPointer<QWidget> area_;
};
