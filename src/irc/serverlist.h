#pragma once
// The server list file velsrvs.txt and the records a server node carries.
//
// One line per node in pre-order, CR LF ended, the node's depth given by as many leading TABs.
// A server node is followed by its two hidden children one level deeper: the server record
// "%" address 1 ports 1 password 1 network 1 website and the perform record "$" commands 1 comments
// (1 standing for the byte 1).
#include <QList>
#include <QString>
#include <optional>

class Dialogs;
class ServerTree;

// The fields of a server record; the last field takes the rest of the text.
struct ServerRecordFields {
  QString address;
  QString ports;
  QString password;
  QString network;
  QString website;
};
struct PerformRecordFields {
  QString commands;
  QString comments;
};
ServerRecordFields parseserverrecord(const QString& record);
PerformRecordFields parseperformrecord(const QString& record);
QString makeserverrecord(const ServerRecordFields& f);
QString makeperformrecord(const PerformRecordFields& f);
// The records of a new server: only the port set.
QString newserverrecord();
QString newperformrecord();

// One line of the file.
struct ServerListLine {
  int depth = 0;
  QString text;
  bool operator==(const ServerListLine&) const = default;
};
// The lines of a file's bytes, or nothing when they do not form a tree (a first line that is not
// at depth 0, or a line more than one level deeper than the line before it). Every leading TAB or
// blank counts as one level; completely empty lines are no nodes.
std::optional<QList<ServerListLine>> parseserverlist(const QByteArray& bytes);
QByteArray serverlistbytes(const QList<ServerListLine>& lines);

inline const QString serverlistfilename = QStringLiteral("velsrvs.txt");

// Fills the tree from the file at start-up; selects the node at position bookmark (pre-order, the
// root 0). A missing or unreadable file gives the warning box and a tree of the root and one new
// folder. A file that is no tree (or holds bytes no text has) is damaged: it is first kept beside
// as velsrvs.txt.bad (or .bad2, .bad3 when an earlier copy is there), so the save at exit does not
// lose it, and the warning names the copy.
void loadserverlist(ServerTree& tree, const QString& path, Dialogs& dialogs, int bookmark);
// Writes the tree, readable by the user alone (it holds passwords). An empty tree leaves the file
// alone. Returns false when the file could not be written.
bool saveserverlist(const ServerTree& tree, const QString& path);
