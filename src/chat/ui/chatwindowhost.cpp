/*
 * Turns a window design into a tree of widgets under the chat area and hands back pointers to the
 * parts. A channel gets a splitter with the text on one side and the nick list on the other; the
 * other kinds get a bar under the text. buildwindow leaves the view holder empty, and showview
 * later puts the text widget into it. Clicks that ask for a menu go through openlater, which calls
 * the opener from the event loop after the click is handled.
 */
#include "chat/ui/chatwindowhost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/txsplitter.h"
#include "chat/pickeritem.h"
#include "chat/ui/chattextwidget.h"
#include "chat/ui/nicklistbox.h"
#include "chat/ui/textentry.h"
#include "platform/textmeasurer.h"

namespace {

// The name is also a lookup key: buildwindow finds the button again by "control". Returning W*
// keeps the concrete type, so a new widget can be named where it is made.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QWidget* facepanel(QWidget* parent, const char* name) {
  auto* w = named(new QWidget(parent), name);
  w->setAutoFillBackground(true);
  w->setBackgroundRole(QPalette::Button);
  return w;
}

QVBoxLayout* column(QWidget* w, int margin = 0) {
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(margin, margin, margin, margin);
  l->setSpacing(0);
  return l;
}

// The Control button's glyphs IND1..IND3: a small arrow in the colour of the window kind.
QIcon controlglyph(int tag) {
  static const QColor colours[] = {QColor(0, 0, 128), QColor(0, 128, 0), QColor(128, 0, 0)};
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Tags 1 to 3 map to indexes 0 to 2: tag 2 gives index 1, green. The clamp gives a tag of 0 the
  // first colour and a tag of 4 the last.
  p.setBrush(colours[std::clamp(tag - 1, 0, 2)]);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygon({QPoint(2, 3), QPoint(10, 3), QPoint(6, 9)}));
  return QIcon(pm);
}

QToolButton* controlbutton(QWidget* parent, int tag, int height, int width) {
  auto* b = named(new QToolButton(parent), "control");
  b->setText("Control");
  QFont bold = b->font();
  bold.setBold(true);
  b->setFont(bold);
  b->setIcon(controlglyph(tag));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setProperty("Tag", tag);
  b->setFixedHeight(height);
  // A width of 0 leaves the width to the layout, as in the channel's panel.
  if (width > 0) b->setFixedWidth(width);
  return b;
}

Ttextentry* textentry(QWidget* parent, int tag, const FontSpec& font, InputLines* lines) {
  auto* e = named(new Ttextentry(parent), "textentry");
  e->setTag(tag);
  // Ttextentry::Repaint rebuilds the widget's font from these two fields, so they must match the
  // font set below or a repaint would change it.
  e->font = font.name;
  e->fontsize = font.size;
  e->setFont(FontTextMeasurer::toQFont(font));
  // The closures keep lines as a plain pointer, so it must outlive the entry. Without it both
  // callbacks stay unset, and the entry tests them before it calls them.
  if (lines) {
    e->entered = [e, lines](const QString& text) { lines->entered(e, text); };
    e->nicklist = [e, lines] { return lines->nickentries(e); };
  }
  return e;
}

QFrame* viewholder(QWidget* parent) {
  auto* f = named(new QFrame(parent), "viewholder");
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setLineWidth(2);
  f->setAutoFillBackground(true);
  f->setBackgroundRole(QPalette::Button);
  column(f, 2);
  return f;
}

}  // namespace

void WidgetWindowHost::openlater(QObject* control, std::function<void(QObject* control)> open) {
  if (!opener_ || !area_) return;
  // Two guards cover the delay: with area_ as the timer's context the call is dropped if the area
  // goes, and the QPointer turns null if the control goes first.
  QTimer::singleShot(0, area_, [control = QPointer<QObject>(control), open = std::move(open)] {
    if (control) open(control);
  });
}

