#pragma once
// The user's own nicknames: the sorted list on the "You" page, the current nick, and the next
// nick to try when the server refuses one.
#include <QItemSelectionModel>
#include <QObject>
#include <QStringListModel>

class Dialogs;
class ServerLink;
class StatusList;
struct Settings;

class OwnNicks : public QObject {
  Q_OBJECT
 public:
  OwnNicks(ServerLink& link, const Settings& settings, Dialogs& dialogs, StatusList& status);

  // The list box mynicklistbox: sorted, several entries selectable. A view shows the model with
  // this selection model.
  QStringListModel& mynicklistbox() { return mynicklistbox_; }
  QItemSelectionModel& selection() { return selection_; }
  QStringList nicks() const { return mynicklistbox_.stringList(); }
  // The current index of the list, -1 when there is none.
  int itemindex() const;
  void setitemindex(int row);

  // The caption of Panel6: "Your Nickname is: " and the current nick.
  QString Panel6;
  void showmynick(const QString& nick);

  // Makes a nick the current one; while connected, asks the server for it instead.
  void usenickname(const QString& nick);
  // The own nick after the given one; the first when it is the last or not listed; empty when
  // the list is empty.
  QString nextnickname(const QString& nick) const;

  // Adds a nick where the sorting puts it; returns its row.
  int addnick(const QString& nick);

  // "Add a New Nickname", "Edit Selected Nickname", "Delete Selected Nickname", the double click
  // in the list, and every change of "Invisible".
  void ToolButton37Click();
  void ToolButton29Click();
  void ToolButton38Click();
  void mynicklistboxDblClick();
  void CheckBox10Click();

  // USER/nicks (each nick followed by ",") and USER/lastnick, read in this order.
  void loadnicks(const QString& nicks, const QString& lastnick);
  void loadnicklist(const QString& nicks);
  void loadlastnick(const QString& lastnick);
  QString savednicks() const;

 signals:
  void Panel6Changed();

 private:
  QString asknick(const QString& caption, const QString& nick);

  ServerLink& link_;
  const Settings& settings_;
  Dialogs& dialogs_;
  StatusList& status_;
  QStringListModel mynicklistbox_;
  QItemSelectionModel selection_{&mynicklistbox_};
};
