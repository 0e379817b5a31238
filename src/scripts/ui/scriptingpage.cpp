/*
 * Shows the script's entries as a check list and turns toolbar clicks into calls on the script
 * manager. The page keeps no copy of the script: when Scripts emits entrieschanged, showentries
 * brings the rows in line with it. Check marks travel the other way, through itemChanged to
 * setenabled. The list row is the entry's index in both directions, and filling_ keeps the page's
 * own updates from being taken for clicks.
 */
#include "scripts/ui/scriptingpage.h"

#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/ui/toolbutton.h"
#include "scripts/scriptfiles.h"

ScriptingPage::ScriptingPage(Scripts& scripts, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), scripts_(scripts), manager_(scripts, dialogs) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  bar->setObjectName("scripttoolbar");
  layout->addWidget(bar);
  ToolButton69 = toolbutton(bar, "ToolButton69", "Save", "Save this Script");
  ToolButton72 = toolbutton(bar, "ToolButton72", "New", "Create New Script");
  ToolButton68 = toolbutton(bar, "ToolButton68", "Load", "Load a Script");
  bar->addSeparator();
  ToolButton30 = toolbutton(bar, "ToolButton30", "Add", "Add Script Object");
  ToolButton62 = toolbutton(bar, "ToolButton62", "Delete", "Delete Object");
  ToolButton71 = toolbutton(bar, "ToolButton71", "Rename", "Rename this Object");
  ToolButton61 = toolbutton(bar, "ToolButton61", "Edit", "Edit Object");
  bar->addSeparator();
  ToolButton66 = toolbutton(bar, "ToolButton66", "Up", "Move Object Up");
  ToolButton65 = toolbutton(bar, "ToolButton65", "Down", "Move Object Down");
  Label44 = new QLabel(this);
  Label44->setObjectName("Label44");
  Label44->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Label44);
  objectlistbox = new QListWidget(this);
  objectlistbox->setObjectName("objectlistbox");
  layout->addWidget(objectlistbox, 1);

  connect(ToolButton69, &QToolButton::clicked, this, [this] { manager_.ToolButton69Click(); });
  connect(ToolButton72, &QToolButton::clicked, this, [this] { manager_.ToolButton72Click(); });
  connect(ToolButton68, &QToolButton::clicked, this, [this] { manager_.ToolButton68Click(); });
  connect(ToolButton30, &QToolButton::clicked, this, [this] { manager_.ToolButton30Click(); });
  // The row is -1 when nothing is selected, and it is passed on as such.
  connect(ToolButton62, &QToolButton::clicked, this, [this] { manager_.ToolButton62Click(selectedrow()); });
  connect(ToolButton71, &QToolButton::clicked, this, [this] {
    // The row is read before the call, since the list may be refreshed during it, and is selected
    // again afterwards.
    const int row = selectedrow();
    manager_.ToolButton71Click(row);
    select(row);
  });
  const auto edit = [this] {
    const int row = selectedrow();
    manager_.ToolButton61Click(row);
    select(row);
  };
  connect(ToolButton61, &QToolButton::clicked, this, edit);
  connect(objectlistbox, &QListWidget::itemDoubleClicked, this, edit);
  // The manager returns the row to select, so the selection can follow the moved object.
  connect(ToolButton66, &QToolButton::clicked, this, [this] { select(manager_.ToolButton66Click(selectedrow())); });
  connect(ToolButton65, &QToolButton::clicked, this, [this] { select(manager_.ToolButton65Click(selectedrow())); });
  connect(objectlistbox, &QListWidget::itemChanged, this, &ScriptingPage::itemChanged);
  connect(&scripts_, &Scripts::entrieschanged, this, &ScriptingPage::showentries);
  showentries();
}

// A current item that is not selected counts as no selection, so a button does not act on a row
// the user sees unmarked.
int ScriptingPage::selectedrow() const {
  const QListWidgetItem* item = objectlistbox->currentItem();
  return item && item->isSelected() ? objectlistbox->row(item) : -1;
}

// Rows outside the list are ignored, which covers both -1 and a remembered row that no longer
// exists after a deletion.
void ScriptingPage::select(int row) {
  if (row >= 0 && row < objectlistbox->count()) objectlistbox->setCurrentRow(row);
}

void ScriptingPage::showentries() {
  const int row = selectedrow();
  // setText and setCheckState emit itemChanged. Without this flag a half-updated row would be
  // written back to the script.
  filling_ = true;
  // Rows are changed in place: a check mark clicked reaches here while its item is being changed.
  const QList<Scripts::Entry>& entries = scripts_.objectlistbox;
  while (objectlistbox->count() > entries.size()) delete objectlistbox->takeItem(objectlistbox->count() - 1);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    QListWidgetItem* item = objectlistbox->item(int(i));
    if (!item) {
      // Giving the list as parent appends the item. Rows are visited in ascending order, so the
      // new item lands at row i.
      item = new QListWidgetItem(objectlistbox);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    item->setText(entries[i].name);
    item->setCheckState(entries[i].enabled ? Qt::Checked : Qt::Unchecked);
  }
  filling_ = false;
  select(row);
  Label44->setText(scripts_.Label44);
}

void ScriptingPage::itemChanged(QListWidgetItem* item) {
  if (filling_) return;
  const int row = objectlistbox->row(item);
  if (row < 0 || row >= scripts_.objectlistbox.size()) return;
  const bool on = item->checkState() == Qt::Checked;
  // itemChanged also fires for changes other than the mark, so only a real difference is passed
  // on. Unchecking row 2 of an enabled entry gives on = false against true and calls setenabled(2,
  // false).
  if (scripts_.objectlistbox[row].enabled != on) scripts_.setenabled(row, on);
}
