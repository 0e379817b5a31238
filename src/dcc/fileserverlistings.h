#pragma once
// The file server's two listings of a folder: "dir", one line an entry with the sizes in a column,
// and "ls", every entry in one line. Entries are written in their real spelling; subfolders whose
// name holds a "." are left out of both.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "dcc/fileserverpaths.h"

namespace fileserverlistings {

// The entry is shown (a file, or a folder without "." in its name).
bool shown(const fileserverpaths::Entry& entry);

// The entry as both listings write it: a folder in brackets.
QString entryname(const fileserverpaths::Entry& entry);

// The "dir" lines of the entries, before the folder's path. sendingsize: the "Size" text of the
// Sending tab's row for a file that cannot be opened (empty when there is no row).
QStringList longlisting(const std::vector<fileserverpaths::Entry>& entries,
                        const std::function<QString(const QString& name)>& sendingsize);

// The one "ls" line of the entries.
QString widelisting(const std::vector<fileserverpaths::Entry>& entries);

}  // namespace fileserverlistings
