#pragma once
// The ten servers last logged in to, newest first, offered by the "Recent" button's menu.
#include <QObject>
#include <QString>
#include <QStringList>

class ServerLink;
class IniFile;

struct RecentEntry {
  QString description, host, port, commands;
};

// Splits an entry at byte 1 from the left, the commands taking the rest; an empty entry gives
// four empty fields.
RecentEntry parserecententry(const QString& entry);

class RecentServers : public QObject {
  Q_OBJECT
 public:
  static constexpr int count = 10;
  explicit RecentServers(ServerLink& link);

  // Entry i: description, host, port and commands joined by byte 1, or empty.
  const QStringList& recentservers() const { return recentservers_; }

  // A completed login puts its server on top (moving an equal entry there).
  void addrecentserver();
  // "Clear Recently Used Server List".
  void ToolButton2Click();
  // The menu item of index i: connects to that entry.
  void recClick(int i);

  void load(const IniFile& ini);
  void save(IniFile& ini) const;

 signals:
  // The menu is to be built again (buildrecentmenu): item i shows entry i's description while
  // that entry is not empty.
  void buildrecentmenu();

 private:
  ServerLink& link_;
  QStringList recentservers_;
};
