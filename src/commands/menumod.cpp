/*
 * Turns the memo's text into a flat list of menu entries linked by parent index. menumodlines
 * first cleans the lines, then compilemenumodlines splits them into specs and attaches these level
 * by level through findmenuparent.
 */
#include "commands/menumod.h"

#include "base/textcodes.h"

QStringList menumodlines(const QStringList& memo) {
  QStringList lines;
  for (const QString& line : memo) {
    const QString converted = convertedtextcodes(line.trimmed());
    if (!converted.isEmpty()) lines << converted;
  }
  return lines;
}

int findmenuparent(const std::vector<tmenuspec>& specs, int depth, int index) {
  for (int i = index - 1; i >= 0; --i)
    if (specs[size_t(i)].level == depth) return i;
  return -1;
}

Menumod compilemenumodlines(const QStringList& memo) {
  Menumod mod;
  const QStringList lines = menumodlines(memo);
  // A first line that looks like an entry or a separator cannot be the caption, so the result
  // stays not present.
  if (lines.isEmpty() || lines[0].startsWith('.') || lines[0].startsWith('-')) return mod;
  mod.present = true;
  mod.caption = lines[0];
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines[i];
    qsizetype dots = 0;
    while (dots < line.size() && line[dots] == '.') ++dots;
    const QString rest = line.mid(dots);
    const qsizetype colon = rest.indexOf(':');
    tmenuspec spec;
    spec.level = int(dots);
    spec.caption = colon < 0 ? rest : rest.left(colon);
    // Only the first colon cuts: ".Say:/msg a:b" has the caption "Say" and the command "/msg a:b".
    spec.command = colon < 0 ? QString() : rest.mid(colon + 1);
    spec.hascommand = !spec.command.isEmpty();
    mod.menuspecs.push_back(spec);
  }
  std::vector<tmenuspec>& specs = mod.menuspecs;
  // Entries without dots or deeper than the limit are never visited and stay unattached.
  for (int depth = 1; depth <= maxmenudepth; ++depth) {
    for (int i = 0; i < int(specs.size()); ++i) {
      if (specs[size_t(i)].level != depth) continue;
      const int parent = depth == 1 ? tmenuspec::top : findmenuparent(specs, depth - 1, i);
      // With levels 1, 3, 2 the third entry is attached to the first, then the second finds no
      // level 2 before it and ends the pass.
      if (depth > 1 && parent < 0) return mod;
      specs[size_t(i)].parent = parent;
    }
  }
  return mod;
}
