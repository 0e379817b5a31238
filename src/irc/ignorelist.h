#pragma once
// The ignore list: users whose PRIVMSG and NOTICE lines are dropped before any handling, by nick
// or by user@host, for some minutes or permanently, counted down by a one-minute timer; and flood
// protection, which puts a user who sends too many lines within five seconds on the list. The
// "Ignore" page's list view shows this model.
#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "irc/floodrecords.h"
#include "platform/intervaltimer.h"

class Clock;
class Events;
class OwnNicks;
class ServerLink;
class StatusList;
struct Settings;

class IgnoreList : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int maxrows = 500;
  static constexpr int columncount = 3;
  // A private flood changes the own nick at most this often, whoever floods.
  static constexpr qint64 nickchangeinterval = 60000;  // ms
  // The items of the time choice ComboBox1, in order.
  static const QStringList& ignoretimes();

  IgnoreList(Settings& settings, ServerLink& link, OwnNicks& nicks, StatusList& status, Events& events,
             Clock& clock, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int size() const { return int(rows_.size()); }
  const QString& nick(int row) const { return rows_[size_t(row)].nick; }
  const QString& address(int row) const { return rows_[size_t(row)].address; }
  // "Permanent", "1 minute" or the minutes + " minutes".
  QString timeleft(int row) const;

  // minutes: 0 permanently, -1 for the time chosen in ComboBox1, else that many minutes.
  void addignore(const QString& nick, const QString& userhost, int minutes);
  // A row's nick equals nick, or its address (when it has one) equals user@host, ignoring case.
  bool isignored(const QString& nick, const QString& userhost) const;
  // The gate before a PRIVMSG or NOTICE, with the nick and user@host in lower case already (as the
  // parse of a line gives them): true when the line is dropped, because its sender is ignored or
  // (with flood protection on) it completes a flood.
  bool gate(const QString& target, const QString& nick, const QString& nicklower, const QString& userhost);
  void removeignore(int row);
  // Start-up: the stored nicks, permanently and without an address.
  void loadignores(const QStringList& nicks);

  // True when this line completes a flood (the sender is then ignored); run for every PRIVMSG
  // and NOTICE while flood protection is on, after the ignore gate.
  bool floodcheck(const QString& target, const QString& nick, const QString& userhost);
  // The flood limit changed: every count is forgotten.
  void SpinEdit2Change();
  void clearflooditems() { flood_.clear(); }
  const FloodRecords& floodrecords() const { return flood_; }

  // The page's list selection, -1 for none.
  int selected() const { return selected_; }
  void setselected(int row) { selected_ = row >= 0 && row < size() ? row : -1; }
  void Button10Click();  // "Delete": the selected row
  void Button4Click();   // "Delete All"
  // "Delete" and "Delete All" enabled.
  bool buttonsenabled() const { return buttons_; }

  IntervalTimer ignoretimer{60000};
  void ignoretimerTimer();

 signals:
  void buttonsChanged();
  void rowFocused(int row);

 private:
  struct Row {
    QString nick;
    QString address;
    int minutes = 0;  // 0: permanent
    quint64 id = 0;
  };
  void insertrow(Row row);
  void erase(int row);
  void setbuttons(bool on);
  void focusfirst();
  // The nicks of the permanent rows, as the settings file stores them.
  void storepermanent();

  Settings& settings_;
  ServerLink& link_;
  OwnNicks& nicks_;
  StatusList& status_;
  Events& events_;
  Clock& clock_;
  std::vector<Row> rows_;
  bool ignoredlower(const QString& nicklower, size_t nickkey, const QString& userhost, size_t addresskey) const;
  bool floodcheck(const QString& target, const QString& nick, const QString& userhost, size_t key);

  // The hashes of the rows' lower-cased nicks and addresses, with how many rows hold each; a hit
  // is confirmed against the rows.
  QHash<size_t, int> nickkeys_, addresskeys_;
  quint64 nextid_ = 0;
  int selected_ = -1;
  bool buttons_ = false;
  bool loadingignores_ = false;
  FloodRecords flood_;
  qint64 lastnickchange_ = 0;
  bool nickchanged_ = false;
};
