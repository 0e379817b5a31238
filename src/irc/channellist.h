#pragma once
// The "Channel List" page's logic: the LIST request and its replies, every channel received or
// loaded (the rows, in arrival order), the rows that pass the filter (a sorted index over them,
// which is what this model shows), the archives of received lists in the logs folder, and joining
// or keeping a favourite from the list. The page's view only shows the model.
#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "irc/channelfilter.h"
#include "platform/textmeasurer.h"

class AppDir;
class ChatRequests;
class Favourites;
class ServerLink;
class StatusList;

class ChannelList : public QAbstractListModel {
  Q_OBJECT
 public:
  // A hostile server can list without end: rows past this are counted, not kept (tests lower it).
  int maxrows = 250000;
  // Widths from this on do not count for the horizontal extent.
  static constexpr int widthbound = 30000;
  enum Role { namerole = Qt::UserRole + 1, usersrole, topicrole };

  ChannelList(ServerLink& link, StatusList& status, const AppDir& dir, TextMeasurer& measurer,
              ChatRequests& requests, Favourites& favourites, QObject* parent = nullptr);
  ~ChannelList() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The page's filter and request controls, read when an operation starts.
  struct Controls {
    bool CheckBox7 = false;                         // "Keyword"
    QString Edit1 = QStringLiteral("Keyword");      // the keyword
    int SpinEdit1 = 1;                              // "Min. Users" (1 to 5000)
    int SpinEdit3 = 500;                            // "Max Users" (1 to 5000)
    bool smutcheck = false;                         // "Remove Adult Topics" (down)
    bool ToolButton41 = false;                      // "Use Special Channel List Processing" (down)
  } controls;

  // "Get Channel List": only while logged in.
  void ToolButton8Click();
  void requestchanlist();
  // The replies: 321, 322 (the text after the own nick), 323, 334.
  void chanliststart(int totalchannels);
  void chanlistadd(const QString& text);
  void chanlistend();
  void chanlistfailed();
  // "Re-Filter Channel List".
  void chanlistrefilter();
  // "Load" (or a double click on an archive), "Delete": an archive by its name as listed.
  void chanlistload(const QString& name);
  void chanlistdelete(const QString& name);
  // The archives in the logs folder ("*.chn", any case), sorted.
  const QStringList& archives() const { return archives_; }
  void readarchives();

  // The shown row the page's list has selected, -1 for none.
  int selected() const { return selected_; }
  void setselected(int row) { selected_ = row; }
  // "Join Selected Channel" (also a double click on a row): only while logged in.
  void ToolButton21Click();
  // "Add Selected Channel to Favorite Channels List".
  void ToolButton12Click();

  // A request, re-filter or load runs: the page's controls are disabled meanwhile.
  bool busy() const { return busy_; }
  // The list's state as the page shows it.
  int chanlistcount() const { return chanlistcount_; }
  int stored() const { return int(rows_.size()); }
  const Chanrow& row(int stored) const { return rows_[size_t(stored)]; }
  const Chanrow& shownrow(int row) const { return rows_[size_t(shown_[size_t(row)])]; }
  // The text of a shown row: its line.
  QString shownline(int row) const { return chanlistline(shownrow(row)); }
  int gaugemax() const { return gaugemax_; }
  int gaugeposition() const { return gaugepos_; }
  const QString& Label3() const { return label3_; }
  // The widest shown line in pixels in the list's font (the horizontal extent).
  int Tag() const { return tag_; }
  // The font the page's list draws in; widths are measured in it.
  FontSpec font;

  // Rows that passed the filter since the last time are sorted into the shown list (also at the
  // end of every operation, and from the event loop while a list arrives).
  void flush();
  // Shutdown: the rows go.
  void freelist() { clearlist(); }

 signals:
  void controlsChanged();
  void gaugeChanged();
  void archivesChanged();
  void labelChanged();

 private:
  Chanfilter readfilter() const;
  void disablechanlistbuttons();
  void enablechanlistbuttons();
  void clearlist();
  void takerow(Chanrow row);
  void showrows();
  bool before(int a, int b) const;
  QString archivefolder() const;
  bool writearchive(const QString& path);
  void connectionended();

  ServerLink& link_;
  StatusList& status_;
  const AppDir& dir_;
  TextMeasurer& measurer_;
  ChatRequests& requests_;
  Favourites& favourites_;
  Chanfilterwords words_;

  std::vector<Chanrow> rows_;
  std::vector<QString> keys_;  // per row: the name case-folded, the sort key
  std::vector<int> order_;     // every row in name order, once asked for
  std::vector<int> shown_;     // sorted
  std::vector<int> pending_;   // passed, not yet in shown_
  Chanfilter filter_;          // as read when the running request began
  bool cut_ = false;
  int chanlistcount_ = 0;
  int gaugemax_ = 0;
  int gaugepos_ = 0;
  int tag_ = 0;
  int selected_ = -1;
  bool busy_ = false;
  bool requesting_ = false;
  QString label3_ = QStringLiteral("Current List:");
  QStringList archives_;
  QTimer flushtimer_;
};
