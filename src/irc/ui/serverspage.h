#pragma once
// The "Servers" settings page: the tree of known servers with its toolbar.
#include <QPoint>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

class QToolButton;
class QMenu;
class QToolBar;
class RecentServers;
class ServerLink;
class ServerTree;

// The view of the server tree: the selection and expanded states follow the model's, a left drag
// moves a node into a folder, a right press edits the selected node, Delete deletes it, a double
// click connects. Near the top or bottom edge a drag scrolls the tree by servertreetimer.
class Tservertreeview : public QTreeView {
  Q_OBJECT
 public:
  Tservertreeview(ServerTree& tree, QWidget* parent = nullptr);

  // The node on the row at y (anywhere across the row).
  QModelIndex rowat(int y) const;
  QTimer servertreetimer;
  QString servertreescroll = QStringLiteral("none");
  void servertreetimerTimer();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // No expand buttons and no lines: folders open by double click or the keys.
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

 private:
  void follow(const QModelIndex& index);
  void applyexpanded();

  ServerTree& tree_;
  bool following_ = false;
  QPoint pressat_;
  int pressed_ = -1;  // absolute index of the node a left press may drag
  int dragged_ = -1;  // absolute index of the node being dragged
};

// The page with the tree's toolbar: Connect and Disconnect, the tree's editing buttons, the recent
// servers with their menu, and the toggle that hides joins, parts and quits in new channel windows.
class ServersPage : public QWidget {
  Q_OBJECT
 public:
  ServersPage(ServerTree& tree, ServerLink& link, RecentServers& recent, QWidget* parent = nullptr);

  // "Connect to selected Server": connects to the server node selected in the tree.
  void connectbuttonconnectClick();

  Tservertreeview* servertree;
  QToolBar* ToolBar3;
  QToolButton* connectbuttonconnect;
  QToolButton* connectbuttondisconnect;
  QToolButton* recentconnect;
  QMenu* connectmenu;
  QToolButton* ToolButton2;
  // A toggle: down while checked (its Tag mirrors that); the main window binds it to its setting.
  QToolButton* ToolButton4;
  QToolButton* connectbuttonnewfolder;
  QToolButton* connectbuttonnewserver;
  QToolButton* connectbuttoneditserver;
  QToolButton* connectbuttondeleteserver;
  QToolButton* connectbuttonupserver;
  QToolButton* connectbuttondownserver;

 private:
  void showbuttons();
  // The enabled states of the controls the server connection switches.
  void showcontrols();
  // The recent servers' menu items, each showing a non-empty entry's description.
  void buildrecentmenu();

  ServerTree& tree_;
  ServerLink& link_;
  RecentServers& recent_;
};
