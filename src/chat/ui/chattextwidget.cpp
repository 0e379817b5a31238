#include "chat/ui/chattextwidget.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int scrollbarwidth = 16;
}

ChatTextWidget::ChatTextWidget(Tchattext* view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName("chattext");
  // Links highlight under the pointer without a button held.
  setMouseTracking(true);
  // The view paints every pixel itself; nothing erases the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  scrollbar_ = new QScrollBar(Qt::Vertical, this);
  scrollbar_->setObjectName("scrollbar");
  scrollbar_->hide();
  connect(scrollbar_, &QScrollBar::valueChanged, this, &ChatTextWidget::userscroll);
  if (view_) {
    connect(view_, &Tchattext::changed, this, qOverload<const QRect&>(&QWidget::update));
    connect(view_, &Tchattext::scrollbarchanged, this, &ChatTextWidget::mirrorscrollbar);
    connect(view_, &Tchattext::focusrequest, this, &ChatTextWidget::movefocus);
    connect(view_, &Tchattext::selectioncopied, this, &ChatTextWidget::copy);
    connect(view_, &Tchattext::contextrequested, this, &ChatTextWidget::contextRequested);
    connect(view_, &Tchattext::pointerchanged, this, [this] {
      if (view_) setCursor(view_->pointerhand() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    // On screen the view draws once a frame, however many lines arrive in it.
    view_->setcoalescing(true);
    if (!view_->visible()) hide();
    mirrorscrollbar();
  }
}

ChatTextWidget::~ChatTextWidget() {
  if (view_) view_->setonscreen(false);
}

void ChatTextWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (!view_) {
    p.fillRect(e->rect(), palette().window());
    return;
  }
  if (!view_->onscreen()) view_->setonscreen(true);
  // A view just shown or resized has nothing to show yet: it is drawn whole now. Anything else
  // that waits keeps to the view's frames: a repaint the window system asks for (an expose, the
  // scroll bar's own repaint) shows the last frame, and a burst of lines is drawn no more often
  // than its pacing allows.
  if (view_->paintpending()) {
    view_->Paint();
    view_->flushframe();
  }
  p.drawImage(e->rect(), view_->screen(), e->rect());
  if (marginframe_) {
    // The text area's dotted frame, inverted over the text ("View Margins").
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(QRect(QPoint(view_->textleft(), view_->texttop()),
                     QPoint(view_->textright() - 1, view_->textbottom() - 1)));
  }
}

void ChatTextWidget::resizeEvent(QResizeEvent*) {
  scrollbar_->setGeometry(width() - scrollbarwidth, 0, scrollbarwidth, height());
  if (view_) view_->Resize(width(), height());
}

void ChatTextWidget::showEvent(QShowEvent*) {
  if (!view_) return;
  if (view_->width() != width() || view_->height() != height()) view_->Resize(width(), height());
  view_->setonscreen(true);
}

void ChatTextWidget::hideEvent(QHideEvent*) {
  if (view_) view_->setonscreen(false);
}

void ChatTextWidget::mirrorscrollbar() {
  if (!view_) return;
  const Chatscrollbar& s = view_->scrollbar();
  mirroring_ = true;
  const int page = qMax(s.pagesize, 1);
  scrollbar_->setRange(s.min, qMax(s.min, s.max - (page - 1)));
  scrollbar_->setPageStep(page);
  scrollbar_->setValue(s.position);
  mirroring_ = false;
  scrollbar_->setVisible(s.visible);
}

void ChatTextWidget::userscroll(int value) {
  if (mirroring_ || !view_) return;
  view_->scrollto(value);
}

void ChatTextWidget::movefocus() {
  if (focusrule) {
    focusrule();
    return;
  }
  if (!view_ || !scrollbar_->hasFocus() || !QApplication::activeWindow()) return;
  auto* entry = qobject_cast<QWidget*>(view_->textentry());
  if (!entry || !entry->isVisible() || !entry->isEnabled() || entry->focusPolicy() == Qt::NoFocus) return;
  entry->setFocus();
  setFocus();
}

void ChatTextWidget::mousePressEvent(QMouseEvent* e) {
  if (!view_) return;
  const QPoint p = e->position().toPoint();
  view_->chatmousedown(e->button(), e->buttons(), p.x(), p.y());
}

void ChatTextWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!view_) return;
  const QPoint p = e->position().toPoint();
  view_->chatmousemove(e->buttons(), p.x(), p.y());
}

void ChatTextWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!view_) return;
  const QPoint p = e->position().toPoint();
  view_->chatmouseup(e->button(), p.x(), p.y());
}

void ChatTextWidget::leaveEvent(QEvent*) {
  if (view_) view_->cmmouseleave();
}

void ChatTextWidget::copy(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(text, QClipboard::Clipboard);
  if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}
