/*
 * Builds a real menu from the item tree, opens it and reports the choice as an item id. popup
 * fills the menu first, then places it, since the placing needs its size, and then blocks until it
 * closes.
 */
#include "commands/ui/chatmenuview.h"

#include <QCursor>
#include <QMenu>

void fillmenu(QMenu& menu, const QList<PopupItem>& items) {
  for (const PopupItem& item : items) {
    // Captions are compared as written; an "&" in one is shown, not taken for a shortcut.
    const QString shown = QString(item.caption).replace('&', QLatin1String("&&"));
    if (item.submenu) {
      QMenu* sub = menu.addMenu(shown);
      sub->setEnabled(item.enabled);
      // The submenu's own id is not stored; only its children can be chosen.
      fillmenu(*sub, item.children);
      continue;
    }
    if (item.caption == QLatin1String("-")) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(shown);
    a->setEnabled(item.enabled);
    a->setCheckable(item.checkable);
    a->setChecked(item.checked);
    a->setData(item.id);
  }
}

QPoint QtPopups::menuposition(QMenu& menu, const PopupPlace& place) {
  auto* widget = qobject_cast<QWidget*>(place.widget.data());
  // Without a widget the menu opens at the mouse pointer.
  QPoint at = widget ? widget->mapToGlobal(place.point) : QCursor::pos();
  if (place.alignright) at.rx() -= menu.sizeHint().width();
  return at;
}

int QtPopups::popup(const QList<PopupItem>& items, const PopupPlace& place) {
  QMenu menu(parent_);
  fillmenu(menu, items);
  const QPoint at = menuposition(menu, place);
  if (aboutToOpen) aboutToOpen(menu, at);
  QAction* chosen = menu.exec(at);
  // Dismissing the menu gives a null action and so -1. The id is read here while the menu, which
  // owns the action, still exists.
  return chosen && chosen->data().isValid() ? chosen->data().toInt() : -1;
}
