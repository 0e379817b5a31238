#pragma once
// The current script: its entries (object names, each enabled or not) and the run-time objects of
// the enabled ones, read from the object files in "scripts\objects\".
#include <QList>
#include <QString>

class AppDir;
class Events;

class Scripts {
 public:
  Scripts(const AppDir& dir, Events& events);

  struct Entry {
    QString name;
    bool enabled = false;
  };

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

 private:
  QString objectfile(const QString& name) const;

  const AppDir& dir_;
  Events& events_;
};
