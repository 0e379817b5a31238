/*
 * Keeps a fixed number of recent servers, newest first, each as one string with title, host, port
 * and commands joined by byte 1. New records, clearing and loading change the strings and then
 * emit buildrecentmenu, while a click or a save splits them again with parserecententry. An empty
 * string marks a free slot.
 */
#include "irc/recentservers.h"

#include "irc/serverlink.h"
#include "platform/inifile.h"

namespace {
const QChar sep(1);
}

RecentEntry parserecententry(const QString& entry) {
  RecentEntry e;
  if (entry.isEmpty()) return e;
  QString rest = entry;
  QString* fields[] = {&e.description, &e.host, &e.port};
  for (QString* f : fields) {
    const qsizetype at = rest.indexOf(sep);
    if (at < 0) {
      *f = rest;
      rest.clear();
      break;
    }
    *f = rest.left(at);
    rest = rest.mid(at + 1);
  }
  // The commands take all that is left, further separators included. With fewer than three
  // separators the later fields stay empty.
  e.commands = rest;
  return e;
}

RecentServers::RecentServers(ServerLink& link) : link_(link) {
  // Fills every slot at once, because load, save and recClick index the positions below count.
  for (int i = 0; i < count; ++i) recentservers_ << QString();
}

void RecentServers::addrecentserver() {
  const ServerLink& link = link_;
  const QString record = link.currentservertitle() + sep + link.currentserverhost() + sep +
                         QString::number(link.currentserverport()) + sep + link.currentservercommand();
  // The whole record is compared, so the same server moves to the front, but one with another port
  // gets its own entry.
  const qsizetype at = recentservers_.mid(0, count).indexOf(record);
  if (at >= 0) recentservers_.removeAt(at);
  recentservers_.prepend(record);
  while (recentservers_.size() > count) recentservers_.removeLast();
  emit buildrecentmenu();
}

void RecentServers::ToolButton2Click() {
  for (QString& e : recentservers_) e.clear();
  emit buildrecentmenu();
}

void RecentServers::recClick(int i) {
  if (i < 0 || i >= count) return;
  const RecentEntry e = parserecententry(recentservers_.at(i));
  // A recent entry keeps no password. A port that is no number ends the click without a lookup.
  link_.connectToServer({e.host, e.port, QString(), e.commands, e.description});
}

void RecentServers::load(const IniFile& ini) {
  for (int i = 0; i < count; ++i) {
    const QString n = QString::number(i);
    const QString description = ini.readString("servers", "recent" + n);
    // The description decides whether a slot is used: without one, the stored host, port and
    // commands are ignored.
    recentservers_[i] = description.isEmpty()
                            ? QString()
                            : description + sep + ini.readString("servers", "recenthost" + n, "empty") + sep +
                                  ini.readString("servers", "recentport" + n, "empty") + sep +
                                  ini.readString("servers", "recentcommand" + n);
  }
  emit buildrecentmenu();
}

void RecentServers::save(IniFile& ini) const {
  for (int i = 0; i < count; ++i) {
    const QString n = QString::number(i);
    const RecentEntry e = parserecententry(recentservers_.at(i));
    ini.writeString("servers", "recent" + n, e.description);
    ini.writeString("servers", "recenthost" + n, e.host);
    ini.writeString("servers", "recentport" + n, e.port);
    ini.writeString("servers", "recentcommand" + n, e.commands);
  }
}
