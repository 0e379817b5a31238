#include "app/client.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/constants.h"
#include "app/creditfile.h"
#include "app/settingsfile.h"
#include "app/statuslist.h"
#include "chat/chatbuffer.h"
#include "chat/chattext.h"
#include "chat/picker.h"
#include "chat/poster.h"
#include "chat/windowlist.h"
#include "dcc/dccaddress.h"
#include "dcc/dccchat.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "irc/ctcpintake.h"
#include "irc/ircline.h"
#include "irc/numericreplies.h"
#include "irc/ownnicks.h"
#include "irc/rawwindow.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "irc/serverlist.h"
#include "irc/servertree.h"
#include "platform/inifile.h"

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
      servertree_(std::make_unique<ServerTree>(*this)) {
  wiredcc();
  // Simulated clicks come without modifier keys.
  windows_->hooks.pickermousedown = [this](int x, int y, bool right) {
    picker_->pickermousedown(right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, x, y);
  };
  windows_->hooks.resetpickerscroll = [this] { picker_->resetpickerscroll(); };
  windows_->hooks.repaintpicker = [this] { picker_->Paint(); };
}

Client::~Client() {
  shutdown();
  ctcp_.reset();
  dccreceives_.reset();
  dccsends_.reset();
  dccchats_.reset();
  server_.reset();
  servermsgview_.reset();
  windows_.reset();
  picker_.reset();
  // Objects closed with deleteLater go now, also when no event loop runs any more.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Client::wiredcc() {
  // Every listening port counts: the transfers' and the DCC chats'.
  auto freeport = [this] { return findfreeport(dccsends_->ports() + dccchats_->listeningports()); };
  dccchats_ = std::make_unique<DccChats>(clock_, *status_, *server_, *windows_, freeport);
  dccsends_ = std::make_unique<DccSends>(clock_, *status_, *server_, freeport);
  dccreceives_ = std::make_unique<DccReceives>(clock_, *status_, *server_, settings_, dir_.appdir());
  ctcp_ = std::make_unique<CtcpIntake>(CtcpIntake::Context{*server_, *status_, settings_, dialogs_, clock_,
                                                           *windows_, *dccsends_, *dccreceives_, *dccchats_});
  connect(server_.get(), &ServerLink::connectionended, this, [this] {
    ctcp_->reset();
    dccchats_->freeallchats();
    dccreceives_->freeallreceives();
    dccsends_->freeallsends();
  });
  connect(server_.get(), &ServerLink::lagsweep, this, [this] {
    dccchats_->dccchattimeouts();
    dccreceives_->sweepresumes();
  });
  // CTCP inside PRIVMSG and NOTICE; the other user messages are built with the chat windows.
  server_->hooks.processusermessage = [this](const QString& text) {
    const IrcLine line = parseircline(text);
    if (line.command.compare(QLatin1String("PRIVMSG"), Qt::CaseInsensitive) == 0)
      ctcp_->processrequest(line);
    else if (line.command.compare(QLatin1String("NOTICE"), Qt::CaseInsensitive) == 0)
      ctcp_->processreply(line);
  };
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
  dccchats_->freeallchats();
  phase("transfers");
  dccsends_->freeallsends();
  dccreceives_->freeallreceives();
  ctcp_->reset();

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
