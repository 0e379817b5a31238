/*
 * Keeps the memo's lines in memory and moves them between the menu-mod files, the page and the
 * chat menu. Loading replaces the memo, signals the page and then compiles; saving writes the memo
 * and compiles it as well. The settings hold the current file name, from which both the label and
 * the default path are built.
 */
#include "commands/menumods.h"

#include <QFileInfo>

#include "base/settings.h"
#include "commands/chatmenu.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"

namespace {

const QString section = QStringLiteral("MOD");
const QString filter = QStringLiteral("Menu Mod Files (*.mod)");

}  // namespace

QStringList readmenumodfile(const QString& path) {
  QStringList lines;
  if (!QFileInfo(path).isFile()) return lines;
  const IniFile ini(path);
  bool ok = false;
  const int maxmod =
      ini.readString(section, QStringLiteral("maxmod"), QStringLiteral("0")).trimmed().toInt(&ok);
  // A count that is missing its digits or is not a number reads as no lines, while a missing key
  // defaults to "0" and still lets key "0" be read.
  if (!ok) return lines;
  // A shared file may name any count: the lines it really holds end the read.
  for (int i = 0; i <= maxmod && i < MenuMods::maxmodlines; ++i) {
    const QString key = QString::number(i);
    if (!ini.valueExists(section, key)) break;
    const QString line = ini.readString(section, key);
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

bool writemenumodfile(const QString& path, const QStringList& lines) {
  IniFile ini(path);
  // maxmod is the last index, not the count: three lines give 2. An empty memo gives -1, so
  // reading it back runs no loop step.
  ini.writeString(section, QStringLiteral("maxmod"), QString::number(lines.size() - 1));
  // Keys left from a longer earlier save stay in the file, but the smaller maxmod keeps the read
  // from reaching them.
  for (int i = 0; i < lines.size(); ++i) ini.writeString(section, QString::number(i), lines[i]);
  return ini.save();
}

MenuMods::MenuMods(Settings& settings, const AppDir& dir, Dialogs& dialogs, ChatMenu& menu)
    : settings_(settings), dir_(dir), dialogs_(dialogs), menu_(menu) {}

QString MenuMods::Label50() const { return "Current Menu Mod is :" + settings_.modname; }

QString MenuMods::modfile() const { return dir_.appfile("Menu Mods\\" + settings_.modname); }

void MenuMods::load(const QString& path) {
  // The memo is replaced before the signal, since a listener reads it back through menupile().
  menupile_ = readmenumodfile(path);
  emit menupileChanged();
  compilemenumod();
}

void MenuMods::loadmenumod() { load(modfile()); }

void MenuMods::compilemenumod() { menu_.compilemenumod(menupile_); }

void MenuMods::ToolButton43Click() { compilemenumod(); }

void MenuMods::ToolButton75Click(const PopupPlace& place) {
  menu_.Tag = -1;
  // Compiling first makes the preview show the memo as it stands now, including unsaved edits.
  compilemenumod();
  menu_.popupchatmenuat(place);
}

void MenuMods::ToolButton74Click() {
  const QString chosen = dialogs_.saveFileName(QStringLiteral("Save Menu Mod"), modfile(), filter);
  // An empty name means the dialog was cancelled; nothing changes.
  if (chosen.isEmpty()) return;
  settings_.modname = QFileInfo(chosen).fileName();
  // Emitted after the name is stored, because Label50 reads it from the settings.
  emit modnameChanged();
  if (!writemenumodfile(chosen, menupile_))
    dialogs_.errorBox(QStringLiteral("Save Menu Mod"), "Can't write " + chosen);
  compilemenumod();
}

void MenuMods::ToolButton73Click() {
  const QString chosen = dialogs_.openFileName(QStringLiteral("Load Menu Mod"), modfile(), filter);
  if (chosen.isEmpty()) return;
  settings_.modname = QFileInfo(chosen).fileName();
  emit modnameChanged();
  // The file chosen is the one read, in whatever folder it lies.
  load(chosen);
}
