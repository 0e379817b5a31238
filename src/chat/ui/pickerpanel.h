#pragma once
// The window picker at the left of the main window: it shows the picture the picker draws and
// hands it the mouse. Also the status bar's spin button that scrolls it, and the panel seam that
// puts window and page panels on the chat area.
#include <QPointer>
#include <QWidget>
#include <array>

#include "chat/picker.h"

class QLayout;
class QToolButton;

class TPickerpanel : public QWidget {
  Q_OBJECT
 public:
  explicit TPickerpanel(Picker& picker, QWidget* parent = nullptr);
  static constexpr int rowheight = Picker::rowheight;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  // The second press of a double-click acts as a plain click: with Ctrl held it would close the
  // window that took the closed one's row.
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent*) override;

 private:
  Picker& picker_;
};

// The spin button `scroller`: 15 x 22 pixels, hidden until the picker needs it.
class PickerScroller : public QWidget {
  Q_OBJECT
 public:
  explicit PickerScroller(Picker& picker, QWidget* parent = nullptr);
  void scrollerUpClick();
  void scrollerDownClick();

 private:
  Picker& picker_;
};

// The panels of the chat area `area`: a panel that is client-aligned lives in the area's layout
// and fills it while it is the one visible; a tile leaves the layout and takes its own bounds.
class WidgetPanelHost : public PanelHost {
 public:
  explicit WidgetPanelHost(QWidget* area);
  void showaligned(QObject* panel) override;
  void hide(QObject* panel) override;
  void setbounds(QObject* panel, const QRect& bounds) override;
  void makevisible(QObject* panel) override;
  bool isvisible(QObject* panel) const override;
  QSize tilearea() const override;
  void showtileframe(QObject* panel) override;
  void hidetileframe() override;
  void focusinput(Tpickeritem& item) override;
  void settileframecolor(const QColor& color) override;

 private:
  void align(QWidget* w);
  void relayout();
  QPointer<QWidget> area_;
  // tleft, ttop, tright, tbot
  std::array<QPointer<QWidget>, 4> frame_;
};