Windowcontrols WidgetWindowHost::buildwindow(const Windowdesign& d) {
  Windowcontrols c;
  auto* panel = named(new QWidget(area_), "panel");
  panel->hide();
  auto* outer = column(panel, 3);
  auto* title = named(new QLabel(panel), "titlepanel");
  // Topics and nicks come from the server: never read as markup.
  title->setTextFormat(Qt::PlainText);
  title->setText(d.title);
  title->setFixedHeight(15);
  title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title->setAutoFillBackground(true);
  title->setBackgroundRole(QPalette::Button);
  outer->addWidget(title);
  c.panel = panel;
  c.titlepanel = title;

  if (d.kind == windowkinds::channel) {
    auto* splitter = named(new Txsplitter(Qt::Horizontal, panel), "splitter");
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);
    auto* center = facepanel(splitter, "centerpanel");
    auto* centerlayout = column(center);
    auto* holder = viewholder(center);
    centerlayout->addWidget(holder, 1);
    // Tag 0 marks a channel's entry, which is what lets F1 ask for the channel's nicks.
    auto* entry = textentry(center, 0, d.inputfont, lines_);
    entry->setFixedHeight(d.inputheight);
    centerlayout->addWidget(entry);
    auto* side = facepanel(splitter, "sidepanel");
    side->setMinimumWidth(65);
    auto* sidelayout = column(side);
    auto* list = new Tnicklistbox(d.nicks, d.mynick, side);
    sidelayout->addWidget(list, 1);
    auto* bar = named(new QWidget(side), "controlpanel");
    bar->setFixedHeight(22);
    auto* barlayout = column(bar);
    barlayout->addWidget(controlbutton(bar, 1, 22, 0));
    sidelayout->addWidget(bar);
    // The centre must go in first: the stretch factors, the sizes and the double-click handler
    // address it as 0 and the nick list as 1.
    splitter->addWidget(center);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({600, 80});
    // The Control button fills the nick list's panel, so it follows the panel's width.
    QObject::connect(splitter, &Txsplitter::wmlbuttondblclk, list, [splitter, list] {
      // The two sizes keep their sum: with 600 and 80 and a fit width of 120 they become 560 and
      // 120. An empty list gives -1 and leaves the split as it is.
      const int width = list->fitwidth();
      if (width < 0) return;
      const QList<int> sizes = splitter->sizes();
      splitter->setSizes({std::max(0, sizes[0] + sizes[1] - width), width});
    });
    outer->addWidget(splitter, 1);
    c.splitter = splitter;
    c.centerpanel = center;
    c.sidepanel = side;
    c.viewholder = holder;
    c.nicklist = list;
    c.textentry = entry;
    c.controlpanel = bar;
    c.control = bar->findChild<QToolButton*>("control");
    QObject::connect(list, &Tnicklistbox::mousedown, list, [this, list](Qt::MouseButton button) {
      const bool right = button == Qt::RightButton;
      openlater(list, [this, right](QObject* l) { opener_->nicklistmousedown(l, right); });
    });
    connectcontrol(c.control);
    return c;
  }
  // The other kinds have no splitter, centre panel or nick list, so those fields of c are left
  // unset.
  auto* holder = viewholder(panel);
  outer->addWidget(holder, 1);
  auto* bottom = facepanel(panel, "sidepanel");
  bottom->setFixedHeight(d.barheight);
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* entry = textentry(bottom, d.kind, d.inputfont, lines_);
  row->addWidget(entry, 1);
  auto* bar = named(new QWidget(bottom), "controlpanel");
  bar->setFixedWidth(70);
  auto* barlayout = column(bar);
  // The tag is one above the kind, so kind 1 gets tag 2 and the green arrow.
  barlayout->addWidget(controlbutton(bar, d.kind + 1, d.controlheight, 70));
  barlayout->addStretch();
  row->addWidget(bar);
  outer->addWidget(bottom);
  c.viewholder = holder;
  c.sidepanel = bottom;
  c.textentry = entry;
  c.controlpanel = bar;
  c.control = bar->findChild<QToolButton*>("control");
  connectcontrol(c.control);
  return c;
}

void WidgetWindowHost::connectcontrol(QObject* control) {
  auto* button = qobject_cast<QToolButton*>(control);
  if (!button) return;
  QObject::connect(button, &QToolButton::clicked, button, [this, button] {
    openlater(button, [this](QObject* b) { opener_->chatcontrolclick(b); });
  });
}

void WidgetWindowHost::showview(const Windowcontrols& c, Tchattext* view) {
  auto* holder = qobject_cast<QWidget*>(c.viewholder.data());
  if (!holder || !view) return;
  auto* w = named(new ChatTextWidget(view, holder), "chattext");
  holder->layout()->addWidget(w);
  QObject::connect(w, &ChatTextWidget::contextRequested, w, [this, w](const QPoint& p) {
    // The view is asked for when the menu opens, through the widget that openlater found still
    // alive, rather than captured here.
    openlater(w, [this, p](QObject* widget) {
      if (auto* shown = qobject_cast<ChatTextWidget*>(widget)) opener_->chattextcontext(shown->view(), shown, p);
    });
  });
}

void WidgetWindowHost::settitle(QObject* titlepanel, const QString& caption) {
  if (auto* l = qobject_cast<QLabel*>(titlepanel)) l->setText(caption);
}
