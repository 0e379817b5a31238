#pragma once
// The "Servers" settings page: the tree of known servers with its toolbar.
#include <QPoint>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

class QToolButton;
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

class ServersPage : public QWidget {
  Q_OBJECT
 public:
  ServersPage(ServerTree& tree, QWidget* parent = nullptr);

  // "Connect to selected Server": connects to the server node selected in the tree.
  void connectbuttonconnectClick();

  Tservertreeview* servertree;
  QToolButton* connectbuttonnewfolder;
  QToolButton* connectbuttonnewserver;
  QToolButton* connectbuttoneditserver;
  QToolButton* connectbuttondeleteserver;
  QToolButton* connectbuttonupserver;
  QToolButton* connectbuttondownserver;

 private:
  void showbuttons();

  ServerTree& tree_;
};
