#pragma once
// The import of settings from another client's files and from older versions of this program:
// the notify list, the personal data, the nicknames and the servers, read from the source's ini
// files in a chosen folder and written into the settings values, the notify list and the server
// tree. Nothing is written to disk here: what was imported is saved with everything else at exit.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "irc/servertree.h"

class Dialogs;
class IniFile;
class NotifyList;
class OwnNicks;
struct Settings;

// The sources, in the dialog's order.
inline const QStringList importchoices = {
    "Mirc 5.02",      "Mirc 5.00",      "Mirc 4.72",      "Mirc 4.70",      "Mirc 4.52",      "Mirc 4.50",
    "Mirc 4.10",      "VelmarIRC 1.20", "VelmarIRC 1.21", "VelmarIRC 1.22", "VelmarIRC 1.23", "VelmarIRC 1.24"};

// "Import". The dialog runs the import itself ("Import Now") while it is open and shows its
// progress and result.
struct TimportformFields {
  static constexpr const char* classname = "Timportform";
  QStringList clientname = importchoices;
  QString wherelist;    // the folder shown first
  bool Button2 = true;  // "Import Now" enabled
  // progress(position, maximum) as the servers are read.
  using Progress = std::function<void(int position, int maximum)>;
  // The import of a choice (an index of clientname) from a folder; gives the text Label3 shows.
  std::function<QString(int choice, const QString& folder, const Progress& progress)> importnow;
};

class SettingsImport : public QObject {
  Q_OBJECT
 public:
  SettingsImport(Settings& settings, NotifyList& notify, OwnNicks& nicks, ServerTree& tree, Dialogs& dialogs,
                 const QString& appdir);

  // "Import settings" on the "Servers" page.
  void importbuttonClick();
  // "Import Now": "Successfully Imported" or "Cannot find settings in this Folder".
  QString Button2Click(int choice, const QString& folder, const TimportformFields::Progress& progress = {});
  // After a successful import, "Import Now" stays off until the next start.
  bool importdone() const { return importdone_; }

  // The importers; true when something was imported.
  bool importmirc(const QString& choice, const QString& folder);
  bool importold12x(const QString& choice, const QString& folder);
  bool importold124(const QString& choice, const QString& folder);
  void importolduser(const QString& folder);

  // Counts read from a file are bounded by these, and every read stops at the first missing key.
  static constexpr int maxnicks = 100;
  static constexpr int maxservers = 10000;

 signals:
  // The personal data were replaced: the pages show them again.
  void identitychanged();

 private:
  // The source file of that name in the folder, found ignoring case; null unless it is a regular
  // file.
  std::unique_ptr<IniFile> sourcefile(const QString& folder, const QString& name) const;
  void notifybuttons(int row);
  void replace(QString& field, const QString& value, const QString& placeholder);
  // The import folder under the root, holding the server nodes; added to the tree in one change.
  void addtotree(std::unique_ptr<ServerTree::Node> folder);
  void progressed(int position, int maximum);

  Settings& settings_;
  NotifyList& notify_;
  OwnNicks& nicks_;
  ServerTree& tree_;
  Dialogs& dialogs_;
  QString lastfolder_;
  bool importdone_ = false;
  TimportformFields::Progress progress_;
};

// One server entry of the other client: network (empty for none), description, host and ports.
struct ImportedServer {
  QString network;
  QString description;
  QString host;
  QString ports;
};
ImportedServer splitmircserver(const QString& entry);
