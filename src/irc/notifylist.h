#pragma once
// The notify list: the watched nicks as rows of nine columns, the ISON poll that asks the server
// which of them are on IRC, the marks its replies set, and the page's buttons and column widths.
// The page's list view shows this model and follows its selection.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/textmeasurer.h"

class ChatRequests;
class Dialogs;
class Events;
class ServerLink;
class StatusList;
struct Settings;

class NotifyList : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int columncount = 9;
  static constexpr int maxrows = 29;
  // A row's image index: its state only, no icon is drawn.
  static constexpr int online = 50;
  static constexpr int offline = -1;
  // The role that gives a row's image index.
  static constexpr int imagerole = Qt::UserRole + 1;

  NotifyList(ServerLink& link, Settings& settings, Dialogs& dialogs, StatusList& status, Events& events,
             TextMeasurer& measurer, ChatRequests& chatrequests, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // In-place editing of the nicks is refused: no item is editable.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int size() const { return int(rows_.size()); }
  const QString& nick(int row) const { return rows_[size_t(row)].nick; }
  int imageindex(int row) const { return rows_[size_t(row)].imageindex; }
  bool isonline(int row) const { return imageindex(row) == online; }
  // Column 1 to 8 of the row.
  const QString& subitem(int row, int column) const {
    return rows_[size_t(row)].subitems[size_t(column - 1)];
  }
  // The nicks in list order, as NOTIFY/notifies stores them.
  QStringList nicks() const;

  // The selected row, -1 for none. The page's view sets it as the user selects.
  int selected() const { return selected_; }
  void setselected(int row);

  // Every row removed, none selected.
  void clearnotifylist();
  // Appends an offline row with empty columns and selects it. Returns its row.
  int addnotifynick(const QString& nick);
  // Start-up: one row per nick of NOTIFY/notifies, then the columns and buttons.
  void loadnicks(const QStringList& nicks);
  // "ISON " and every nick, in list order; nothing for an empty list.
  void sendison();
  // Every row offline with empty columns, then the columns refitted (the disconnect clean-up).
  void notifylistreset();
  // A reply to ISON: the nick list as the server sent it (without its leading ":").
  void isonreply(const QString& nicklist);

  // The width of each column: the widest text (at least the column's minimum) + 15; a hidden column
  // 0.
  void notifycolumnsfit();
  const std::array<int, columncount>& columnwidths() const { return widths_; }
  // The font the page's list view draws in; the widths are measured in it.
  FontSpec font;

  // The enabled states of the page's action buttons.
  struct Buttons {
    bool ToolButton5 = true;    // "Add User"
    bool ToolButton18 = false;  // "Edit User"
    bool ToolButton19 = false;  // "Delete User"
    bool ToolButton23 = false;  // "Refresh User"
    bool ToolButton24 = false;  // "Request DCC Chat"
    bool ToolButton26 = false;  // "Request Private Chat"
    bool operator==(const Buttons&) const = default;
  };
  const Buttons& buttons() const { return buttons_; }
  void notifybuttonsupdate();

  // "NewNick" + one more than the largest n from 0 to 100 that some row has as "newnick" + n.
  QString proposednick() const;
  // The page's buttons.
  void ToolButton5Click();   // Add
  void ToolButton18Click();  // Edit (also a right-button press in the list)
  void ToolButton19Click();  // Delete
  void ToolButton23Click();  // Refresh
  void ToolButton24Click();  // Request DCC Chat
  void ToolButton26Click();  // Request Private Chat
  // A column button (column 1 to 8): its down state flips and the columns are refitted.
  void columnbuttonClick(int column);
  // Whether a column's button is down; column 0 is always shown.
  bool columnshown(int column) const;

  // 1 (true) until the first ISON reply since connecting: a nick found online then "is on IRC."
  bool Tag = true;

  // An answer for the row of a nick (every row of that nick, ignoring case).
  void setsubitem(const QString& nick, int column, const QString& text);

 signals:
  // A nick came online or is refreshed: the inquiries ask for its columns (WHOIS, and PING,
  // VERSION and TIME by shown column), whose answers fill the row through setsubitem.
  void radarrefreshasked(const QString& nick);
  // "DCC Chat" on a selected row: the DCC chats offer a chat to the nick.
  void dccchatasked(const QString& nick);
  void buttonsChanged();
  void columnsFitted();
  // A row was selected by the list itself (add, delete, edit): the page focuses it when shown.
  void rowFocused(int row);

 private:
  struct Row {
    QString nick;
    int imageindex = offline;
    std::array<QString, columncount - 1> subitems;
  };
  void setstate(int row, int imageindex);
  void clearsubitems(int row);
  void removerow(int row);
  // The list changed: the stored nicks and the buttons follow.
  void notifylistviewChange();
  QString asknick(const QString& caption, const QString& nick);

  ServerLink& link_;
  Settings& settings_;
  Dialogs& dialogs_;
  StatusList& status_;
  Events& events_;
  TextMeasurer& measurer_;
  ChatRequests& chatrequests_;
  std::vector<Row> rows_;
  int selected_ = -1;
  std::array<int, columncount> widths_{};
  Buttons buttons_;
};
