#pragma once
// The pop-up seam over real menus: each pop-up builds a QMenu from the items and runs it at the
// point given in the widget's own coordinates.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/popups.h"

class QMenu;

class QtPopups final : public Popups {
 public:
  // parent: the main window, which owns the menus while they are open (never the widget they open
  // at, which a nested loop may close).
  explicit QtPopups(QWidget* parent = nullptr) : parent_(parent) {}
  int popup(const QList<PopupItem>& items, const PopupPlace& place) override;

  // Where a menu with the top left (or right) corner at the point of the widget lands on screen.
  static QPoint menuposition(QMenu& menu, const PopupPlace& place);
  // Runs with the built menu just before it opens (tests look at it and close it).
  std::function<void(QMenu& menu, QPoint at)> aboutToOpen;

 private:
  QPointer<QWidget> parent_;
};

// The items into the menu; every action carries the item's id as its data.
void fillmenu(QMenu& menu, const QList<PopupItem>& items);
