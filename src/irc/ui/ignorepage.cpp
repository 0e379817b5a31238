/*
 * Shows an ignore list in a tree view and ties the controls around it to the model and the
 * settings. Clicks on the two buttons go straight to the list's slots, and a change of the current
 * row is passed on through setselected. In return, the list's signals refresh the button states
 * and move the current row. The controls have no layout, so they are sized once in the constructor
 * and placed again on each resize.
 */
#include "irc/ui/ignorepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include "base/settings.h"
#include "base/ui/dialogbutton.h"
#include "base/ui/settingsbinder.h"
#include "irc/ignorelist.h"

IgnorePage::IgnorePage(IgnoreList& list, Settings& settings, SettingsBinder& binder, QWidget* parent)
    : QWidget(parent), list_(list) {
  ignorelistview = new QTreeView(this);
  ignorelistview->setObjectName("ignorelistview");
  ignorelistview->setRootIsDecorated(false);
  ignorelistview->setItemsExpandable(false);
  ignorelistview->setUniformRowHeights(true);
  ignorelistview->setSelectionMode(QAbstractItemView::SingleSelection);
  ignorelistview->setSelectionBehavior(QAbstractItemView::SelectRows);
  ignorelistview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QPalette palette = ignorelistview->palette();
  // The inactive colours are replaced by the active ones, so the selected row looks the same when
  // the window loses activation.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  ignorelistview->setPalette(palette);
  // The model comes before the column widths, because the header has no sections to size without
  // it, and before the connection to selectionModel() below, because setModel installs a new one.
  ignorelistview->setModel(&list);
  ignorelistview->setColumnWidth(0, 130);
  ignorelistview->setColumnWidth(1, 200);
  ignorelistview->setColumnWidth(2, 100);

  Button10 = dialogbutton(this, "Button10", "Delete");
  Label22 = new QLabel("When a user is added to the list, ignore them for", this);
  Label22->setObjectName("Label22");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems(IgnoreList::ignoretimes());
  Button4 = dialogbutton(this, "Button4", "Delete All");
  CheckBox3 = new QCheckBox(
      "Enable Flood Protection.  Users who flood you will automatically be added to the ignore list.", this);
  CheckBox3->setObjectName("CheckBox3");
  Label20 = new QLabel("A Flood is", this);
  Label20->setObjectName("Label20");
  SpinEdit2 = new QSpinBox(this);
  SpinEdit2->setObjectName("SpinEdit2");
  Label21 = new QLabel("lines of data received from a user in 5 seconds.", this);
  Label21->setObjectName("Label21");
  // With no layout to size them, the controls take their size from their hints here;
  // layoutignorepage only moves them and reads these widths and heights.
  for (QWidget* w : std::initializer_list<QWidget*>{Button10, Label22, ComboBox1, Button4, CheckBox3, Label20,
                                                    SpinEdit2, Label21})
    w->adjustSize();

  binder.choice(ComboBox1, &settings.ignore.ComboBox1);
  binder.check(CheckBox3, &settings.ignore.CheckBox3);
  binder.number(SpinEdit2, &settings.ignore.SpinEdit2, 1, 100, [this] { list_.SpinEdit2Change(); });
  connect(Button10, &QPushButton::clicked, &list, &IgnoreList::Button10Click);
  connect(Button4, &QPushButton::clicked, &list, &IgnoreList::Button4Click);
  // With no current row the list is told -1.
  connect(ignorelistview->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { list_.setselected(current.isValid() ? current.row() : -1); });
  connect(&list, &IgnoreList::buttonsChanged, this, &IgnorePage::syncbuttons);
  connect(&list, &IgnoreList::rowFocused, this, &IgnorePage::focusrow);
  // The signal reports only later changes, so the first state is fetched by hand.
  syncbuttons();
  layoutignorepage();
}

void IgnorePage::syncbuttons() {
  Button10->setEnabled(list_.buttonsenabled());
  Button4->setEnabled(list_.buttonsenabled());
}

// Makes the row current and selected. If that changes the current row, currentRowChanged fires and
// the list receives the same row back through setselected.
void IgnorePage::focusrow(int row) {
  const QModelIndex index = list_.index(row, 0);
  ignorelistview->selectionModel()->setCurrentIndex(index,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ignorelistview->scrollTo(index);
}

void IgnorePage::layoutignorepage() {
  const int W = width();
  const int H = height();
  // The view leaves 100 pixels below it for the controls, and max keeps its size from going
  // negative on a tiny page. At 600 by 400 it is 590 by 295, so Button10 lands at y = 5 + 295 + 3
  // = 303.
  ignorelistview->setGeometry(5, 5, std::max(0, W - 10), std::max(0, H - 5 - 100));
  const QRect list = ignorelistview->geometry();
  Button10->move(5, list.top() + list.height() + 3);
  // The order of the moves matters from here on: each position is read back from a control that
  // has just been placed.
  Label22->move(Button10->width() + 15, Button10->y() + 5);
  ComboBox1->move(Label22->x() + Label22->width() + 5, Button10->y() + 1);
  // Set from the right edge: at a page width of 600, a button 80 wide starts at 515.
  Button4->move(W - 5 - Button4->width(), Button10->y());
  CheckBox3->move(5, Button10->y() + Button10->height() + 25);
  Label20->move(24, CheckBox3->y() + CheckBox3->height() + 6);
  SpinEdit2->move(Label20->x() + Label20->width() + 5, Label20->y() - 3);
  Label21->move(SpinEdit2->x() + SpinEdit2->width() + 4, Label20->y());
}

void IgnorePage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The page has no layout of its own: it follows the window's size as the tab does.
  layoutignorepage();
}
