#pragma once
// The tree of known servers on the "Servers" page: folders that hold servers and further folders
// under one root, every editing action, the tree's toolbar states and the connect from the tree.
// The view shows this model; the model keeps the selection and the expanded states itself, so the
// actions and their tests need no widget.
#include <QAbstractItemModel>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "irc/serverlist.h"

class Dialogs;
class ServerLink;
class TWwwDde;
class StatusList;

class ServerTree : public QAbstractItemModel {
  Q_OBJECT
 public:
  // Image indexes of the node kinds.
  enum Image {
    imageroot = 0,
    imagefolder = 1,           // a folder without children; also the hidden records
    imagefoldercollapsed = 2,  // a folder with children, collapsed
    imageserver = 3,
    imagefolderexpanded = 4,
  };
  enum Role { ImageRole = Qt::UserRole + 1 };

  struct Node {
    QString text;
    int image = imagefolder;
    bool expanded = false;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    int level() const;  // the root 0, its children 1
    int row() const;
    bool isfolder() const {
      return image == imagefolder || image == imagefoldercollapsed || image == imagefolderexpanded;
    }
  };

  inline static const QString rootcaption = QStringLiteral("SERVER LIST");
  inline static const QString newfoldertext = QStringLiteral(">> NEW FOLDER <<");
  inline static const QString newservertext = QStringLiteral("-- NEW SERVER --");
  // What the server editor's Cancel leaves in srvinfopassword: 17 characters, the first a byte 1,
  // which a typed password never holds.
  inline static const QString srvinfocancelled = QChar(1) + QStringLiteral("srvinfocancelled");

  // Its actions reach the server link, the dialogs, the browser link and the status list.
  ServerTree(ServerLink& link, Dialogs& dialogs, TWwwDde& wwwdde, StatusList& status);
  ~ServerTree() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The nodes as the file holds them, in pre-order; replacing them resets the model.
  QList<ServerListLine> lines() const;
  void setlines(const QList<ServerListLine>& lines);
  int nodecount() const;
  Node* root() const { return top_.empty() ? nullptr : top_.front().get(); }
  // Pre-order positions over every node, the hidden records included (the root 0).
  Node* nodeat(int absoluteindex) const;
  int absoluteindex(const Node* node) const;
  Node* nodeof(const QModelIndex& index) const;
  QModelIndex indexof(const Node* node) const;

  // The images of the kinds (index = image), the start-up's image list.
  std::vector<QImage> bmps;
  static std::vector<QImage> serverbitmaps();

  // Gives the nodes after the root their images and converts servers of the older form; the
  // loader's pass after the file is read.
  void assignimages();

  Node* selected() const { return selected_; }
  // Selects the node (which opens the folders above it); null selects nothing.
  void select(Node* node);
  // Appends a subtree as the last child of the root in one change, its folders expanded with
  // everything below them (the import). Its servers are in the current form already.
  Node* appendimported(std::unique_ptr<Node> subtree);

  // The tree's click: the buttons follow the selection.
  void servertreeClick() { serverbuttonsupdate(); }
  void serverbuttonsupdate();

  struct Buttons {
    bool connectbuttonnewfolder = false;     // "Add New Folder"
    bool connectbuttonnewserver = false;     // "Add New Server"
    bool connectbuttoneditserver = false;    // "Edit Folder, Server Description or Server Data"
    bool connectbuttondeleteserver = false;  // "Delete Server or Folder"
    bool connectbuttonupserver = false;      // "Move Server or Folder Up"
    bool connectbuttondownserver = false;    // "Move Folder or Server Down"
  } buttons;

  // The toolbar's actions on the selected node; each does nothing while its button is off.
  void connectbuttonnewfolderClick();
  void connectbuttonnewserverClick();
  void connectbuttoneditserverClick();
  void connectbuttondeleteserverClick();
  void connectbuttonupserverClick();
  void connectbuttondownserverClick();
  // Connect: the selected server's records to the server link.
  void connectselected();
  void servertreeDblClick();

  // A drag starts on any node but the root.
  bool candrag(const Node* node) const;
  // Whether dropping dragged on target moves it: the target a folder or the root, neither the
  // dragged node, its parent nor inside it; the dragged node a folder or a server.
  bool candrop(const Node* dragged, const Node* target) const;
  // Drops dragged into target as its first child; false when nothing happened.
  bool servertreeDragDrop(Node* dragged, Node* target);

  // The view expanded or collapsed a node.
  void servertreeExpanded(Node* node);
  void servertreeCollapsed(Node* node);

  // servers/serverlistbookmark: read before the load, set by the shutdown.
  int serverlistbookmark = 1;

 signals:
  void buttonsChanged();
  // The view follows: select this index (invalid: none).
  void selectionMoved(const QModelIndex& index);
  // The view follows: expand or collapse this index.
  void expansionRequested(const QModelIndex& index, bool expanded);

 private:
  void setimage(Node* node, int image);
  void expand(Node* node);
  void insertfirst(Node* parent, std::unique_ptr<Node> node);
  void removenode(Node* node);
  // Moves the selected node one place up (-1) or down (+1) among its siblings.
  void movenode(int step);
  void editserver(Node* node);
  void editfolder(Node* node);
  const std::vector<std::unique_ptr<Node>>& siblings(const Node* node) const;

  ServerLink& link_;
  Dialogs& dialogs_;
  TWwwDde& wwwdde_;
  StatusList& status_;
  std::vector<std::unique_ptr<Node>> top_;
  Node* selected_ = nullptr;
};
