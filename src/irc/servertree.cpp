/*
 * Keeps the server list as a tree of nodes and offers it to views as a one-column Qt model. Each
 * parent owns its children, and a node's image number also says what kind it is: a server's image
 * hides the two record nodes below it that hold its address, ports, password and commands.
 * setlines builds the nodes from the file's lines and assignimages then gives them their kinds.
 * The button handlers work on selected_ and trust the flags that serverbuttonsupdate last set, so
 * each change of selection or order ends with that call. connectselected turns a server's records
 * into a connection request to ServerLink.
 */
#include "irc/servertree.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <functional>

#include "base/constants.h"
#include "base/statuslist.h"
#include "base/wwwdde.h"
#include "irc/dialogfields.h"
#include "irc/serverlink.h"
#include "platform/dialogs.h"

namespace {

// Visits in pre-order, a node before its children, so a visitor may add children to the node it is
// given and they are visited next.
void walk(const std::vector<std::unique_ptr<ServerTree::Node>>& nodes,
          const std::function<bool(ServerTree::Node*)>& visit) {
  for (const auto& n : nodes) {
    // A false answer ends only this row of siblings; the loops further up go on with their next
    // node. A visitor that wants to stop the whole walk must therefore keep answering false, as
    // those of nodeat and absoluteindex do.
    if (!visit(n.get())) return;
    walk(n->children, visit);
  }
}

// The file holds one line per node: a line break pasted into any editor field becomes a blank, or
// the next start would read a different tree (or none).
QString oneline(QString text) {
  // The pair goes first, so that CR LF becomes one blank and not two.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  return text.replace('\r', ' ').replace('\n', ' ');
}

// A server's record of the kind ("%" the server record, "$" the perform record), or null when an
// entry cut short lacks it.
ServerTree::Node* serverrecord(const ServerTree::Node* server, QChar kind) {
  // The server record comes first; the perform record follows it, or is first when it is missing.
  for (size_t i = 0; i < std::min<size_t>(server->children.size(), kind == '%' ? 1 : 2); ++i) {
    ServerTree::Node* record = server->children[i].get();
    if (record->text.startsWith(kind)) return record;
  }
  return nullptr;
}

// A node counts as within itself: removenode relies on this to drop a selection on the removed
// node, and candrop to refuse a drop on the dragged one.
bool within(const ServerTree::Node* node, const ServerTree::Node* ancestor) {
  for (; node; node = node->parent)
    if (node == ancestor) return true;
  return false;
}

}  // namespace

int ServerTree::Node::level() const {
  int l = 0;
  for (const Node* p = parent; p; p = p->parent) ++l;
  return l;
}

// The position among the parent's children. A top node has no parent and gives -1, so indexof
// searches top_ for it instead.
int ServerTree::Node::row() const {
  if (!parent) return -1;
  for (size_t i = 0; i < parent->children.size(); ++i)
    if (parent->children[i].get() == this) return int(i);
  return -1;
}

ServerTree::ServerTree(ServerLink& link, Dialogs& dialogs, TWwwDde& wwwdde, StatusList& status)
    : link_(link), dialogs_(dialogs), wwwdde_(wwwdde), status_(status) {}

ServerTree::~ServerTree() = default;

const std::vector<std::unique_ptr<ServerTree::Node>>& ServerTree::siblings(const Node* node) const {
  return node->parent ? node->parent->children : top_;
}

QModelIndex ServerTree::index(int row, int column, const QModelIndex& parent) const {
  // rowCount is 0 for a server, so this check also keeps its records from ever getting an index.
  if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
  const Node* p = nodeof(parent);
  // The index carries the node's address, which nodeof reads back. It holds good only as long as
  // the node lives, hence the begin and end calls around each change of rows.
  return createIndex(row, 0, p ? p->children[size_t(row)].get() : top_[size_t(row)].get());
}

QModelIndex ServerTree::parent(const QModelIndex& child) const {
  const Node* n = nodeof(child);
  return n ? indexof(n->parent) : QModelIndex();
}

