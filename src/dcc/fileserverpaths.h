#pragma once
// Where a file-server user may go: every folder and file a peer names is looked up among the real
// directory entries (ignoring case, used in their real spelling), and counts only when its real
// path, with every link followed, is the shared root or lies inside it. Nothing here opens a file:
// folders are read and entries examined with stat alone, so a FIFO or a device never blocks.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fileserverpaths {

// The real path of a root folder (links followed, no trailing "/"), or empty when it is no
// folder.
QString realroot(const QString& root);

// real (a real path) is root itself or lies below it.
bool inside(const QString& realroot, const QString& real);

// One entry of a shared folder: a regular file or a folder (after following a link that stays
// inside the root). Sockets, FIFOs, devices and links that lead out are no entries.
struct Entry {
  QString name;  // the real spelling
  bool folder = false;
  qint64 size = 0;
  bool readable = true;  // the user could open it (checked without opening)
};

// The entries of the folder parts below realroot, sorted by name ignoring case (names that differ
// only in case in byte order); nothing when the folder cannot be listed or lies outside the root.
std::optional<std::vector<Entry>> readfolder(const QString& realroot, const QStringList& parts);

enum class Want { folder, file };

// A name a peer typed, resolved against the current folder (its parts below the root): "/" and
// "\" separate parts, "." and ".." are taken lexically, each other part is matched against the
// real entries ignoring case. Nothing when a part is missing, the path climbs above the root, its
// real path lies outside the root, the name holds a control character, or it is not what is
// wanted (a folder, or a regular file).
struct Resolved {
  QStringList parts;  // below the root, real spelling
  QString real;       // the real path
  qint64 size = 0;
};
std::optional<Resolved> resolve(const QString& realroot, const QStringList& current, const QString& name,
                                Want want);

}  // namespace fileserverpaths
