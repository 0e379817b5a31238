#pragma once
// The window of the "Public Chat" row: the page control channeltab with "Favorite Channels" and
// "Channel List". The pages show the favourites and the channel list and follow their models'
// selection, button states, gauge and archives.
#include <QWidget>

class ChannelList;
class Favourites;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeView;
class ServerLink;
class SettingsBinder;
struct Settings;

class FavouritesPage : public QWidget {
  Q_OBJECT
 public:
  FavouritesPage(Favourites& favourites, Settings& settings, SettingsBinder& binder, QWidget* parent = nullptr);

  QTreeView* ListView1;
  QToolButton* ToolButton31;  // "Add Favorite Channel"
  QToolButton* ToolButton32;  // "Edit Selected Channel"
  QToolButton* ToolButton22;  // "Remove Selected Channel"
  QToolButton* ToolButton9;   // "Join Selected Channel"
  QToolButton* ToolButton48;  // "Go to the Channel Website"
  QToolButton* ToolButton44;  // "Invite a User to a Channel"
  QCheckBox* CheckBox1;       // "Auto-Join when you are Invited to a Channel"
  QLineEdit* Edit5;           // "Channel Name"
  QLineEdit* Edit6;           // "Password"
  QPushButton* Button5;       // "Join"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncbuttons();
  void focusrow(int row);

  Favourites& favourites_;
};

class ChannelListPage : public QWidget {
  Q_OBJECT
 public:
  ChannelListPage(ChannelList& list, ServerLink& link, QWidget* parent = nullptr);

  QTreeView* ListBox1;
  QToolButton* ToolButton8;   // "Get Channel List"
  QToolButton* ToolButton41;  // "Use Special Channel List Processing"
  QToolButton* ToolButton12;  // "Add Selected Channel to Favorite Channels List"
  QToolButton* ToolButton10;  // "Re-Filter Channel List"
  QToolButton* smutcheck;     // "Remove Adult Topics"
  QToolButton* ToolButton21;  // "Join Selected Channel"
  QLabel* Label3;
  QCheckBox* CheckBox7;  // "Keyword"
  QLineEdit* Edit1;
  QSpinBox* SpinEdit1;  // "Min. Users"
  QSpinBox* SpinEdit3;  // "Max Users"
  QListWidget* FileListBox2;
  QPushButton* Button2;  // "Load"
  QPushButton* Button3;  // "Delete"
  QProgressBar* channelguage;

 private:
  void synccontrols();
  void syncarchives();
  void syncgauge();
  QString selectedarchive() const;

  ChannelList& list_;
  ServerLink& link_;
};

// Fills channelpanel with channeltab and its two pages.
void buildchannelpanel(QWidget* channelpanel, Favourites& favourites, ChannelList& list, ServerLink& link,
                       Settings& settings, SettingsBinder& binder);
