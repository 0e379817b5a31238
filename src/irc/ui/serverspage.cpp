/*
 * Turns mouse, key and drag input on the server tree into calls on ServerTree, and wires the
 * toolbar to the tree, the link and the recent servers. Those objects own the state: they answer
 * with signals, and the view and the page then read the new selection, flags or entries from them.
 * A drag passes through several handlers: the press remembers a node, a long enough move starts
 * the drag, moves over the view test the target, and the drop asks the tree to move the node. The
 * flag following_ keeps selection changes that came from the tree from being reported back to it.
 */
#include "irc/ui/serverspage.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ui/toolbutton.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "irc/servertree.h"

namespace {

// Marks a drag as a server node. The index in the data is not read back; the handlers use
// dragged_.
const QString nodemime = QStringLiteral("application/x-velmar-servernode");

}  // namespace

Tservertreeview::Tservertreeview(ServerTree& tree, QWidget* parent) : QTreeView(parent), tree_(tree) {
  setObjectName("servertree");
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(19);
  setItemsExpandable(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setAutoScroll(false);  // servertreetimer scrolls a drag
  // Must come before the connections to selectionModel() and modelReset below. setModel installs a
  // new selection model, and a connection made to the earlier one would miss every change.
  setModel(&tree);
  servertreetimer.setInterval(100);
  connect(&servertreetimer, &QTimer::timeout, this, &Tservertreeview::servertreetimerTimer);

  connect(&tree, &ServerTree::selectionMoved, this, &Tservertreeview::follow);
  // setExpanded emits expanded or collapsed when the state changes, so the tree hears of its own
  // request through the two connections below.
  connect(&tree, &ServerTree::expansionRequested, this, [this](const QModelIndex& index, bool on) {
    if (index.isValid()) setExpanded(index, on);
  });
  // The view connected its own reset in setModel, so that runs first. applyexpanded then opens the
  // folders again, and the reset cannot undo it.
  connect(&tree, &QAbstractItemModel::modelReset, this, &Tservertreeview::applyexpanded);
  connect(this, &QTreeView::expanded, this,
          [this](const QModelIndex& index) { tree_.servertreeExpanded(tree_.nodeof(index)); });
  connect(this, &QTreeView::collapsed, this,
          [this](const QModelIndex& index) { tree_.servertreeCollapsed(tree_.nodeof(index)); });
  // Runs for mouse and keyboard alike. The tree learns the new node first and then handles the
  // click on it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (following_) return;
    tree_.select(tree_.nodeof(current));
    tree_.servertreeClick();
  });
}

// Shows a selection made by the tree. Setting the current index emits currentChanged at once, and
// without following_ that would come back to the tree as a user's click.
void Tservertreeview::follow(const QModelIndex& index) {
  following_ = true;
  if (index.isValid()) {
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  } else {
    // The selection and the current index are separate in Qt, so both are cleared; a current index
    // left behind would still take the keys.
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
  }
  following_ = false;
}

// Walks the nodes by absolute index until nodeat returns null. Only expanded nodes need a call,
// since a view that was reset starts with all of them closed.
void Tservertreeview::applyexpanded() {
  for (int i = 0;; ++i) {
    ServerTree::Node* n = tree_.nodeat(i);
    if (!n) break;
    if (n->expanded) setExpanded(tree_.indexof(n), true);
  }
}

// Probes the row every 4 pixels from the left until an item is hit, at most 50 times in a view 200
// wide. The result is invalid below the last row.
QModelIndex Tservertreeview::rowat(int y) const {
  for (int x = 0; x < viewport()->width(); x += 4) {
    const QModelIndex i = indexAt(QPoint(x, y));
    if (i.isValid()) return i;
  }
  return {};
}

void Tservertreeview::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    // The selection stays: the press edits the selected node, not the one under the mouse.
    if (rowat(e->position().toPoint().y()).isValid()) tree_.connectbuttoneditserverClick();
    return;
  }
  // The base class handles the press first, so a changed selection has reached the tree before the
  // node is tested for dragging.
  QTreeView::mousePressEvent(e);
  // Each press that gets here forgets the last candidate, so a node that may not be dragged leaves
  // no old index behind.
  pressed_ = -1;
  if (e->button() == Qt::LeftButton) {
    ServerTree::Node* n = tree_.nodeof(indexAt(e->position().toPoint()));
    if (tree_.candrag(n)) {
      pressed_ = tree_.absoluteindex(n);
      pressat_ = e->position().toPoint();
    }
  }
}

