#include "app/client.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/constants.h"
#include "app/creditfile.h"
#include "app/settingsfile.h"
#include "app/statuslist.h"
#include "chat/chatbuffer.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/picker.h"
#include "chat/poster.h"
#include "chat/windowlist.h"
#include "irc/chatrequests.h"
#include "irc/ircline.h"
#include "irc/modechanges.h"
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

Client::Client(const QString& programFolder, Clock& clock, Dialogs& dialogs, TextMeasurer& measurer)
    : dir_(programFolder),
      clock_(clock),
      dialogs_(dialogs),
      measurer_(measurer),
      status_(std::make_unique<StatusList>()),
      windows_(std::make_unique<WindowList>()),
      picker_(std::make_unique<Picker>(*this)),
      posters_(std::make_unique<Posters>(*this)),
      ownnicks_(std::make_unique<OwnNicks>(*this)),
      recentservers_(std::make_unique<RecentServers>(*this)),
      numerics_(std::make_unique<NumericReplies>(*this)),
      server_(std::make_unique<ServerLink>(*this)),
      events_(std::make_unique<Events>()),
      chatwindows_(std::make_unique<ChatWindows>(
          ChatWindows::Context{*windows_, *status_, settings_, dir_, clock_, measurer_, chatbuffer_,
                               [this] { return closing_; }, [this] { return server_->mynick; }})),
      chatrequests_(
          std::make_unique<ChatRequests>(*server_, *windows_, *chatwindows_, *events_, *status_, settings_)),
      channelmodes_(std::make_unique<ChannelModes>(*windows_, *chatwindows_, *events_, server_->mynick)),
      usermessages_(std::make_unique<UserMessages>(
          UserMessages::Context{*server_, *windows_, *chatwindows_, *chatrequests_, *channelmodes_, *events_,
                                *status_, *ownnicks_, settings_})),
      servertree_(std::make_unique<ServerTree>(*this)) {
  // Simulated clicks come without modifier keys.
  windows_->hooks.pickermousedown = [this](int x, int y, bool right) {
    picker_->pickermousedown(right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, x, y);
  };
  windows_->hooks.resetpickerscroll = [this] { picker_->resetpickerscroll(); };
  windows_->hooks.repaintpicker = [this] { picker_->Paint(); };
  windows_->hooks.closelog = [this](Tpickeritem& item) { chatwindows_->closechatlog(item); };
  server_->hooks.processusermessage = [this](const QString& line) {
    usermessages_->processusermessage(parseircline(line));
  };
}

Client::~Client() {
  shutdown();
  server_.reset();
  servermsgview_.reset();
  windows_.reset();
  usermessages_.reset();
  chatwindows_.reset();
  picker_.reset();
  // Objects closed with deleteLater go now, also when no event loop runs any more.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Client::phase(const char* name) {
  if (onPhase) onPhase(QString::fromLatin1(name));
}

void Client::addstatusline(const QString& text) { status_->addstatusline(text); }

QString Client::caption() const { return settings_.itwasthecat + ' ' + constants::versionstring; }

void Client::startup() {
  if (started_) return;
  started_ = true;

  phase("program folder");  // dir_ holds it since construction
  phase("poster");
  posters_->startup(IniFile(appfile("velmar.ini")));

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
  // Inquiries, theme uses, script objects, menu mods, file server and DCC lists: built with their
  // areas.

  phase("browser link");
  wwwdde_ = std::make_unique<TWwwDde>(
      *this, browsertransport_ ? std::move(browsertransport_) : TWwwDde::processtransport());
  wwwdde_->setbrowserpath(wwwdde_->getdefaultbrowser());
  // The command queue: built with the commands.

  phase("server messages view");
  servermsgview_ = createservertext(
      measurer_, [this] { return closing_; }, chatbuffer_);

  phase("filters and lists");
  // Flood list, mode changes, theme fonts, channel list and its filter words: built with them.

  phase("settings file");
  loadsettings();

  phase("menu mod");
  // The menu mod file: built with the menu mods.

  phase("server list");
  loadserverlist(*servertree_, appfile(serverlistfilename), dialogs_, servertree_->serverlistbookmark);

  phase("settings page");
  picker_->settingspageshown();

  phase("window placement");
  // Applied by the main window from settings().winstate and the bounds.
}

void Client::loadsettings() {
  const IniFile ini(appfile("velmar.ini"));
  readsettings(ini, settings_);
  if (settings_.RadioButton9) wwwdde_->setbrowserpath(settings_.Edit21);
  settings_.Edit21 = wwwdde_->browserpath();
  const QString credits = readcreditfile(appfile("fileserver\\creditinfo.dat"), settings_.Memo1);
  if (!credits.isEmpty()) addstatusline(credits);
  ownnicks_->loadnicks(ini.readString("USER", "nicks"), ini.readString("USER", "lastnick", "Yournick"));
  const auto frame = ColorValue(ini.readInteger("MISC", "tileframecolor", 0));
  posters_->loadtileframecolor(frame);
  const int bookmark = ini.readInteger("servers", "serverlistbookmark", 1);
  servertree_->serverlistbookmark = bookmark < 0 ? 1 : bookmark;
  recentservers_->load(ini);
  // The sections of the file server, scripts, sounds, filters, aliases, DCC,
  // ignore, notify, theme, messages and favourites are read by their areas as
  // those are built.
}

void Client::savesettings() {
  IniFile ini(appfile("velmar.ini"));
  ini.setPrivate(true);  // it holds channel keys
  writesettings(ini, settings_);
  // The credit file is rewritten while the settings are written, after the title caption.
  const QString credits = writecreditfile(appfile("fileserver\\creditinfo.dat"), settings_.Memo1);
  if (!credits.isEmpty()) addstatusline(credits);
  ini.writeString("user", "nicks", ownnicks_->savednicks());
  ini.writeString("user", "lastnick", server_->mynick);
  ini.writeInteger("servers", "serverlistbookmark", servertree_->serverlistbookmark);
  posters_->save(ini);
  recentservers_->save(ini);
  if (!ini.save()) addstatusline("Can't write " + ini.path());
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
  phase("transfers");
  // DCC chats and transfers: built with DCC.

  phase("server list");
  if (!saveserverlist(*servertree_, appfile(serverlistfilename)))
    addstatusline("Can't write " + appfile(serverlistfilename));
  servertree_->serverlistbookmark = servertree_->absoluteindex(servertree_->selected());

  phase("settings file");
  savesettings();

  phase("free lists");
  // Script objects, channel list, menu mods, command queue, histories, theme preview, flood
  // list and inquiries: freed by their areas as those are built.

  phase("close windows");
  windows_->closeallwindows();
}
