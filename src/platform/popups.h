#pragma once
// The seam to pop-up menus, beside the dialogs seam. The core builds the items and says where the
// menu stands; the UI shows a real menu there; tests choose an item from a script.
//
// A menu runs a nested loop: other events (server lines, timers, sockets) are handled while it is
// open, so whoever pops one up looks up again, afterwards, whatever the choice acts on.
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

struct PopupItem {
  // What popup returns when this item is chosen; items without one do nothing when chosen.
  int id = -1;
  QString caption;  // "-" is a separator line
  bool enabled = true;
  bool checkable = false;  // it can carry a mark
  bool checked = false;
  // A submenu, also while it has no items.
  bool submenu = false;
  QList<PopupItem> children;
};

struct PopupPlace {
  // The point is in this widget's own coordinates. Without a widget the menu opens where the
  // pointer is.
  QPointer<QObject> widget;
  QPoint point;
  // The point is the menu's top right corner (else its top left).
  bool alignright = false;
};

class Popups {
 public:
  virtual ~Popups() = default;
  // Shows the menu and returns once it is closed: the chosen item's id, or -1.
  virtual int popup(const QList<PopupItem>& items, const PopupPlace& place) = 0;
};
