#pragma once
// The window picker at the left of the main window: one 22-pixel row per record of the window
// list, category rows and windows, bold while a window has unseen text.
#include <QWidget>

class WindowList;

class TPickerpanel : public QWidget {
  Q_OBJECT
 public:
  TPickerpanel(WindowList& windows, QWidget* parent = nullptr);
  static constexpr int rowheight = 22;

 signals:
  void rowClicked(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  WindowList& windows_;
};
