/*
 * Shows a notify list in a tree view under a toolbar of action buttons and checkable column
 * buttons. The page passes clicks and the current row to the model, which decides on button
 * states, column visibility and widths. The model's signals bring the results back through
 * syncbuttons, applywidths and focusrow. The constructor connects these before it asks for the
 * first fit, then sets the first button states and restores the selected row.
 */
#include "irc/ui/notifypage.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ui/toolbutton.h"
#include "irc/notifylist.h"

namespace {

struct ColumnButton {
  const char* name;
  const char* text;
  const char* hint;
};
// The order is that of the model's columns from 1 on, so column c finds its button at index c - 1.
// Column 0 has no entry and cannot be switched from the toolbar.
constexpr ColumnButton columnbuttonrows[] = {
    {"namebutton", "Name", "Show Name"},          {"addressbutton", "Address", "Show Address"},
    {"serverbutton", "Server", "Show Server"},    {"idlebutton", "Idle", "Show Idle"},
    {"pingbutton", "Ping", "Show Ping"},          {"timebutton", "Time", "Show Time"},
    {"versionbutton", "Version", "Show Version"}, {"channelsbutton", "Channels", "Show Channels"},
};

}  // namespace

NotifyPage::NotifyPage(NotifyList& list, QWidget* parent) : QWidget(parent), list_(list) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  bar->setObjectName("notifytoolbar");
  layout->addWidget(bar);
  ToolButton5 = toolbutton(bar, "ToolButton5", "Add", "Add User");
  ToolButton18 = toolbutton(bar, "ToolButton18", "Edit", "Edit User");
  ToolButton19 = toolbutton(bar, "ToolButton19", "Delete", "Delete User");
  ToolButton23 = toolbutton(bar, "ToolButton23", "Refresh", "Refresh User");
  ToolButton24 = toolbutton(bar, "ToolButton24", "DCC Chat", "Request DCC Chat");
  ToolButton26 = toolbutton(bar, "ToolButton26", "Chat", "Request Private Chat");
  bar->addSeparator();
  // The table has eight rows, so columncount must not go above 9 without a new row here and a
  // larger columnbuttons array.
  for (int c = 1; c < NotifyList::columncount; ++c) {
    const ColumnButton& b = columnbuttonrows[c - 1];
    QToolButton* button = toolbutton(bar, b.name, b.text, b.hint);
    button->setCheckable(true);
    button->setChecked(list.columnshown(c));
    columnbuttons[size_t(c)] = button;
    connect(button, &QToolButton::clicked, this, [this, c] {
      list_.columnbuttonClick(c);
      // A click has already toggled the button, so its state is set again from what the model now
      // says. setChecked does not emit clicked, so this cannot loop.
      columnbuttons[size_t(c)]->setChecked(list_.columnshown(c));
    });
  }

  view_ = new QTreeView(this);
  view_->setObjectName("notifylistview");
  view_->setRootIsDecorated(false);
  view_->setItemsExpandable(false);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A stretched last section would override the width the model gives that column.
  view_->header()->setStretchLastSection(false);
  // The selection stays visible while the focus is elsewhere.
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  view_->setPalette(palette);
  // Must come before the connection to selectionModel() below, since setModel replaces the
  // selection model.
  view_->setModel(&list);
  view_->viewport()->installEventFilter(this);
  layout->addWidget(view_, 1);

  const QFont font = view_->font();
  // pointSize() is -1 for a font set in pixels, and 9 is used then. The list has the view's font
  // before notifycolumnsfit is called below.
  list.font = FontSpec{font.family(), font.pointSize() > 0 ? font.pointSize() : 9};

  connect(ToolButton5, &QToolButton::clicked, &list, &NotifyList::ToolButton5Click);
  connect(ToolButton18, &QToolButton::clicked, &list, &NotifyList::ToolButton18Click);
  connect(ToolButton19, &QToolButton::clicked, &list, &NotifyList::ToolButton19Click);
  connect(ToolButton23, &QToolButton::clicked, &list, &NotifyList::ToolButton23Click);
  connect(ToolButton24, &QToolButton::clicked, &list, &NotifyList::ToolButton24Click);
  connect(ToolButton26, &QToolButton::clicked, &list, &NotifyList::ToolButton26Click);
  // No current row is passed on as -1, the value the check on selected() at the end of the
  // constructor also treats as none.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { list_.setselected(current.isValid() ? current.row() : -1); });
  connect(&list, &NotifyList::buttonsChanged, this, &NotifyPage::syncbuttons);
  connect(&list, &NotifyList::columnsFitted, this, &NotifyPage::applywidths);
  connect(&list, &NotifyList::rowFocused, this, &NotifyPage::focusrow);

  // Called after the connections, so a columnsFitted signal sent from here already reaches
  // applywidths.
  list.notifycolumnsfit();
  syncbuttons();
  if (list.selected() >= 0) focusrow(list.selected());
}

void NotifyPage::syncbuttons() {
  const NotifyList::Buttons& b = list_.buttons();
  ToolButton5->setEnabled(b.ToolButton5);
  ToolButton18->setEnabled(b.ToolButton18);
  ToolButton19->setEnabled(b.ToolButton19);
  ToolButton23->setEnabled(b.ToolButton23);
  ToolButton24->setEnabled(b.ToolButton24);
  ToolButton26->setEnabled(b.ToolButton26);
}

// A width of 0 means a hidden column. It is hidden without setting that width, and a later
// positive width both shows and sizes it.
void NotifyPage::applywidths() {
  for (int c = 0; c < NotifyList::columncount; ++c) {
    const int width = list_.columnwidths()[size_t(c)];
    view_->setColumnHidden(c, width == 0);
    if (width > 0) view_->setColumnWidth(c, width);
  }
}

// Selects the whole row and scrolls to it. A change of the current row returns to the list through
// setselected, so view and model agree.
void NotifyPage::focusrow(int row) {
  const QModelIndex index = list_.index(row, 0);
  view_->selectionModel()->setCurrentIndex(index,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
  // The focus is taken only while the page is visible, so a row focused in the background does not
  // draw the keyboard to a hidden page.
  if (isVisible()) view_->setFocus();
}

bool NotifyPage::eventFilter(QObject* watched, QEvent* event) {
  // A right-button press anywhere in the list edits the selected row.
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    list_.ToolButton18Click();
    // The press stops here, so the view does not move the current row to the one under the
    // pointer.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
