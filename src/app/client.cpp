#include "app/client.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

#include "app/creditfile.h"
#include "app/importsettings.h"
#include "app/linkedscriptactions.h"
#include "app/settingsfile.h"
#include "base/constants.h"
#include "base/statuslist.h"
#include "chat/chatbuffer.h"
#include "chat/chatlinks.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/themeeditor.h"
#include "chat/themefile.h"
#include "chat/picker.h"
#include "chat/poster.h"
#include "chat/windowlist.h"
#include "commands/chatmenu.h"
#include "commands/commands.h"
#include "commands/menumods.h"
#include "dcc/dccchat.h"
#include "dcc/dccoffers.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "dcc/fileselect.h"
#include "dcc/fileserver.h"
#include "irc/channellist.h"
#include "irc/chatrequests.h"
#include "irc/ctcpintake.h"
#include "irc/favourites.h"
#include "irc/ignorelist.h"
#include "irc/inquiries.h"
#include "irc/ircline.h"
#include "irc/leavechannel.h"
#include "irc/modechanges.h"
#include "irc/notifylist.h"
#include "irc/numericreplies.h"
#include "irc/ownnicks.h"
#include "irc/rawwindow.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "irc/serverlist.h"
#include "irc/servertree.h"
#include "irc/usermessages.h"
#include "platform/inifile.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"
#include "scripts/scriptfiles.h"

static const QString settingsfilename = QStringLiteral("velmar.ini");

