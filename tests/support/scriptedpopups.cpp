/*
 * Walks a menu tree by captions split at "/", one level per part, both to look items up and to
 * answer a pop-up. The lookups ignore whether an item is enabled; popup does not.
 */
#include "support/scriptedpopups.h"

const PopupItem* ScriptedPopups::find(const QList<PopupItem>& items, const QString& path) {
  const QList<PopupItem>* level = &items;
  const PopupItem* found = nullptr;
  for (const QString& caption : path.split('/')) {
    // Reset at each level, so a missing deeper caption gives null instead of its parent.
    found = nullptr;
    for (const PopupItem& item : *level) {
      if (item.caption == caption) {
        found = &item;
        break;
      }
    }
    if (!found) return nullptr;
    level = &found->children;
  }
  return found;
}

QStringList ScriptedPopups::captions(const QList<PopupItem>& items, const QString& path) {
  const QList<PopupItem>* level = &items;
  if (!path.isEmpty()) {
    const PopupItem* parent = find(items, path);
    if (!parent) return {};
    level = &parent->children;
  }
  QStringList out;
  for (const PopupItem& item : *level) out << item.caption;
  return out;
}

int ScriptedPopups::popup(const QList<PopupItem>& items, const PopupPlace& place) {
  shown_.append({items, place});
  // The choice is taken before whileOpen runs, so one queued there serves a later pop-up.
  const QString path = choices_.isEmpty() ? QString() : choices_.dequeue();
  if (whileOpen) whileOpen();
  if (path.isEmpty()) return -1;
  // Every item on the way must be enabled.
  const QList<PopupItem>* level = &items;
  const PopupItem* found = nullptr;
  for (const QString& caption : path.split('/')) {
    found = nullptr;
    // Of several enabled items with the same caption the last is chosen, whereas find returns the
    // first.
    for (const PopupItem& item : *level)
      if (item.caption == caption && item.enabled) found = &item;
    if (!found) return -1;
    level = &found->children;
  }
  return found->id;
}
