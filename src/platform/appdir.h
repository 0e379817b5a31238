#pragma once
// The program folder. Every file and folder of the system is named relative to it, in the stored
// files with backslashes ("logs\#chan.log"); here a backslash is a folder separator, and each part
// of a name is matched against what exists ignoring case, so "Logs\Velmarraw.txt" and
// "logs\velmarraw.txt" name one file.
#include <QString>

class AppDir {
 public:
  // folder: the program folder; a trailing separator is added when missing.
  explicit AppDir(const QString& folder);

  // The program folder with a trailing "/".
  const QString& appdir() const { return dir_; }
  // The full path of a name relative to the program folder. Parts that exist are spelt as they
  // exist on disk; parts that do not exist yet are kept as given.
  QString appfile(const QString& relative) const;

 private:
  QString dir_;
};

// A path with "\" turned into "/" and each existing part spelt as on disk (matched ignoring case).
QString resolvePathIgnoringCase(const QString& path);

// A file is there (a link to nothing counts) but cannot be read. Writing over such a file at exit
// would replace what the user has with what the program could not read.
bool unreadablefile(const QString& path);
