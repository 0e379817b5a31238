#pragma once
// The own nicknames on the "You" page: the sorted list in four columns, the Add, Edit and Delete
// buttons and the panel that names the current nick.
#include <QWidget>

class Client;
class QLabel;
class QListView;

class NickPage : public QWidget {
  Q_OBJECT
 public:
  NickPage(Client& client, QWidget* parent = nullptr);
  QListView* mynicklistbox() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Client& client_;
  QListView* list_;
  QLabel* Panel6_;
};
