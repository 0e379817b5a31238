#pragma once
// The "Menu Mod" page's logic: the memo of the user's submenu, its compile (with a preview), and
// the menu-mod files of the "Menu Mods" folder it is saved to and loaded from. The current file
// is MISC/modname, loaded and compiled at start-up.
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/popups.h"

class AppDir;
class ChatMenu;
class Dialogs;
struct Settings;

// A menu-mod file's lines: MOD/maxmod, then the keys "0" .. maxmod. The read stops at the first
// key that is not there and after maxmodlines lines, whatever maxmod says; empty lines are left
// out. A file that is not a regular file reads as none.
QStringList readmenumodfile(const QString& path);
// Writes MOD/maxmod and one key a line, as typed, over what the file holds (the section is not
// erased first). False when the file could not be written.
bool writemenumodfile(const QString& path, const QStringList& lines);

class MenuMods : public QObject {
  Q_OBJECT
 public:
  static constexpr int maxmodlines = 10000;

  MenuMods(Settings& settings, const AppDir& dir, Dialogs& dialogs, ChatMenu& menu);

  // The memo `menupile`, one entry a line.
  const QStringList& menupile() const { return menupile_; }
  void setmenupile(const QStringList& lines) { menupile_ = lines; }
  // "Current Menu Mod is :" + modname.
  QString Label50() const;

  // Start-up: the file named by MISC/modname from the "Menu Mods" folder, compiled.
  void loadmenumod();
  void compilemenumod();

  void ToolButton43Click();  // "Compile Menu"
  // "Compile and View Menu": the menu as it now stands, acting on nothing, at place.
  void ToolButton75Click(const PopupPlace& place);
  void ToolButton74Click();  // "Save this Menu Mod"
  void ToolButton73Click();  // "Load a Menu Mod"

 signals:
  // The memo and the label show new text.
  void menupileChanged();
  void modnameChanged();

 private:
  QString modfile() const;
  void load(const QString& path);

  Settings& settings_;
  const AppDir& dir_;
  Dialogs& dialogs_;
  ChatMenu& menu_;
  QStringList menupile_;
};
