#pragma once
// A menu mod compiled: the user's submenu of the chat menu, from the lines of its text. The first
// line is the submenu's caption; each further line an entry whose leading dots give its depth,
// with its caption before the first ":" and its command after it.
#include <QString>
#include <QStringList>
#include <vector>

// One entry line after the first, in line order.
struct tmenuspec {
  static constexpr int top = -1;         // parent: the submenu itself
  static constexpr int unattached = -2;  // parent: no menu item (no line above it one level up)
  QString caption;
  int level = 0;  // the number of leading dots
  QString command;
  bool hascommand = false;  // a non-empty command: choosing the entry runs it
  int parent = unattached;  // the index of the entry it stands in, or top
};

struct Menumod {
  bool present = false;  // false: the chat menu has no user submenu
  QString caption;
  std::vector<tmenuspec> menuspecs;
};

// Entries stand at most this deep.
constexpr int maxmenudepth = 14;

// The lines as the compile uses them: trimmed, their typed codes converted, empty ones left out.
QStringList menumodlines(const QStringList& memo);
// Compiles the lines of the memo. Entries are attached depth by depth; the first entry without a
// line one level up before it ends the attaching, the ones attached so far stay.
Menumod compilemenumodlines(const QStringList& memo);
// The nearest entry before index whose level is depth; -1 when none.
int findmenuparent(const std::vector<tmenuspec>& specs, int depth, int index);