Client::Client(const QString& programFolder, Clock& clock, Dialogs& dialogs, TextMeasurer& measurer)
    : dir_(programFolder),
      clock_(clock),
      dialogs_(dialogs),
      measurer_(measurer),
      status_(std::make_unique<StatusList>()),
      windows_(std::make_unique<WindowList>()),
      server_(std::make_unique<ServerLink>(dir_, clock_, settings_, dialogs_, *status_, *windows_)),
      leavechannel_(std::make_unique<LeaveChannel>(*server_, settings_, *status_)),
      picker_(std::make_unique<Picker>(*windows_, *leavechannel_)),
      posters_(std::make_unique<Posters>(*picker_, dir_, *status_)),
      ownnicks_(std::make_unique<OwnNicks>(*server_, settings_, dialogs_, *status_)),
      recentservers_(std::make_unique<RecentServers>(*server_)),
      chatwindows_(std::make_unique<ChatWindows>(
          ChatWindows::Context{*windows_, *status_, settings_, dir_, clock_, measurer_, chatbuffer_,
                               [this] { return closing_; }, [this] { return server_->mynick(); }})),
      chatlinks_(std::make_unique<ChatLinks>(*windows_, *chatwindows_, *status_, settings_, dialogs_,
                                             [this] { return server_->mynick(); })),
      themeeditor_(std::make_unique<ThemeEditor>(ThemeEditor::Context{dir_, settings_, *status_, dialogs_, measurer_,
                                                                       [this] { return chatbuffer_; },
                                                                       [this] { return closing_; }})),
      sounds_(std::make_unique<EventSounds>(settings_, dialogs_)),
      events_(std::make_unique<Events>(*chatwindows_, *sounds_)),
      scripts_(std::make_unique<Scripts>(dir_, *events_)),
      chatrequests_(
          std::make_unique<ChatRequests>(*server_, *windows_, *chatwindows_, *events_, *status_, settings_)),
      channelmodes_(std::make_unique<ChannelModes>(*windows_, *chatwindows_, *events_, *server_)),
      ignorelist_(std::make_unique<IgnoreList>(settings_, *server_, *ownnicks_, *status_, *events_, clock_)),
      usermessages_(std::make_unique<UserMessages>(
          UserMessages::Context{*server_, *windows_, *chatwindows_, *chatrequests_, *channelmodes_, *events_,
                                *sounds_, *status_, *ownnicks_, settings_})),
      notify_(std::make_unique<NotifyList>(*server_, settings_, dialogs_, *status_, *events_, measurer_,
                                           *chatrequests_)),
      // Before the DCC areas: its sweep of a lag tick comes first.
      inquiries_(std::make_unique<Inquiries>(Inquiries::Context{*server_, *windows_, *chatwindows_, *status_,
                                                                *events_, dialogs_, clock_, *notify_,
                                                                *ignorelist_})),
      dccchats_(std::make_unique<DccChats>(
          DccChats::Context{clock_, *status_, *server_, *windows_, *chatwindows_, *events_, *sounds_})),
      dccsends_(std::make_unique<DccSends>(clock_, *status_, *server_, *events_, *dccchats_)),
      dccreceives_(
          std::make_unique<DccReceives>(clock_, *status_, *server_, *events_, settings_, dir_.appdir())),
      fileselect_(std::make_unique<FileSelect>(dialogs_, *dccsends_, dir_.appfile("Received Files") + '/')),
      commands_(std::make_unique<Commands>(Commands::Context{
          settings_, *server_, *windows_, *status_, *ownnicks_, *leavechannel_, *chatwindows_, *chatrequests_,
          *events_, *sounds_, *dccchats_, *dccsends_, *inquiries_, dialogs_})),
      numerics_(std::make_unique<NumericReplies>(*server_, *ownnicks_, *recentservers_, settings_, *status_,
                                                 *windows_, *chatwindows_, *channelmodes_, *events_,
                                                 *commands_, *inquiries_)),
      wwwdde_(std::make_unique<TWwwDde>(dir_, dialogs_, *status_)),
      servertree_(std::make_unique<ServerTree>(*server_, dialogs_, *wwwdde_, *status_)),
      favourites_(
          std::make_unique<Favourites>(settings_, *server_, dialogs_, *status_, *chatrequests_, *wwwdde_)),
      channellist_(
          std::make_unique<ChannelList>(*server_, *status_, dir_, measurer_, *chatrequests_, *favourites_)),
      settingsimport_(std::make_unique<SettingsImport>(settings_, *notify_, *ownnicks_, *servertree_,
                                                       dialogs_, dir_.appdir())),
      ctcp_(std::make_unique<CtcpIntake>(CtcpIntake::Context{*server_, settings_, clock_, *windows_,
                                                             *chatwindows_, *chatrequests_, *events_,
                                                             *sounds_, *inquiries_})),
      dccoffers_(
          std::make_unique<DccOffers>(DccOffers::Context{*server_, *status_, settings_, dialogs_, clock_,
                                                         *windows_, *dccsends_, *dccreceives_, *dccchats_,
                                                         *ignorelist_})),
      scriptactions_(std::make_unique<LinkedScriptActions>(*server_, *inquiries_, *dccsends_)),
      fileserver_(std::make_unique<FileServer>(FileServer::Context{clock_, *status_, *server_, *windows_,
                                                                   *chatwindows_, settings_, dir_, *dccchats_,
                                                                   *dccsends_, *dccreceives_})) {
  numerics_->attachchannellist(channellist_.get());
  usermessages_->attachignore(*ignorelist_);
  server_->attachnotify(notify_.get());
  // The link's clean-up fires its event.
  server_->attachevents(events_.get());
  events_->attachactions(scriptactions_.get());
  ctcp_->attachdcc(dccoffers_.get());
  usermessages_->attach(*commands_, *ctcp_, *dccoffers_);
  chatmenu_ = std::make_unique<ChatMenu>(ChatMenu::Context{
      settings_, dir_, *server_, *windows_, *status_, *chatwindows_, *chatrequests_, *leavechannel_, *events_,
      *dccchats_, *dccsends_, *inquiries_, *favourites_, *fileselect_, *sounds_, *commands_, dialogs_,
      *themeeditor_});
  menumods_ = std::make_unique<MenuMods>(settings_, dir_, dialogs_, *chatmenu_);
  chatwindows_->setlinkhandler(chatlinks_.get());
  ChatLinks* links = chatlinks_.get();
  connect(links, &ChatLinks::joinrequested, this,
          [this](const QString& c) { chatrequests_->joinchannel(c); });
  connect(links, &ChatLinks::sendrequested, server_.get(), &ServerLink::sendtoserver);
  connect(links, &ChatLinks::privatechatrequested, this,
          [this](const QString& nick) { chatrequests_->openprivatechat(nick); });
  connect(links, &ChatLinks::dccchatrequested, dccchats_.get(),
          [this](const QString& nick) { dccchats_->offerdccchat(nick, false); });
  connect(notify_.get(), &NotifyList::dccchatasked, dccchats_.get(),
          [this](const QString& nick) { dccchats_->offerdccchat(nick, false); });
}

