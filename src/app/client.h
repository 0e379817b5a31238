#pragma once
// The whole client without a widget: one object per area, created in start-up order and
// destroyed in shutdown order. The main window owns one; tests build one on a temporary program
// folder with a fake clock and scripted dialogs.
#include <QObject>
#include <QString>
#include <memory>

#include "base/settings.h"
#include "base/wwwdde.h"
#include "chat/windowlist.h"
#include "platform/appdir.h"

class Clock;
class IniFile;
class Dialogs;
class TextMeasurer;
class StatusList;
class WindowList;
class Tchattext;
struct Chatbuffer;
class ServerLink;
class NotifyList;
class NumericReplies;
class OwnNicks;
class RecentServers;
class ServerTree;
class SettingsImport;
class Picker;
class Posters;
class Commands;
struct SettingsPlaces;
class LeaveChannel;
class DccSends;
class FileSelect;
class DccReceives;
class DccChats;
class FileServer;
class CtcpIntake;
class DccOffers;
class Events;
class EventSounds;
class SoundPlayer;
class Scripts;
class ChatWindows;
class ChatLinks;
class ThemeEditor;
class ChatRequests;
class ChannelModes;
class UserMessages;
class Inquiries;
class ChannelList;
class IgnoreList;
class Favourites;
class LinkedScriptActions;
class ChatMenu;
class MenuMods;

class Client : public QObject {
  Q_OBJECT
 public:
  Client(const QString& programFolder, Clock& clock, Dialogs& dialogs, TextMeasurer& measurer);
  ~Client() override;

  // The start-up sequence (the main window's first show) and the shutdown sequence (its close).
  // Each runs once; a second call does nothing.
  void startup();
  void shutdown();
  // Whether the main window comes up maximised (MISC/winstate): asked before the window is first
  // shown, so the window manager learns the state as it maps the window. The settings file read
  // here is the one start-up then uses.
  bool maximisedatstart();
  bool closing() const { return closing_; }
  bool started() const { return started_; }

  const AppDir& dir() const { return dir_; }
  QString appdir() const { return dir_.appdir(); }
  QString appfile(const QString& relative) const { return dir_.appfile(relative); }
  Clock& clock() { return clock_; }
  Dialogs& dialogs() { return dialogs_; }
  TextMeasurer& measurer() { return measurer_; }
  Settings& settings() { return settings_; }

  StatusList& status() { return *status_; }
  void addstatusline(const QString& text);
  WindowList& windows() { return *windows_; }
  Tchattext* servermsgview();
  // The one off-screen image that every text view composes its repaints in.
  const std::shared_ptr<Chatbuffer>& chatbuffer() const { return chatbuffer_; }
  ServerLink& serverlink() { return *server_; }
  NumericReplies& numerics() { return *numerics_; }
  NotifyList& notifylist() { return *notify_; }
  OwnNicks& ownnicks() { return *ownnicks_; }
  RecentServers& recentservers() { return *recentservers_; }
  ServerTree& servertree() { return *servertree_; }
  SettingsImport& settingsimport() { return *settingsimport_; }
  Picker& picker() { return *picker_; }
  Posters& posters() { return *posters_; }
  DccSends& dccsends() { return *dccsends_; }
  FileSelect& fileselect() { return *fileselect_; }
  DccReceives& dccreceives() { return *dccreceives_; }
  DccChats& dccchats() { return *dccchats_; }
  FileServer& fileserver() { return *fileserver_; }
  CtcpIntake& ctcp() { return *ctcp_; }
  DccOffers& dccoffers() { return *dccoffers_; }
  Events& events() { return *events_; }
  EventSounds& sounds() { return *sounds_; }
  // The players of sounds; the client plays nothing until it has them.
  void setsoundplayer(std::unique_ptr<SoundPlayer> player);
  Scripts& scripts() { return *scripts_; }
  ChatWindows& chatwindows() { return *chatwindows_; }
  ChatLinks& chatlinks() { return *chatlinks_; }
  ThemeEditor& themeeditor() { return *themeeditor_; }
  ChatRequests& chatrequests() { return *chatrequests_; }
  ChannelModes& channelmodes() { return *channelmodes_; }
  UserMessages& usermessages() { return *usermessages_; }
  Commands& commands() { return *commands_; }
  Inquiries& inquiries() { return *inquiries_; }
  ChatMenu& chatmenu() { return *chatmenu_; }
  MenuMods& menumods() { return *menumods_; }
  Favourites& favourites() { return *favourites_; }
  ChannelList& channellist() { return *channellist_; }
  IgnoreList& ignorelist() { return *ignorelist_; }
  // Built by start-up; the transport given before start-up replaces the one that starts programs.
  TWwwDde& wwwdde() { return *wwwdde_; }
  void setbrowsertransport(std::unique_ptr<TWwwDde::Transport> t) { wwwdde_->settransport(std::move(t)); }

