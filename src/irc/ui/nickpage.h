#pragma once
// The own nicknames on the "You" page: the sorted list in four columns, the Add, Edit and Delete
// buttons and the panel that names the current nick.
#include <QWidget>

class OwnNicks;
class QLabel;
class QListView;

class NickPage : public QWidget {
  Q_OBJECT
 public:
  NickPage(OwnNicks& nicks, QWidget* parent = nullptr);
  QListView* mynicklistbox() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OwnNicks& nicks_;
  QListView* list_;
  QLabel* Panel6_;
};