Client::~Client() {
  shutdown();
  // Nothing an object of a script asks for runs while the areas go, in the reverse order of their
  // building (the members' order).
  events_->attachactions(nullptr);
}

void Client::setsoundplayer(std::unique_ptr<SoundPlayer> player) { sounds_->setplayer(std::move(player)); }

void Client::phase(const char* name) { emit phasebegun(QString::fromLatin1(name)); }

void Client::addstatusline(const QString& text) { status_->addstatusline(text); }

Tchattext* Client::servermsgview() { return numerics_->servermsgview(); }

QString Client::caption() const { return settings_.itwasthecat + ' ' + constants::versionstring; }

bool Client::maximisedatstart() {
  if (!startini_) startini_ = std::make_unique<IniFile>(appfile(settingsfilename));
  // The default, like any value but "0", is maximised.
  return startini_->readString(QStringLiteral("MISC"), QStringLiteral("winstate"), QStringLiteral("100")) !=
         QLatin1String("0");
}

void Client::startup() {
  if (started_) return;
  started_ = true;

  phase("program folder");  // dir_ holds it since construction
  phase("poster");
  // Read once: nothing writes the settings file before shutdown.
  if (!startini_) startini_ = std::make_unique<IniFile>(appfile(settingsfilename));
  const IniFile& ini = *startini_;
  readsettings(ini, places(), settingsfile::Phase::poster);
  posters_->startup();

  phase("picker frame");
  closing_ = false;
  windows_->pickertop = 0;
  windows_->pickersetup(categorypages);

  phase("constants and connection state");
  server_->reset();  // also the raw window's history

  phase("settings window");
  windows_->at(0)->state = 2;
  if (QObject* page = windows_->at(0)->panel) picker_->showpage(page);

  phase("welcome");
  addstatusline("Welcome to VelmarIRC!");

  phase("bitmaps");
  picker_->loadpickericons();
  servertree_->bmps = ServerTree::serverbitmaps();

  phase("run-time lists");
  chatbuffer_ = std::make_shared<Chatbuffer>();
  // Inquiries, theme uses, script objects, the menu mod, the file server's counters and queue and
  // the DCC lists start empty with their areas.

  phase("browser link");
  if (!wwwdde_->hastransport()) wwwdde_->settransport(TWwwDde::processtransport());
  wwwdde_->setbrowserpath(wwwdde_->getdefaultbrowser());

  phase("server messages view");
  numerics_->setservermsgview(createservertext(
      measurer_, [this] { return closing_; }, chatbuffer_));
  numerics_->servermsgview()->setlinkhandler(chatlinks_.get());

  phase("filters and lists");
  // The channel filter's words come with the channel list, the flood records with the ignore
  // list, the mode changes with the mode area, the theme editor's font list with its page.
  channellist_->readarchives();

  phase("settings file");
  loadsettings(ini);
  // The theme open in the editor at the last exit, when its file is still there.
  if (QFileInfo(themefilepath(dir_, settings_.display.recent)).isFile())
    themeeditor_->showthemepreview(settings_.display.recent);
  notify_->loadnicks(settings_.notify.notifies);
  ignorelist_->loadignores(settings_.ignore.permanent);
  favourites_->loaded();

  phase("menu mod");
  menumods_->loadmenumod();

  phase("server list");
  serverlistunreadable_ = unreadablefile(appfile(serverlistfilename));
  loadserverlist(*servertree_, appfile(serverlistfilename), dialogs_, servertree_->serverlistbookmark);

  phase("settings page");
  picker_->settingspageshown();

  phase("window placement");
  readsettings(ini, places(), settingsfile::Phase::placement);
  // Applied by the main window from settings().winstate and the bounds.
  startini_.reset();
}

