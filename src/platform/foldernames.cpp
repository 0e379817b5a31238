#include "platform/foldernames.h"

#include <QDir>
#include <QFileInfo>

namespace {
QDateTime modifiedof(const QString& folder) {
  return QFileInfo(folder).fileTime(QFileDevice::FileModificationTime);
}
}  // namespace

FolderNames::Folder& FolderNames::current(const QString& folder) {
  Folder& f = folders_[folder];
  const QDateTime now = modifiedof(folder);
  if (f.modified.isValid() && f.modified == now) return f;
  f.names.clear();
  f.modified = now;
  for (const QString& e : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
    f.names.insert(e.toLower(), e);
  return f;
}

QString FolderNames::find(const QString& folder, const QString& name) {
  return current(folder).names.value(name.toLower());
}

void FolderNames::added(const QString& folder, const QString& name) {
  auto it = folders_.find(folder);
  if (it == folders_.end() || !it->modified.isValid()) return;  // read when first asked
  // The folder changed by this file alone: its new time is taken without reading it again.
  if (!it->names.contains(name.toLower())) it->names.insert(name.toLower(), name);
  it->modified = modifiedof(folder);
}