// A drag starts only once the mouse has moved far enough from the press. With a start distance of
// 10, a move from (50, 20) to (54, 25) counts 9 and is still a plain move; (56, 25) counts 11 and
// starts the drag.
void Tservertreeview::mouseMoveEvent(QMouseEvent* e) {
  if (pressed_ < 0 || !(e->buttons() & Qt::LeftButton) ||
      (e->position().toPoint() - pressat_).manhattanLength() < QApplication::startDragDistance()) {
    QTreeView::mouseMoveEvent(e);
    return;
  }
  // Clearing pressed_ lets one press start no more than one drag. dragged_ has to be set before
  // exec, because the drag and drop handlers read it while exec is running.
  dragged_ = pressed_;
  pressed_ = -1;
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(nodemime, QByteArray::number(dragged_));
  drag->setMimeData(mime);
  drag->exec(Qt::MoveAction);
  // exec returns after a drop and after a cancelled drag. A cancelled one brings no dropEvent, so
  // the scroll timer is stopped here as well.
  dragged_ = -1;
  servertreetimer.stop();
}

// The base class goes first, so a folder opens or closes before the tree acts. Only the left
// button reaches the tree.
void Tservertreeview::mouseDoubleClickEvent(QMouseEvent* e) {
  QTreeView::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) tree_.servertreeDblClick();
}

void Tservertreeview::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Delete) {
    // The key does not pass through the toolbar, so the flag that disables the Delete button is
    // tested here too. The key is consumed either way.
    if (tree_.buttons.connectbuttondeleteserver) tree_.connectbuttondeleteserverClick();
    return;
  }
  QTreeView::keyPressEvent(e);
}

// Accepts only drags that this same view started; dragged_ would mean nothing for any other
// source.
void Tservertreeview::dragEnterEvent(QDragEnterEvent* e) {
  if (e->source() == this && e->mimeData()->hasFormat(nodemime))
    e->acceptProposedAction();
  else
    e->ignore();
}

// Sets the scroll direction from the height of the mouse, then tests the drop. In a view 300 high,
// y from 0 to 3 scrolls up, 293 and more scrolls down, and 4 to 292 stops the scrolling.
void Tservertreeview::dragMoveEvent(QDragMoveEvent* e) {
  const int y = e->position().toPoint().y();
  const int h = viewport()->height();
  if (y < 4) {
    servertreescroll = "up";
    servertreetimer.start();
  } else if (y > h - 8) {
    servertreescroll = "down";
    servertreetimer.start();
  } else {
    servertreescroll = "none";
    servertreetimer.stop();
  }
  // The cursor tells whether the drop would move the node.
  if (tree_.candrop(tree_.nodeat(dragged_), tree_.nodeof(rowat(y))))
    e->acceptProposedAction();
  else
    e->ignore();
}

// Scrolling ends before the target is looked up. The target is found anew from the drop position,
// as the tree may have scrolled since the last move, and the drop is accepted only if the tree
// reports the move as done.
void Tservertreeview::dropEvent(QDropEvent* e) {
  servertreetimer.stop();
  servertreescroll = "none";
  ServerTree::Node* target = tree_.nodeof(rowat(e->position().toPoint().y()));
  if (tree_.servertreeDragDrop(tree_.nodeat(dragged_), target))
    e->acceptProposedAction();
  else
    e->ignore();
}