SettingsPlaces Client::places() {
  return {&settings_,           &dir_,           posters_.get(),
          servertree_.get(),    ownnicks_.get(), server_.get(),
          recentservers_.get(), scripts_.get(),  dccreceives_.get()};
}

void Client::loadsettings(const IniFile& ini) {
  settingsunreadable_ = unreadablefile(appfile(settingsfilename));
  if (settingsunreadable_) addstatusline("Can't Read from velmar.ini");
  // The title caption and the file server, then the credit file, then the rest.
  readsettings(ini, places(), settingsfile::Phase::settingsfile, 0, 2);
  const QString credits = readcreditfile(appfile("fileserver\\creditinfo.dat"), settings_.fileserver.Memo1);
  creditsunreadable_ = !credits.isEmpty();
  if (creditsunreadable_) addstatusline(credits);
  readsettings(ini, places(), settingsfile::Phase::settingsfile, 3);
  if (settings_.misc.RadioButton9) wwwdde_->setbrowserpath(settings_.misc.Edit21);
  settings_.misc.Edit21 = wwwdde_->browserpath();
}

void Client::savesettings() {
  const QString path = appfile(settingsfilename);
  const bool keepini = settingsunreadable_ || unreadablefile(path);
  IniFile ini(path);
  ini.setPrivate(true);  // it holds channel keys
  writesettings(ini, places());
  // The credit file is rewritten while the settings are written, after the title caption.
  if (creditsunreadable_) {
    addstatusline("creditinfo.dat was not written: it could not be read.");
  } else {
    const QString credits =
        writecreditfile(appfile("fileserver\\creditinfo.dat"), settings_.fileserver.Memo1);
    if (!credits.isEmpty()) addstatusline(credits);
  }
  if (keepini)
    addstatusline("velmar.ini was not written: it could not be read.");
  else if (!ini.save())
    addstatusline("Can't write " + ini.path());
}

void Client::shutdown() {
  if (!started_ || stopped_) return;
  stopped_ = true;

  phase("closing");
  closing_ = true;
  addstatusline("Shutting Down...");

  phase("raw log");
  server_->raw().endrawlog();

  phase("quit");
  server_->quitonshutdown();

  phase("dcc chats");
  dccchats_->freeallchats();
  phase("transfers");
  dccsends_->freeallsends();
  dccreceives_->freeallreceives();
  dccoffers_->reset();

  phase("server list");
  if (serverlistunreadable_)
    addstatusline(serverlistfilename + " was not written: it could not be read.");
  else if (!saveserverlist(*servertree_, appfile(serverlistfilename)))
    addstatusline("Can't write " + appfile(serverlistfilename));
  servertree_->serverlistbookmark = servertree_->absoluteindex(servertree_->selected());

  phase("settings file");
  settings_.display.recent = themeeditor_->isopen() ? themeeditor_->themename().toLower() : QStringLiteral("f");
  savesettings();

  phase("free lists");
  events_->setscriptobjects({});
  channellist_->freelist();
  ignorelist_->clearflooditems();
  // The menu mod, histories, theme preview and inquiries go with their areas.

  phase("close windows");
  windows_->closeallwindows();
}

Client::DeferredDeletes::~DeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
