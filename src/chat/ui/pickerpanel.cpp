/*
 * Connects the picker and its panel seam to real widgets. TPickerpanel copies the picker's image
 * to the screen and passes on size and mouse, and PickerScroller turns its two buttons into scroll
 * calls; both hold a reference to the Picker, which must outlive them. WidgetPanelHost moves
 * panels between the area's layout, where they fill it, and free placement as tiles, and marks a
 * panel with a frame made of four thin widgets.
 */
#include "chat/ui/pickerpanel.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

TPickerpanel::TPickerpanel(Picker& picker, QWidget* parent) : QWidget(parent), picker_(picker) {
  setObjectName("picker");
  setMouseTracking(true);
  // The whole picture is copied in one block, so nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // repaint draws at once, where update would wait for the event loop.
  connect(&picker_, &Picker::copytoscreen, this, [this] { repaint(); });
}

void TPickerpanel::paintEvent(QPaintEvent*) {
  // A buffer whose size differs from the widget's is drawn anew before the copy.
  if (picker_.pickerbuffer().size() != size()) picker_.drawpicker();
  QPainter p(this);
  p.drawImage(0, 0, picker_.pickerbuffer());
}

void TPickerpanel::resizeEvent(QResizeEvent*) {
  // The new size goes in before Resize, which is told nothing itself.
  picker_.setsize(width(), height());
  picker_.Resize();
}

void TPickerpanel::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (picker_.pickerrowat(at.y()) == -1) return;  // below the rows, or a partly visible row
  picker_.pickermousedown(e->button(), e->modifiers(), at.x(), at.y());
}

void TPickerpanel::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (picker_.pickerrowat(at.y()) == -1) return;
  // Qt's default would send this event to mousePressEvent with Ctrl still set.
  picker_.pickermousedown(e->button(), e->modifiers() & ~Qt::ControlModifier, at.x(), at.y());
}

void TPickerpanel::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  picker_.wmmousemove(at.x(), at.y());
}

void TPickerpanel::leaveEvent(QEvent*) { picker_.cmmouseleave(); }

PickerScroller::PickerScroller(Picker& picker, QWidget* parent) : QWidget(parent), picker_(picker) {
  setObjectName("scroller");
  setFixedSize(15, 22);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto button = [this, column](const char* name, Qt::ArrowType arrow) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setFixedSize(15, 11);
    // Holding a button down repeats clicked, so the picker keeps scrolling.
    b->setAutoRepeat(true);
    column->addWidget(b);
    return b;
  };
  connect(button("scrollerup", Qt::UpArrow), &QToolButton::clicked, this, &PickerScroller::scrollerUpClick);
  connect(button("scrollerdown", Qt::DownArrow), &QToolButton::clicked, this,
          &PickerScroller::scrollerDownClick);
  hide();
}

void PickerScroller::scrollerUpClick() { picker_.pickerscrollup(); }
void PickerScroller::scrollerDownClick() { picker_.pickerscrolldown(); }

// The frame widgets are children of the area but are not put in its layout. Their order, left,
// top, right, bottom, must match the bounds in showtileframe.
WidgetPanelHost::WidgetPanelHost(QWidget* area) : area_(area) {
  const char* names[] = {"tleft", "ttop", "tright", "tbot"};
  for (size_t i = 0; i < frame_.size(); ++i) {
    auto* w = new QWidget(area);
    w->setObjectName(names[i]);
    w->setAutoFillBackground(true);
    w->hide();
    frame_[i] = w;
  }
  // Black, the default of the tile-frame colour setting, until the settings file is read.
  settileframecolor(Qt::black);
}

void WidgetPanelHost::settileframecolor(const QColor& color) {
  for (const QPointer<QWidget>& w : frame_) {
    if (!w) continue;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
  }
}

void WidgetPanelHost::align(QWidget* w) {
  QLayout* layout = area_ ? area_->layout() : nullptr;
  // A direct child of the area goes in once: the indexOf test keeps a panel already there from
  // being added twice.
  if (layout && w->parentWidget() == area_ && layout->indexOf(w) < 0) layout->addWidget(w);
}

// The panel left on screen fills the area at once, not only at the next layout pass, so its
// bounds are right for a tile frame or a tile layout that follows.
void WidgetPanelHost::relayout() {
  if (area_ && area_->layout()) area_->layout()->activate();
}

void WidgetPanelHost::showaligned(QObject* panel) {
  if (auto* w = qobject_cast<QWidget*>(panel)) {
    align(w);
    w->show();
    relayout();
  }
}

void WidgetPanelHost::hide(QObject* panel) {
  if (auto* w = qobject_cast<QWidget*>(panel)) {
    // isHidden tells whether the panel itself was hidden, even while the whole area is off screen,
    // which isVisible would not.
    const bool was = !w->isHidden();
    w->hide();
    // A tile goes back into the layout while hidden, where it takes no room, ready to fill the
    // area when shown.
    align(w);
    if (was) relayout();
  }
}

void WidgetPanelHost::setbounds(QObject* panel, const QRect& bounds) {
  if (auto* w = qobject_cast<QWidget*>(panel)) {
    // The panel must leave the layout first, or the layout's next pass would overwrite these
    // bounds.
    if (area_ && area_->layout()) area_->layout()->removeWidget(w);
    w->setGeometry(bounds);
  }
}

void WidgetPanelHost::makevisible(QObject* panel) {
  if (auto* w = qobject_cast<QWidget*>(panel)) w->show();
}

bool WidgetPanelHost::isvisible(QObject* panel) const {
  auto* w = qobject_cast<QWidget*>(panel);
  return w && !w->isHidden();
}

// Without an area the size is invalid, -1 by -1.
QSize WidgetPanelHost::tilearea() const { return area_ ? area_->size() : QSize(); }

void WidgetPanelHost::showtileframe(QObject* panel) {
  auto* w = qobject_cast<QWidget*>(panel);
  if (!w) return;
  // A panel at 10,20 of 100 by 50 gets its right line at x 109 and its bottom line at y 69, inside
  // its own edge. raise puts the lines above the panel.
  const QRect g = w->geometry();
  const QRect bounds[] = {QRect(g.left(), g.top(), 1, g.height()), QRect(g.left(), g.top(), g.width(), 1),
                          QRect(g.left() + g.width() - 1, g.top(), 1, g.height()),
                          QRect(g.left(), g.top() + g.height() - 1, g.width(), 1)};
  for (size_t i = 0; i < frame_.size(); ++i) {
    if (!frame_[i]) continue;
    frame_[i]->setGeometry(bounds[i]);
    frame_[i]->raise();
    frame_[i]->show();
  }
}

void WidgetPanelHost::hidetileframe() {
  for (const QPointer<QWidget>& w : frame_)
    if (w && !w->isHidden()) w->hide();
}

void WidgetPanelHost::focusinput(Tpickeritem& item) {
  if (auto* w = qobject_cast<QWidget*>(item.textentry.data())) w->setFocus();
}