// Each tick scrolls by one single step. The timer stops itself at either end of the range and for
// any direction other than "up" or "down".
void Tservertreeview::servertreetimerTimer() {
  QScrollBar* bar = verticalScrollBar();
  if (servertreescroll == QLatin1String("up")) {
    if (bar->value() <= bar->minimum())
      servertreetimer.stop();
    else
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (servertreescroll == QLatin1String("down")) {
    if (bar->value() < bar->maximum())
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else
      servertreetimer.stop();
  } else {
    servertreetimer.stop();
  }
}

// Creates the widgets, connects them and then reads the first states. The tree, the link and the
// recent servers are kept by reference and must outlive the page.
ServersPage::ServersPage(ServerTree& tree, ServerLink& link, RecentServers& recent, QWidget* parent)
    : QWidget(parent), tree_(tree), link_(link), recent_(recent) {
  auto* bar = ToolBar3 = new QToolBar(this);
  bar->setObjectName("ToolBar3");
  connectbuttonconnect = toolbutton(bar, "connectbuttonconnect", "Connect", "Connect to selected Server");
  connectbuttondisconnect =
      toolbutton(bar, "connectbuttondisconnect", "Disconnect", "Disconnect from Server");
  connectbuttonnewfolder = toolbutton(bar, "connectbuttonnewfolder", "New Folder", "Add New Folder");
  connectbuttonnewserver = toolbutton(bar, "connectbuttonnewserver", "New Server", "Add New Server");
  connectbuttoneditserver =
      toolbutton(bar, "connectbuttoneditserver", "Edit", "Edit Folder, Server Description or Server Data");
  connectbuttondeleteserver =
      toolbutton(bar, "connectbuttondeleteserver", "Delete", "Delete Server or Folder");
  connectbuttonupserver = toolbutton(bar, "connectbuttonupserver", "Up", "Move Server or Folder Up");
  connectbuttondownserver = toolbutton(bar, "connectbuttondownserver", "Down", "Move Folder or Server Down");
  recentconnect = toolbutton(bar, "recentconnect", "Recent", "Recent Server List");
  recentconnect->setPopupMode(QToolButton::InstantPopup);
  connectmenu = new QMenu(recentconnect);
  connectmenu->setObjectName("connectmenu");
  // All items are made once and start hidden. Item i stands for entry i, both in the click handler
  // and in buildrecentmenu, so their order must not change.
  for (int i = 0; i < RecentServers::count; ++i) {
    QAction* item = connectmenu->addAction(QString::number(i));
    item->setObjectName("rec" + QString::number(i));
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, i] { recent_.recClick(i); });
  }
  recentconnect->setMenu(connectmenu);
  ToolButton2 = toolbutton(bar, "ToolButton2", "Clear Recent", "Clear Recently Used Server List");
  ToolButton4 = toolbutton(bar, "ToolButton4", "Hide Joins", "Hide All Channel Joins/Parts/Quits");
  ToolButton4->setCheckable(true);
  // Off until a node is selected.
  for (QToolButton* b : {connectbuttonnewfolder, connectbuttonnewserver, connectbuttoneditserver,
                         connectbuttondeleteserver, connectbuttonupserver, connectbuttondownserver})
    b->setEnabled(false);
  servertree = new Tservertreeview(tree, this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(servertree, 1);

  connect(connectbuttonnewfolder, &QToolButton::clicked, &tree, &ServerTree::connectbuttonnewfolderClick);
  connect(connectbuttonnewserver, &QToolButton::clicked, &tree, &ServerTree::connectbuttonnewserverClick);
  connect(connectbuttoneditserver, &QToolButton::clicked, &tree, &ServerTree::connectbuttoneditserverClick);
  connect(connectbuttondeleteserver, &QToolButton::clicked, &tree,
          &ServerTree::connectbuttondeleteserverClick);
  connect(connectbuttonupserver, &QToolButton::clicked, &tree, &ServerTree::connectbuttonupserverClick);
  connect(connectbuttondownserver, &QToolButton::clicked, &tree, &ServerTree::connectbuttondownserverClick);
  connect(&tree, &ServerTree::buttonsChanged, this, &ServersPage::showbuttons);
  connect(connectbuttonconnect, &QToolButton::clicked, this, &ServersPage::connectbuttonconnectClick);
  connect(connectbuttondisconnect, &QToolButton::clicked, &link, &ServerLink::connectbuttondisconnectClick);
  connect(&link, &ServerLink::controlsChanged, this, &ServersPage::showcontrols);
  connect(ToolButton2, &QToolButton::clicked, &recent, &RecentServers::ToolButton2Click);
  connect(&recent, &RecentServers::buildrecentmenu, this, &ServersPage::buildrecentmenu);
  // The signals tell only of later changes, so the present flags are read once here. The recent
  // menu stays empty until buildrecentmenu is signalled.
  showbuttons();
  showcontrols();
}

// The flags belong to the link and are copied whole at each signal; the page remembers none of
// them.
void ServersPage::showcontrols() {
  const ServerLink::Controls& c = link_.controls();
  connectbuttonconnect->setEnabled(c.connectbuttonconnect);
  recentconnect->setEnabled(c.recentconnect);
  connectbuttondisconnect->setEnabled(c.connectbuttondisconnect);
}

// entries must hold at least RecentServers::count strings, as at() does not allow an index past
// the end. An empty entry hides its item, which keeps its old text until the entry is filled
// again.
void ServersPage::buildrecentmenu() {
  const QStringList& entries = recent_.recentservers();
  const QList<QAction*> items = connectmenu->actions();
  for (int i = 0; i < RecentServers::count; ++i) {
    items[i]->setVisible(!entries.at(i).isEmpty());
    if (!entries.at(i).isEmpty()) items[i]->setText(parserecententry(entries.at(i)).description);
  }
}

// Reads the same flags the tree view tests for the Delete key, so the button and the key agree.
void ServersPage::showbuttons() {
  const ServerTree::Buttons& b = tree_.buttons;
  connectbuttonnewfolder->setEnabled(b.connectbuttonnewfolder);
  connectbuttonnewserver->setEnabled(b.connectbuttonnewserver);
  connectbuttoneditserver->setEnabled(b.connectbuttoneditserver);
  connectbuttondeleteserver->setEnabled(b.connectbuttondeleteserver);
  connectbuttonupserver->setEnabled(b.connectbuttonupserver);
  connectbuttondownserver->setEnabled(b.connectbuttondownserver);
}

void ServersPage::connectbuttonconnectClick() { tree_.connectselected(); }
