#pragma once
// The names in folders, read once per folder and kept, for finding a file ignoring case: listing
// a folder for every new file would make thousands of new files in one folder cost the square of
// their number. A folder is read again when its modification time is not the one last seen, so
// a file made or removed by someone else is found; a file this program makes is added with
// `added`, which keeps the list without reading the folder again.
#include <QDateTime>
#include <QHash>
#include <QString>

class FolderNames {
 public:
  // The name as it is spelt in the folder, matched ignoring case; empty when there is none.
  QString find(const QString& folder, const QString& name);
  // This program made the file `name` in the folder.
  void added(const QString& folder, const QString& name);

 private:
  struct Folder {
    QDateTime modified;
    QHash<QString, QString> names;  // lower case -> as spelt
  };
  Folder& current(const QString& folder);
  QHash<QString, Folder> folders_;
};
