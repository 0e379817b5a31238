#pragma once
// The favourite channels: the rows of the "Favorite Channels" page (channel, description, key,
// web site, join commands), kept sorted by channel as they are added, with the page's buttons,
// the favourite and invite dialogs, and the join panel. The rows are the settings' ListView1, so
// the settings file stores them and the own JOIN finds their commands there.
#include <QAbstractTableModel>
#include <QString>

#include "base/settings.h"
#include "irc/dialogfields.h"

class ChatRequests;
class Dialogs;
class ServerLink;
class StatusList;
class TWwwDde;

// A field as it may be stored: without the separators of the stored form (byte 0x82 and byte 1)
// and without line ends, which would end the settings line.
QString favoritefield(const QString& text);
// The first n characters of a text, one less where the n-th would be half a character.
QString cuttext(const QString& text, qsizetype n);

class Favourites : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int columncount = 5;

  Favourites(Settings& settings, ServerLink& link, Dialogs& dialogs, StatusList& status,
             ChatRequests& requests, TWwwDde& www, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Column 2 (the key) is masked: one "*" a character.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int size() const { return int(rows().size()); }
  const Settings::Favorite& at(int row) const { return rows()[row]; }

  // Start-up, after the settings file: the rows as read, the first one selected, the buttons.
  void loaded();

  int selected() const { return selected_; }
  void setselected(int row);

  // The page's join panel and its options.
  struct Controls {
    QString Edit5;  // "Channel Name"
    QString Edit6;  // "Password"
  } controls;

  void ToolButton31Click();  // "Add Favorite Channel"
  void ToolButton32Click();  // "Edit Selected Channel" (also a right-button press in the list)
  void ToolButton22Click();  // "Remove Selected Channel"
  void ToolButton9Click();   // "Join Selected Channel" (also a double click on a row)
  void ToolButton48Click();  // "Go to the Channel Website"
  void ToolButton44Click();  // "Invite a User to a Channel"
  void Button5Click();       // the join panel's "Join"
  // A mouse press in the list below its rows: the last row is selected first.
  void pressedbelowrows();

  // The selected line of the channel list: a row with that channel and topic, nothing else.
  void addfromchannellist(const QString& channel, const QString& topic);
  // A row sorted into the list (its fields made storable); returns its row.
  int addfavorite(const Settings::Favorite& row);

  struct Buttons {
    bool ToolButton31 = true;   // Add
    bool ToolButton32 = false;  // Edit
    bool ToolButton22 = false;  // Remove
    bool ToolButton9 = false;   // Join
    bool ToolButton48 = false;  // Website
    bool operator==(const Buttons&) const = default;
  };
  const Buttons& buttons() const { return buttons_; }
  void setfavoritebuttons();

 signals:
  void buttonsChanged();
  // A row was selected by the list itself: the page selects and focuses it.
  void rowFocused(int row);

 private:
  QList<Settings::Favorite>& rows() { return settings_.ListView1; }
  const QList<Settings::Favorite>& rows() const { return settings_.ListView1; }
  void focusrow(int row);

  Settings& settings_;
  ServerLink& link_;
  Dialogs& dialogs_;
  StatusList& status_;
  ChatRequests& requests_;
  TWwwDde& www_;
  int selected_ = -1;
  Buttons buttons_;
  TinvformFields invite_;
};
