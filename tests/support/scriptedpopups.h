#pragma once
// Pop-up menus answered from a script: each pop-up is recorded with its items and place and
// chooses the next queued item, named by its path of captions ("User/Give Ops"). An item that is
// not shown or is greyed cannot be chosen: the pop-up then chooses nothing, as a user could not.
#include <QQueue>
#include <QStringList>
#include <functional>

#include "platform/popups.h"

class ScriptedPopups final : public Popups {
 public:
  struct Shown {
    QList<PopupItem> items;
    PopupPlace place;
  };

  void queue(const QString& path) { choices_.enqueue(path); }
  // Runs while a menu is open, as its nested loop would run other events.
  std::function<void()> whileOpen;

  const QList<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

  int popup(const QList<PopupItem>& items, const PopupPlace& place) override;

  // The item at the path, or null.
  static const PopupItem* find(const QList<PopupItem>& items, const QString& path);
  // The captions of the items at the path's level ("" the top level), separators as "-".
  static QStringList captions(const QList<PopupItem>& items, const QString& path = {});

 private:
  QList<Shown> shown_;
  QQueue<QString> choices_;
};
