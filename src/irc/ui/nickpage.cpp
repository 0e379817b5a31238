/*
 * Shows the nicks held by an OwnNicks object in a wrapped list, below a label and three buttons.
 * The page keeps no nick data: the list uses the object's own model and selection model, and
 * clicks, double clicks and right-button presses call its slots. An event filter on the list's
 * viewport handles the right button and fits the columns to the width.
 */
#include "irc/ui/nickpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "irc/ownnicks.h"

namespace {

QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

}  // namespace

NickPage::NickPage(OwnNicks& nicks, QWidget* parent) : QWidget(parent), nicks_(nicks) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  Panel6_ = new QLabel(nicks.Panel6, this);
  Panel6_->setObjectName("Panel6");
  Panel6_->setFrameShape(QFrame::Panel);
  layout->addWidget(Panel6_);
  // The page is the context object, so the connection ends with it and the lambda cannot touch a
  // deleted label.
  connect(&nicks, &OwnNicks::Panel6Changed, this, [this, &nicks] { Panel6_->setText(nicks.Panel6); });

  auto* buttons = new QHBoxLayout;
  auto* add = button(this, "ToolButton37", "Add", "Add a New Nickname");
  auto* edit = button(this, "ToolButton29", "Edit", "Edit Selected Nickname");
  auto* del = button(this, "ToolButton38", "Delete", "Delete Selected Nickname");
  for (QToolButton* b : {add, edit, del}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(add, &QToolButton::clicked, &nicks, &OwnNicks::ToolButton37Click);
  connect(edit, &QToolButton::clicked, &nicks, &OwnNicks::ToolButton29Click);
  connect(del, &QToolButton::clicked, &nicks, &OwnNicks::ToolButton38Click);

  list_ = new QListView(this);
  list_->setObjectName("mynicklistbox");
  list_->setModel(&nicks.mynicklistbox());
  // Must follow setModel, which installs a selection model of its own. Sharing this one lets nicks
  // see the selection without being told of changes.
  list_->setSelectionModel(&nicks.selection());
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Columns: entries run top to bottom and wrap into the next of four columns.
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  // The filter sits on the viewport, since that is where a scroll area receives its mouse events.
  list_->viewport()->installEventFilter(this);
  layout->addWidget(list_, 1);
  connect(list_, &QListView::doubleClicked, &nicks, &OwnNicks::mynicklistboxDblClick);
}

bool NickPage::eventFilter(QObject* watched, QEvent* event) {
  // Four columns of equal width share the list's width, whatever the nicks' lengths.
  if (watched == list_->viewport() && event->type() == QEvent::Resize) {
    const int width = static_cast<QResizeEvent*>(event)->size().width() / 4;
    // The division drops the remainder: 410 pixels give columns of 102. The minimum of 1 keeps the
    // grid valid in a very narrow list, as an empty grid size turns the grid off.
    list_->setGridSize(QSize(std::max(1, width), list_->fontMetrics().height() + 2));
  }
  // A right-button press in the list edits the entry at the list's current index.
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      nicks_.ToolButton29Click();
      // Consuming the press keeps the view from changing the selection; the resize above is passed
      // on, because the view still has to lay itself out.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
