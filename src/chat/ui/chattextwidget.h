#pragma once
// Shows one chat text view: copies the view's pixels in its paint events, hands it its size and
// whether it is on screen, and shows the view's scroll bar, whose moves go back to the view. The
// view it shows draws once a screen frame; a paint event shows the view's last frame.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "chat/chattext.h"

class QScrollBar;

class ChatTextWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ChatTextWidget(Tchattext* view, QWidget* parent = nullptr);
  ~ChatTextWidget() override;

  Tchattext* view() const { return view_; }
  QScrollBar* scrollbar() const { return scrollbar_; }

  // Where the keyboard focus goes when the view updates its scroll bar. The default: when the
  // scroll bar holds the focus and the window's text entry can take it, to the entry and then to
  // the view. The Server Msgs. page and the theme preview set their own.
  std::function<void()> focusrule;
  // The theme editor's margin frame over the text area.
  void setmarginframe(bool on) {
    marginframe_ = on;
    update();
  }

 signals:
  // A right click on the text that did nothing else: the window's menu, at pos in this widget.
  void contextRequested(const QPoint& pos);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void mirrorscrollbar();
  void movefocus();
  void userscroll(int value);
  void copy(const QString& text);

  QPointer<Tchattext> view_;
  QScrollBar* scrollbar_ = nullptr;
  bool mirroring_ = false;
  bool marginframe_ = false;
};
