/*
 * Decides whether a receive can be resumed by comparing the file already on disk with the size the
 * offer names.
 */
#include "dcc/dccdialogs.h"

#include <QFileInfo>

ResumeButton resumebutton(const QString& folder, const QString& rfilename, const QString& rfilesize) {
  QString dir = folder;
  if (!dir.endsWith('/')) dir += '/';
  const QFileInfo file(dir + rfilename);
  if (rfilename.isEmpty() || !file.isFile() || file.size() >= rfilesize.toLongLong()) return {};
  return {true, "Resume from " + QString::number(file.size()) + " bytes."};
}
