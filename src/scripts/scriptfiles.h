#pragma once
// The current script: its entries (object names, each enabled or not) and the run-time objects of
// the enabled ones, read from the object files in "scripts\objects\"; and what the Scripting page
// does to scripts and their objects on disk.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AppDir;
class Events;
class IniFile;

// A count read from a script file is never trusted beyond this: no user keeps more objects in one
// script, and a file that claims more must not keep the start-up busy.
inline constexpr int maxscriptentries = 10000;

struct Scriptentry {
  QString name;
  bool enabled = false;
  bool operator==(const Scriptentry&) const = default;
};

// The entries of a script file (section DATA, keys "0" .. maxobject, each "1," or "0," and the
// object name). Reading stops at the first missing key and after maxscriptentries; a maxobject
// that is no number gives none.
QList<Scriptentry> readscriptentries(const IniFile& file);
// Section DATA erased, then maxobject and one key per entry, in order.
void writescriptentries(IniFile& file, const QList<Scriptentry>& entries);

// A name typed for a script or an object names one file: not empty, no "/" or "\", not "." or
// "..", no control characters.
bool issinglefilename(const QString& name);

// The keys of a new object of the type, in the order they are written (type and channel first);
// none for a type no rule knows.
QList<std::pair<QString, QString>> defaultobjectkeys(const QString& type);

class Scripts : public QObject {
  Q_OBJECT
 public:
  Scripts(const AppDir& dir, Events& events);

  using Entry = Scriptentry;

  // Makes the script file "scripts\" + filename current and loads its objects; an entry whose
  // object file is missing is dropped.
  void loadscript(const QString& filename);
  // Rebuilds the run-time objects from the enabled entries.
  void loadscriptobjects();

  // The file name of the current script in "scripts\" (with its extension); empty for none.
  QString currentscript;
  // objectlistbox: the entries in order, the check mark the enabled flag.
  QList<Entry> objectlistbox;
  // Label44.
  QString Label44;

  // SCRIPTS/last: the script to load at start-up when its file exists, and what is stored at exit.
  void loadlast(const QString& name);
  QString savedlast() const;

  // Create New Script: no entries, no name, no objects.
  void newscript();
  // Save this Script under the file name in "scripts\" (an existing file of that name ignoring case
  // is written over in its own spelling); false when the name is no single file name or the file
  // could not be written.
  bool savescript(const QString& filename);

  // The object files of "scripts\objects\" (regular files named *.obj, ignoring case), sorted.
  QStringList objectfilenames() const;
  // Add Script Object for a chosen file of the objects folder: its name as a new, unchecked entry,
  // or, when the script has it already, the first free name + "1" .. "999" as a new object of the
  // same type. A name is free when no entry has it and no object file has it, ignoring case.
  // Returns the name added; empty when nothing was added.
  QString addobject(const QString& filename);
  // Writes a new object of the type into "scripts\objects\" + filename; never over a file that is
  // there (ignoring case). False when nothing was written.
  bool writedefaultobject(const QString& filename, const QString& type);

  // The entry's check mark; the objects follow at once.
  void setenabled(int index, bool enabled);
  // Removes the entry (its object file stays).
  void deleteobject(int index);
  // Swaps the entry with its neighbour above (delta -1) or below (+1); returns where it is now.
  int moveobject(int index, int delta);

  enum class Renamed { done, exists, invalid, failed };
  struct Renameresult {
    Renamed result = Renamed::failed;
    QStringList skipped;  // script files that could not be read (or written) and were left alone
  };
  // Renames the entry's object file, the entry, and the entries of every script file in
  // "scripts\" that name it.
  Renameresult renameobject(int index, const QString& newname);

  // The full path of the object's file, found ignoring case; empty when there is none.
  QString objectpath(const QString& name) const;
  QString scriptsfolder() const;

 signals:
  // The entries, their marks or the current script's name changed.
  void entrieschanged();

 private:
  // The regular files of the objects folder by folded name ("hello.obj"), each its full path:
  // one listing serves a whole script.
  QHash<QString, QString> objectfiles() const;
  QString objectsfolder() const;
  QStringList rewritescripts(const QString& oldname, const QString& newname);

  const AppDir& dir_;
  Events& events_;
};
