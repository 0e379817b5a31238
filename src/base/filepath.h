#pragma once
// A file's path as its folder (with the separator that ends it, "/" or "\") and its name.
#include <QString>
#include <algorithm>

struct FilePathParts {
  QString folder;
  QString name;
};

inline FilePathParts splitfilepath(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
  return {path.left(cut), path.mid(cut)};
}