int ServerTree::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const Node* p = nodeof(parent);
  if (!p) return int(top_.size());
  // A server's two records are never shown.
  return p->image == imageserver ? 0 : int(p->children.size());
}

int ServerTree::columnCount(const QModelIndex&) const { return 1; }

QVariant ServerTree::data(const QModelIndex& index, int role) const {
  const Node* n = nodeof(index);
  if (!n) return {};
  switch (role) {
    case Qt::DisplayRole:
      return n->text;
    case ImageRole:
      return n->image;
    case Qt::DecorationRole:
      if (n->image >= 0 && size_t(n->image) < bmps.size()) return bmps[size_t(n->image)];
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags ServerTree::flags(const QModelIndex& index) const {
  // Not editable in place: texts change only through the editors.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Null stands for the invisible parent of the top nodes; an index of another model gives null too,
// since its pointer is not a Node.
ServerTree::Node* ServerTree::nodeof(const QModelIndex& index) const {
  return index.isValid() && index.model() == this ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

// The reverse of nodeof. The index is invalid for null, for a server's record and for a top node
// that is not in top_; callers use that to tell whether a node is shown.
QModelIndex ServerTree::indexof(const Node* node) const {
  if (!node) return {};
  // A hidden record has no index of its own.
  if (node->parent && node->parent->image == imageserver) return {};
  const int row = node->parent ? node->row() : [&] {
    for (size_t i = 0; i < top_.size(); ++i)
      if (top_[i].get() == node) return int(i);
    return -1;
  }();
  return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<Node*>(node));
}

// Depth and text of every node, hidden records included, in the order that setlines reads back.
QList<ServerListLine> ServerTree::lines() const {
  QList<ServerListLine> out;
  walk(top_, [&](Node* n) {
    out.append({n->level(), n->text});
    return true;
  });
  return out;
}

// Replaces the whole tree. The first line must have depth 0 and no line may be more than one level
// deeper than the one before it, which parseserverlist checks; otherwise the path would hold null
// parents. The kinds are not set here but by assignimages.
void ServerTree::setlines(const QList<ServerListLine>& lines) {
  beginResetModel();
  // Cleared before the nodes go, as it would point to a deleted one.
  selected_ = nullptr;
  top_.clear();
  std::vector<Node*> path;  // path[d] = the last node at depth d
  for (const ServerListLine& l : lines) {
    auto node = std::make_unique<Node>();
    node->text = l.text;
    Node* raw = node.get();
    // Cuts the path back to the ancestors of this line. With depths 0, 1, 2, 1 the fourth line
    // shortens it from three entries to one, so its parent is the node of the first line.
    path.resize(size_t(l.depth));
    if (l.depth == 0) {
      top_.push_back(std::move(node));
    } else {
      raw->parent = path.back();
      raw->parent->children.push_back(std::move(node));
    }
    path.push_back(raw);
  }
  endResetModel();
  emit selectionMoved({});
}

int ServerTree::nodecount() const {
  int n = 0;
  walk(top_, [&](Node*) { return ++n, true; });
  return n;
}

// Position in pre-order with the root as 0. Hidden records count as well, so a server at 2 has its
// records at 3 and 4. Null when the position is negative or past the end.
ServerTree::Node* ServerTree::nodeat(int absoluteindex) const {
  Node* found = nullptr;
  int i = 0;
  if (absoluteindex < 0) return nullptr;
  walk(top_, [&](Node* n) {
    if (i++ == absoluteindex) found = n;
    return !found;
  });
  return found;
}

// The reverse of nodeat, -1 when the node is not in the tree. It compares addresses and never
// follows the pointer, so the editors can ask about a node that may have been deleted while their
// dialog ran.
int ServerTree::absoluteindex(const Node* node) const {
  int i = 0, found = -1;
  walk(top_, [&](Node* n) {
    if (n == node) found = i;
    ++i;
    return found < 0;
  });
  return found;
}

std::vector<QImage> ServerTree::serverbitmaps() {
  // Own 16 by 16 glyphs: a globe for the root, folders closed, filled and open, a server box.
  std::vector<QImage> out;
  // The images are added in the order of their kind, because data() uses a node's image number as
  // the position in such a list.
  for (int kind = 0; kind < 5; ++kind) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(40, 40, 40));
    const QColor folder(230, 190, 60);
    switch (kind) {
      case imageroot:
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(1, 1, 13, 13);
        p.setPen(QColor(200, 230, 255));
        p.drawLine(1, 8, 14, 8);
        p.drawLine(8, 1, 8, 14);
        break;
      case imagefolder:
      case imagefoldercollapsed:
        p.setBrush(folder);
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
        if (kind == imagefoldercollapsed) {
          p.setBrush(Qt::white);
          p.drawRect(4, 7, 7, 3);
        }
        break;
      case imageserver:
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(3, 1, 9, 13);
        p.setPen(QColor(0, 170, 0));
        p.drawLine(5, 4, 10, 4);
        p.drawLine(5, 7, 10, 7);
        p.setPen(QColor(220, 0, 0));
        p.drawPoint(10, 11);
        break;
      case imagefolderexpanded:
        p.setBrush(folder.darker(120));
        p.drawRect(1, 3, 11, 10);
        p.setBrush(folder.lighter(120));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
        break;
    }
    // Painting ends before the image is copied into the list.
    p.end();
    out.push_back(img);
  }
  return out;
}

// Derives each node's kind from its first child: none makes an empty folder, a record makes a
// server, anything else a closed folder. It runs once the nodes stand, as the texts of the
// children decide.
void ServerTree::assignimages() {
  Node* first = root();
  if (!first) return;
  first->image = imageroot;
  first->expanded = true;
  // A converted server's records are visited after it like any childless node.
  walk(top_, [&](Node* n) {
    if (n == first) return true;
    if (n->children.empty()) {
      n->image = imagefolder;
    } else if (n->children[0]->text.startsWith('%') || n->children[0]->text.startsWith('$')) {
      n->image = imageserver;
    } else if (n->children[0]->text.contains(QLatin1String("HOST: "))) {
      n->image = imageserver;
      // An entry without its second line gets an empty one, so that both records can be written
      // below.
      while (n->children.size() < 2) {
        n->children.push_back(std::make_unique<Node>());
        n->children.back()->parent = n;
      }
      Node* host = n->children[0].get();
      Node* port = n->children[1].get();
      // Both texts lose their first six characters, the length of "HOST: ", so "HOST:
      // irc.example.net" gives "irc.example.net". The port is read here, before the next line
      // overwrites its text with an empty perform record.
      host->text = makeserverrecord({host->text.mid(6).trimmed(), port->text.mid(6).trimmed(), {}, {}, {}});
      port->text = newperformrecord();
    } else {
      n->image = imagefoldercollapsed;
    }
    return true;
  });
  // The images decide how many rows a node shows, so the views have to read the whole tree again.
  beginResetModel();
  endResetModel();
  emit expansionRequested(indexof(first), true);
}

// Changes the kind of a node and tells the views. Setting the image it already has does nothing,
// which ends repeated expand calls without signals.
void ServerTree::setimage(Node* node, int image) {
  if (!node || node->image == image) return;
  const bool wasserver = node->image == imageserver;
  const bool isserver = image == imageserver;
  const QModelIndex at = indexof(node);
  // The records show or hide with the server kind.
  if (wasserver != isserver && at.isValid() && !node->children.empty()) {
    // rowCount answers by the image, so the image must change between the begin and end calls:
    // before them the children count as rows, after them they do not, and the other way round
    // below.
    if (isserver) {
      beginRemoveRows(at, 0, int(node->children.size()) - 1);
      node->image = image;
      endRemoveRows();
    } else {
      beginInsertRows(at, 0, int(node->children.size()) - 1);
      node->image = image;
      endInsertRows();
    }
  } else {
    node->image = image;
  }
  if (at.isValid()) emit dataChanged(at, at, {Qt::DecorationRole, ImageRole});
}

// Takes ownership of a subtree and hangs it below the root as the last child. Returns the node in
// its new place, or null when there is no root or no subtree.
ServerTree::Node* ServerTree::appendimported(std::unique_ptr<Node> subtree) {
  Node* top = root();
  if (!top || !subtree) return nullptr;
  std::vector<Node*> folders;
  // Sets parents and images while the subtree is still outside the model, so no signals are
  // needed. It stops at a server, whose children are records and not folders.
  const std::function<void(Node*, Node*)> place = [&](Node* n, Node* parent) {
    n->parent = parent;
    if (n->image == imageserver) {
      for (auto& r : n->children) {
        r->parent = n;
        r->image = imagefolder;
      }
      return;
    }
    n->image = n->children.empty() ? imagefolder : imagefoldercollapsed;
    n->expanded = false;
    if (!n->children.empty()) folders.push_back(n);
    for (auto& c : n->children) place(c.get(), n);
  };
  place(subtree.get(), top);
  const int row = int(top->children.size());
  beginInsertRows(indexof(top), row, row);
  top->children.push_back(std::move(subtree));
  endInsertRows();
  // Expanding waits until the rows are in, because the signals need valid indexes. The list is in
  // pre-order, so outer folders open before inner ones.
  for (Node* f : folders) expand(f);
  return top->children.back().get();
}

void ServerTree::expand(Node* node) {
  if (!node || node->image == imageserver) return;
  servertreeExpanded(node);
  emit expansionRequested(indexof(node), true);
}

// Notes the open state and swaps a folder's closed image for the open one. The root keeps its own
// image, since only the two closed folder images are replaced.
void ServerTree::servertreeExpanded(Node* node) {
  if (!node || node->image == imageserver) return;
  node->expanded = true;
  if (node->image == imagefolder || node->image == imagefoldercollapsed) setimage(node, imagefolderexpanded);
}

// The root cannot stay closed: the view is asked to open it again and its state is left alone.
void ServerTree::servertreeCollapsed(Node* node) {
  if (!node) return;
  if (node == root()) {
    emit expansionRequested(indexof(node), true);
    return;
  }
  node->expanded = false;
  if (node->image == imagefolderexpanded)
    setimage(node, node->children.empty() ? imagefolder : imagefoldercollapsed);
}

// Selects a node and opens all folders above it, outermost first, so that it can be seen. Null or
// a node without an index, such as a server's record, clears the selection. The buttons are not
// updated here; the caller does that next.
void ServerTree::select(Node* node) {
  if (node && !indexof(node).isValid()) node = nullptr;
  if (node) {
    std::vector<Node*> above;
    for (Node* a = node->parent; a; a = a->parent) above.push_back(a);
    for (auto it = above.rbegin(); it != above.rend(); ++it) expand(*it);
  }
  selected_ = node;
  emit selectionMoved(indexof(node));
}

// Works out from the selection which buttons are enabled. New folders stop at a depth: a folder at
// level 3 may get one at level 4, but a folder at level 4 gets none. Up and Down need a neighbour
// on that side, which movenode takes for granted.
void ServerTree::serverbuttonsupdate() {
  link_.updatedisconnectbutton();
  const Node* n = selected_;
  if (!n) {
    buttons = {};
  } else if (!n->parent) {
    buttons = {true, true, true, false, false, false};
  } else if (n->isfolder() || n->image == imageserver) {
    const bool folder = n->image != imageserver;
    const auto& sib = siblings(n);
    const int r = n->row();
    const int last = int(sib.size()) - 1;
    // Folders deeper than the limit can arrive by drag and drop; they get no further folders.
    buttons.connectbuttonnewfolder = folder && n->level() < 4;
    buttons.connectbuttonnewserver = folder;
    buttons.connectbuttoneditserver = true;
    buttons.connectbuttondeleteserver = true;
    buttons.connectbuttonupserver = r > 0;
    buttons.connectbuttondownserver = r < last;
  }
  emit buttonsChanged();
}

// Puts the node, with any children it has, before the parent's other children. Below a server no
// rows are announced, because the views do not know its records.
void ServerTree::insertfirst(Node* parent, std::unique_ptr<Node> node) {
  node->parent = parent;
  const QModelIndex at = indexof(parent);
  const bool shown = parent->image != imageserver;
  if (shown) beginInsertRows(at, 0, 0);
  parent->children.insert(parent->children.begin(), std::move(node));
  if (shown) endInsertRows();
}

// Creates the folder first and then opens the editor on it, so cancelling the editor leaves a
// folder with the default name. loadserverlist also calls this for a tree that holds only the
// root.
void ServerTree::connectbuttonnewfolderClick() {
  Node* parent = selected_;
  if (!parent || !buttons.connectbuttonnewfolder) return;
  auto folder = std::make_unique<Node>();
  folder->text = newfoldertext;
  folder->image = imagefolder;
  Node* made = folder.get();
  insertfirst(parent, std::move(folder));
  // A parent at level 1 gets its open image from select, which expands everything above the new
  // folder.
  if (parent->level() >= 2) setimage(parent, imagefolderexpanded);
  select(made);
  serverbuttonsupdate();
  connectbuttoneditserverClick();
}

void ServerTree::connectbuttonnewserverClick() {
  Node* parent = selected_;
  if (!parent || !buttons.connectbuttonnewserver) return;
  auto server = std::make_unique<Node>();
  server->text = newservertext;
  server->image = imageserver;
  // The server record has to come before the perform record: serverrecord looks for "%" in the
  // first place only, and editserver writes the two by position.
  for (const QString& record : {newserverrecord(), newperformrecord()}) {
    server->children.push_back(std::make_unique<Node>());
    server->children.back()->text = record;
    server->children.back()->parent = server.get();
  }
  Node* made = server.get();
  insertfirst(parent, std::move(server));
  setimage(parent, imagefolderexpanded);
  select(made);
  serverbuttonsupdate();
  connectbuttoneditserverClick();
}

void ServerTree::connectbuttoneditserverClick() {
  Node* n = selected_;
  if (!n || !buttons.connectbuttoneditserver) return;
  if (n->image == imageserver)
    editserver(n);
  else if (n->isfolder() || n->image == imageroot)
    editfolder(n);
}

void ServerTree::editserver(Node* n) {
  // An entry cut short shows its missing records empty; Okay writes both.
  const Node* serverrec = serverrecord(n, '%');
  const Node* performrec = serverrecord(n, '$');
  const ServerRecordFields s = parseserverrecord(serverrec ? serverrec->text : QString());
  const PerformRecordFields p = parseperformrecord(performrec ? performrec->text : QString());
  TsrvinfoFields f;
  f.Edit27 = n->text;
  f.Edit25 = s.address;
  f.Edit26 = s.ports;
  f.Edit28 = s.password;
  f.Edit1 = s.network;
  f.Edit2 = s.website;
  f.Edit29 = p.commands;
  f.Memo1 = p.comments;
  // Preset to the cancelled value, so a dialog that closes without storing a password counts as
  // cancelled.
  f.srvinfopassword = srvinfocancelled;
  const QPointer<ServerTree> alive(this);
  dialogs_.execDialog(f);
  // The dialog runs a nested loop: the node may be gone when it returns.
  if (!alive || absoluteindex(n) < 0 || n->image != imageserver) return;
  if (f.srvinfopassword == srvinfocancelled) return;
  n->text = oneline(f.srvinfoname);
  // Fills the gaps in order. With only "$" present, an empty node goes in at 0 and "$" moves to 1;
  // with neither, the two go in at 0 and 1. After the loop the fixed positions below are right. No
  // rows are announced, as records are hidden.
  for (const QChar kind : {QChar('%'), QChar('$')}) {
    if (serverrecord(n, kind)) continue;
    auto record = std::make_unique<Node>();
    record->parent = n;
    n->children.insert(n->children.begin() + (kind == '%' ? 0 : 1), std::move(record));
  }
  n->children[0]->text =
      makeserverrecord({oneline(f.srvinfohost), oneline(f.srvinfoport), oneline(f.srvinfopassword),
                        oneline(f.srvinfonetwork), oneline(f.srvinfowebsite)});
  n->children[1]->text = makeperformrecord({oneline(f.srvinfoperform), oneline(f.srvinfocomments)});
  const QModelIndex at = indexof(n);
  emit dataChanged(at, at, {Qt::DisplayRole});
  const QString openurl = oneline(f.srvinfoopenurl);
  if (openurl != QLatin1String("-1")) wwwdde_.openurl(openurl);
}

void ServerTree::editfolder(Node* n) {
  TfinfoFields f{.Edit1 = n->text};
  const QPointer<ServerTree> alive(this);
  dialogs_.execDialog(f);
  // The tree itself is checked first, since absoluteindex needs it; then the node, which the
  // dialog's nested loop may have removed.
  if (!alive || absoluteindex(n) < 0) return;
  if (f.finforesult == QLatin1String("-1")) return;
  n->text = oneline(f.finforesult);
  const QModelIndex at = indexof(n);
  emit dataChanged(at, at, {Qt::DisplayRole});
}

// Deletes a node with everything below it. A node without a parent is left alone, so the root
// cannot be removed. Reporting the changed selection is left to the caller.
void ServerTree::removenode(Node* node) {
  Node* parent = node->parent;
  if (!parent) return;
  const int r = node->row();
  // The selection may lie deeper than the removed node; it is dropped before the erase destroys
  // what it points to.
  if (selected_ && within(selected_, node)) selected_ = nullptr;
  beginRemoveRows(indexof(parent), r, r);
  parent->children.erase(parent->children.begin() + r);
  endRemoveRows();
  if (parent->children.empty()) setimage(parent, imagefolder);
}

void ServerTree::connectbuttondeleteserverClick() {
  Node* n = selected_;
  if (!n || !buttons.connectbuttondeleteserver) return;
  // An empty folder goes without a question. A server has its records as children, so it always
  // asks.
  if (!n->children.empty()) {
    const QString text = n->image == imageserver ? QStringLiteral("Delete this Server?")
                                                 : QStringLiteral("Delete this Folder and its contents?");
    const QPointer<ServerTree> alive(this);
    const bool yes = dialogs_.confirm(constants::applicationtitle, text);
    if (!alive || !yes || absoluteindex(n) < 0) return;
  }
  removenode(n);
  // When the selection was removed this sends an invalid index, and the update after it switches
  // the buttons off.
  emit selectionMoved(indexof(selected_));
  serverbuttonsupdate();
}

void ServerTree::connectbuttonupserverClick() {
  if (buttons.connectbuttonupserver) movenode(-1);
}

void ServerTree::connectbuttondownserverClick() {
  if (buttons.connectbuttondownserver) movenode(+1);
}

// Swaps the selected node with its neighbour, -1 for up and +1 for down. The neighbour must exist;
// the two callers check that by the button flags.
void ServerTree::movenode(int step) {
  Node* n = selected_;
  if (!n || !n->parent) return;
  const int r = n->row();
  const QModelIndex p = indexof(n->parent);
  // Moving down by one is moving the row below up by one, which the model expresses that way.
  const bool moved = step < 0 ? beginMoveRows(p, r, r, p, r - 1) : beginMoveRows(p, r + 1, r + 1, p, r);
  if (!moved) return;
  auto& c = n->parent->children;
  // Only the owning pointers change places; the nodes keep their addresses, so selected_ and n
  // stay valid.
  std::swap(c[size_t(r)], c[size_t(r + step)]);
  endMoveRows();
  emit selectionMoved(indexof(n));
  serverbuttonsupdate();
}

void ServerTree::connectselected() {
  const Node* n = selected_;
  if (!n || n->image != imageserver) return;
  const Node* serverrec = serverrecord(n, '%');
  const Node* performrec = serverrecord(n, '$');
  const ServerRecordFields s = parseserverrecord(serverrec ? serverrec->text : QString());
  const PerformRecordFields p = parseperformrecord(performrec ? performrec->text : QString());
  // An entry cut short (a record missing, or the server record without all its fields) says what
  // Connect lacks; a whole entry with an empty field does nothing, as it always did.
  const bool cutshort = !serverrec || !performrec || serverrec->text.count(QChar(1)) < 4;
  // Five fields need four separators. An entry that ends after its ports has one and counts as cut
  // short, yet it still connects, because address and ports are all that is required here.
  if (cutshort && (s.address.isEmpty() || s.ports.isEmpty())) {
    const QString missing = s.address.isEmpty() && s.ports.isEmpty() ? QStringLiteral("Address and Port(s)")
                            : s.address.isEmpty()                    ? QStringLiteral("Address")
                                                                     : QStringLiteral("Port(s)");
    status_.addstatusline("Can't Connect: the entry of " + n->text + " was cut short and has no " + missing +
                          ". Edit the Server to complete it.");
    return;
  }
  const QString title = (n->parent ? n->parent->text : QString()) + " - " + n->text;
  link_.connectToServer({s.address, s.ports, s.password, p.commands, title});
}

// Does nothing while a connection exists or is being made, which the state of the Disconnect
// button tells.
void ServerTree::servertreeDblClick() {
  if (link_.controls().connectbuttondisconnect) return;
  if (selected_ && selected_->image == imageserver) connectselected();
}

bool ServerTree::candrag(const Node* node) const { return node && node != root() && node->parent; }

// Says whether a drop is allowed: a folder or server onto a folder or the root. A drop on the
// present parent is refused, as it would only change the order.
bool ServerTree::candrop(const Node* dragged, const Node* target) const {
  if (!dragged || !target || !dragged->parent) return false;
  if (!(target->isfolder() || target->image == imageroot)) return false;
  if (!(dragged->isfolder() || dragged->image == imageserver)) return false;
  if (target == dragged || target == dragged->parent) return false;
  // assignimages gives records a folder's image, so the kind checks above do not keep them out;
  // their missing index does.
  if (!indexof(dragged).isValid() || !indexof(target).isValid()) return false;
  // A folder dropped into its own subtree stays where it is.
  return !within(target, dragged);
}

// Moves the node to the first place in the target and selects it there. Returns false when the
// drop is not allowed.
bool ServerTree::servertreeDragDrop(Node* dragged, Node* target) {
  if (!candrop(dragged, target)) return false;
  // Kept because the node's parent changes during the move, and the old one is still needed to
  // erase the entry and to correct its image.
  Node* from = dragged->parent;
  // The target is about to have a child, so it stops being an empty folder; the expansion at the
  // end then gives it the open image.
  if (target->image == imagefolder) setimage(target, imagefoldercollapsed);
  const int r = dragged->row();
  if (!beginMoveRows(indexof(from), r, r, indexof(target), 0)) return false;
  // Ownership passes through a local pointer, so erasing the emptied entry does not delete the
  // node, and dragged stays valid for the select below.
  std::unique_ptr<Node> moving = std::move(from->children[size_t(r)]);
  from->children.erase(from->children.begin() + r);
  moving->parent = target;
  target->children.insert(target->children.begin(), std::move(moving));
  endMoveRows();
  if (from->children.empty()) setimage(from, imagefolder);
  select(dragged);
  expand(target);
  serverbuttonsupdate();
  return true;
}