  // The main window's caption: the title caption, a blank and the version.
  QString caption() const;

  // The pages of the six category rows (the main window's panels); set before start-up.
  CategoryPages categorypages;

 signals:
  // The name of each start-up phase and shutdown step as it begins.
  void phasebegun(const QString& name);

 private:
  void phase(const char* name);
  SettingsPlaces places();
  void loadsettings(const IniFile& ini);
  void savesettings();

  AppDir dir_;
  Clock& clock_;
  Dialogs& dialogs_;
  TextMeasurer& measurer_;
  Settings settings_;
  bool closing_ = false;
  bool started_ = false;
  std::unique_ptr<IniFile> startini_;  // read before the first show, used by start-up
  bool stopped_ = false;
  // Files that were there but could not be read at start-up: the shutdown leaves them alone.
  bool settingsunreadable_ = false;
  bool creditsunreadable_ = false;
  bool serverlistunreadable_ = false;

  // Objects closed with deleteLater go when the client has gone, also when no event loop runs
  // any more: declared first, this goes last.
  struct DeferredDeletes {
    ~DeferredDeletes();
  } deferreddeletes_;
  // In the order each is built on the ones before it; they go in the reverse order.
  std::unique_ptr<StatusList> status_;
  std::unique_ptr<WindowList> windows_;
  std::unique_ptr<ServerLink> server_;
  std::unique_ptr<LeaveChannel> leavechannel_;
  std::unique_ptr<Picker> picker_;
  std::unique_ptr<Posters> posters_;
  std::shared_ptr<Chatbuffer> chatbuffer_;
  std::unique_ptr<OwnNicks> ownnicks_;
  std::unique_ptr<RecentServers> recentservers_;
  std::unique_ptr<ChatWindows> chatwindows_;
  std::unique_ptr<ChatLinks> chatlinks_;
  std::unique_ptr<ThemeEditor> themeeditor_;
  std::unique_ptr<EventSounds> sounds_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Scripts> scripts_;
  std::unique_ptr<ChatRequests> chatrequests_;
  std::unique_ptr<ChannelModes> channelmodes_;
  std::unique_ptr<IgnoreList> ignorelist_;
  std::unique_ptr<UserMessages> usermessages_;
  std::unique_ptr<NotifyList> notify_;
  std::unique_ptr<Inquiries> inquiries_;
  std::unique_ptr<DccChats> dccchats_;
  std::unique_ptr<DccSends> dccsends_;
  std::unique_ptr<DccReceives> dccreceives_;
  std::unique_ptr<FileSelect> fileselect_;
  std::unique_ptr<Commands> commands_;
  std::unique_ptr<NumericReplies> numerics_;
  // Kept until the client goes, so that a link clicked after shutdown finds it. Its transport is
  // given before start-up or made by it.
  std::unique_ptr<TWwwDde> wwwdde_;
  std::unique_ptr<ServerTree> servertree_;
  std::unique_ptr<Favourites> favourites_;
  std::unique_ptr<ChannelList> channellist_;
  std::unique_ptr<SettingsImport> settingsimport_;
  std::unique_ptr<CtcpIntake> ctcp_;
  std::unique_ptr<DccOffers> dccoffers_;
  std::unique_ptr<LinkedScriptActions> scriptactions_;
  std::unique_ptr<ChatMenu> chatmenu_;
  std::unique_ptr<MenuMods> menumods_;
  std::unique_ptr<FileServer> fileserver_;
};
