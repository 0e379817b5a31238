#pragma once
// `Tnicklistbox`: a channel's nick list on screen, a view over the channel's entries that draws
// each in the theme's colours and marks the own nick.
#include <QListView>
#include <functional>

#include "chat/nicklistdraw.h"
#include "chat/themefile.h"

class NickListModel;

class Tnicklistbox : public QListView, public Themednicklist {
  Q_OBJECT
  // The selected entries (sort letter and nick) in list order.
  Q_PROPERTY(QStringList selectedentries READ selectedentries)
 public:
  Tnicklistbox(NickListModel* model, std::function<QString()> mynick, QWidget* parent = nullptr);

  Nicklistlook look;
  QString mynick() const { return mynick_ ? mynick_() : QString(); }
  // The item height: the text "A" in the list's font, plus 4.
  int itemheight() const;
  void setnicklistlook(const Nicklistlook& look, int itemheight) override;

  // The width that shows every entry as stored (its sort letter included) + 15, and 12 more when
  // the entries are taller than the list, for the scroll bar; -1 for an empty list.
  int fitwidth() const;

  // The focus handlers carry no behaviour.
  void nicklistenter() {}
  void nicklistexit() {}

  QStringList selectedentries() const;

 signals:
  // A mouse button went down in the list, after the list took the press.
  void mousedown(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  std::function<QString()> mynick_;
  int itemheight_ = 0;  // set by the theme; until then from the font
};
