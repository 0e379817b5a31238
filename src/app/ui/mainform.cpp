/*
 * Builds the main window around a Client and links the two. The constructor creates the client,
 * then buildframe makes the toolbar, the picker, the stacked category pages with the settings
 * tabs, the status bar and the dialogs. The first show runs FormShow, which starts the client,
 * loads the bound controls and restores the placement. Resizing and splitter moves make the picker
 * tile its windows again. Closing, the Exit button and the destructor all meet in FormClose, which
 * stores the placement and shuts the client down.
 */
#include "app/ui/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/client.h"
#include "app/importsettings.h"
#include "app/ui/browserpages.h"
#include "app/ui/dialogforms.h"
#include "app/ui/youpage.h"
#include "base/statuslist.h"
#include "base/ui/fielddialog.h"
#include "base/ui/toolbutton.h"
#include "base/ui/txsplitter.h"
#include "chat/chatlinks.h"
#include "chat/chatwindows.h"
#include "chat/picker.h"
#include "chat/ui/chattextwidget.h"
#include "chat/ui/themedialogs.h"
#include "chat/ui/themepage.h"
#include "chat/ui/chatwindowhost.h"
#include "chat/ui/pickerpanel.h"
#include "chat/windowlist.h"
#include "commands/chatmenu.h"
#include "commands/commands.h"
#include "commands/ui/menumodpage.h"
#include "dcc/fileselect.h"
#include "dcc/ui/dccpages.h"
#include "irc/serverlink.h"
#include "irc/ui/channelpages.h"
#include "irc/ui/ignorepage.h"
#include "irc/ui/notifypage.h"
#include "irc/ui/privatechatpage.h"
#include "irc/ui/serverinfopage.h"
#include "irc/ui/serverspage.h"
#include "scripts/eventsounds.h"
#include "scripts/ui/scriptingpage.h"
#include "scripts/ui/soundpage.h"

namespace {

// The category pages lie on top of each other in masterpanel; the one that is visible fills it.
QWidget* page(QWidget* master, const char* name) {
  // The master must already have a layout, since the page is added to it. Pages start hidden,
  // because a layout shares its room among all visible widgets and two shown pages would split the
  // area.
  auto* w = new QWidget(master);
  w->setObjectName(name);
  master->layout()->addWidget(w);
  w->hide();
  return w;
}

}  // namespace

Tmainform::Tmainform(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(this), popups_(this) {
  setObjectName("mainform");
  // The client is given the window's clock, dialogs and measurer, and buildframe reads the client
  // almost from its first line, so it has to exist before that call.
  client_ = std::make_unique<Client>(programFolder, clock_, dialogs_, measurer_);
  connect(&shutdownsignals_, &ShutdownSignals::received, this, &QWidget::close);
  buildframe();
  // Comes after buildframe because resizing leads to FormResize, which uses the status bar's
  // widgets.
  resize(800, 553);
}

// Covers a window destroyed without a close event; after a normal close the tests in FormClose
// make this call do nothing.
Tmainform::~Tmainform() { FormClose(); }

void Tmainform::buildframe() {
  auto* toolbar = addToolBar("Main");
  toolbar->setObjectName("Toolbar971");
  ToolButton1_ = toolbutton(toolbar, "ToolButton1", "Clear", "Clear Status List");
  auto* ToolButton7 = toolbutton(toolbar, "ToolButton7", "Auto-Log", "Auto-Log all Chats");
  ToolButton7->setCheckable(true);
  binder_.check(ToolButton7, &client_->settings().toolbar.ToolButton7);
  // Connect, Disconnect and the recent servers stand on the server tree's toolbar.
  auto* ToolButton78 = toolbutton(toolbar, "ToolButton78", "Help", "Help");
  connect(ToolButton78, &QToolButton::clicked, this, [this] { client_->wwwdde().openhelp(); });
  ToolButton33_ = toolbutton(toolbar, "ToolButton33", "Exit", "Exit Program");
  connect(ToolButton1_, &QToolButton::clicked, this, &Tmainform::ToolButton1Click);
  connect(ToolButton33_, &QToolButton::clicked, this, &Tmainform::ToolButton33Click);

  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  pickersplitter_ = new Txsplitter(Qt::Horizontal, central);
  pickersplitter_->setObjectName("pickersplitter");
  pickersplitter_->setHandleWidth(3);
  row->addWidget(pickersplitter_);

  pickerholder_ = new QWidget(pickersplitter_);
  pickerholder_->setObjectName("pickerholder");
  auto* holderLayout = new QVBoxLayout(pickerholder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  picker_ = new TPickerpanel(client_->picker(), pickerholder_);
  holderLayout->addWidget(picker_);

  masterpanel_ = new QWidget(pickersplitter_);
  masterpanel_->setObjectName("masterpanel");
  auto* master = new QVBoxLayout(masterpanel_);
  master->setContentsMargins(0, 0, 0, 0);
  master->setSpacing(0);
  pages_ = new QWidget(masterpanel_);
  pages_->setObjectName("pages");
  auto* pagesLayout = new QVBoxLayout(pages_);
  pagesLayout->setContentsMargins(0, 0, 0, 0);
  pagesLayout->setSpacing(0);
  master->addWidget(pages_, 1);
  // The panel host and the window host both get pages_ as their widget, the same one the category
  // pages lie in. The host objects belong to this window; the picker and the chat windows only
  // receive pointers to them.
  panelhost_ = std::make_unique<WidgetPanelHost>(pages_);
  client_->picker().sethost(panelhost_.get());
  windowhost_ = std::make_unique<WidgetWindowHost>(pages_, &client_->commands());
  client_->chatwindows().sethost(windowhost_.get());
  windowhost_->setmenuopener(&client_->chatmenu());
  client_->chatmenu().setpopups(&popups_);
  // Web links in chat text open in the browser.
  connect(&client_->chatlinks(), &ChatLinks::openurlrequested, this,
          [this](const QString& url) { client_->wwwdde().openurl(url); });
  connect(&client_->picker(), &Picker::activesettingspageshown, this, &Tmainform::activesettingspageshown);

  settingspanel_ = page(pages_, "settingspanel");
  settingstab_ = new QTabWidget(settingspanel_);
  settingstab_->setObjectName("settingstab");
  (new QVBoxLayout(settingspanel_))->addWidget(settingstab_);
  // Object name and caption of each tab, in tab order. The name chooses the page built below, and
  // activesettingspageshown recognises a page by it, so a renamed entry has to change in those
  // places too.
  const char* tabs[][2] = {
      {"TabSheet9", "Servers"},      {"TabSheet10", "You"},         {"TabSheet11", "Themes"},
      {"TabSheet12", "Scripting"},   {"TabSheet13", "Notify List"}, {"TabSheet14", "Ignore"},
      {"TabSheet15", "Server Info"}, {"TabSheet2", "Sound"},        {"TabSheet16", "Misc"},
      {"TabSheet17", "Menu Mod"},    {"TabSheet4", "About"}};
  for (const auto& t : tabs) {
    QWidget* sheet;
    // The names are C strings, so their characters are compared; == would compare addresses. A
    // name without a branch of its own gets an empty page from the last else.
    if (qstrcmp(t[0], "TabSheet9") == 0) {
      sheet = serverspage_ = new ServersPage(client_->servertree(), client_->serverlink(),
                                             client_->recentservers(), settingstab_);
      binder_.check(serverspage_->ToolButton4, &client_->settings().toolbar.ToolButton4);
      QToolButton* importbutton =
          toolbutton(serverspage_->ToolBar3, "importbutton", "Import", "Import settings");
      connect(importbutton, &QToolButton::clicked, this, [this] { client_->settingsimport().importbuttonClick(); });
      // An import can change the name, e-mail and ident texts behind the controls' backs. Each is
      // reloaded by the address of its setting, the same way the binder is told about an alias
      // list change in FormShow.
      connect(&client_->settingsimport(), &SettingsImport::identitychanged, this, [this] {
        Settings::You& you = client_->settings().you;
        for (const QString* value : {&you.nametext, &you.emailtext, &you.identdtext}) binder_.reload(value);
      });
    } else if (qstrcmp(t[0], "TabSheet10") == 0)
      sheet = new YouPage(*client_, binder_, settingstab_);
    else if (qstrcmp(t[0], "TabSheet16") == 0)
      sheet = new MiscPage(client_->settings(), client_->posters(), client_->wwwdde(), client_->dialogs(),
                           client_->dir(), binder_, settingstab_);
    else if (qstrcmp(t[0], "TabSheet2") == 0)
      sheet = new SoundPage(client_->settings(), client_->sounds(), binder_, settingstab_);
    else if (qstrcmp(t[0], "TabSheet12") == 0)
      sheet = new ScriptingPage(client_->scripts(), client_->dialogs(), settingstab_);
    else if (qstrcmp(t[0], "TabSheet11") == 0)
      sheet = new ThemePage(
          client_->themeeditor(), [this] { return client_->serverlink().mynick(); }, settingstab_);
    else if (qstrcmp(t[0], "TabSheet4") == 0)
      sheet = new AboutPage(client_->wwwdde(), settingstab_);
    else if (qstrcmp(t[0], "TabSheet14") == 0)
      sheet = ignorepage_ = new IgnorePage(client_->ignorelist(), client_->settings(), binder_, settingstab_);
    else if (qstrcmp(t[0], "TabSheet13") == 0)
      sheet = new NotifyPage(client_->notifylist(), settingstab_);
    else if (qstrcmp(t[0], "TabSheet15") == 0)
      sheet = new ServerInfoPage(client_->serverlink(), settingstab_);
    else if (qstrcmp(t[0], "TabSheet17") == 0)
      sheet = new MenuModPage(client_->menumods(), settingstab_);
    else
      sheet = new QWidget(settingstab_);
    // The name goes on the page itself. Where a scroll area is wrapped around it, the area gets a
    // name of its own, as in "TabSheet10scroll", so the two stay distinct.
    sheet->setObjectName(t[0]);
    // The tallest pages set the lowest the main window can be; in a scroll area of their own they
    // let it fit a small screen, and look the same where there is room.
    if (qstrcmp(t[0], "TabSheet10") == 0 || qstrcmp(t[0], "TabSheet16") == 0) {
      auto* area = new QScrollArea(settingstab_);
      area->setObjectName(QString::fromLatin1(t[0]) + "scroll");
      area->setFrameShape(QFrame::NoFrame);
      // Makes the page follow the size of the area. Without it the page would keep its own size
      // and leave the rest of a large window empty.
      area->setWidgetResizable(true);
      area->viewport()->setAutoFillBackground(false);
      area->setWidget(sheet);
      settingstab_->addTab(area, t[1]);
      // The area is already the tab; going on would add the page as a second tab and take it out
      // of the area.
      continue;
    }
    settingstab_->addTab(sheet, t[1]);
  }
  Panel35_ = page(pages_, "Panel35");
  channelpanel_ = page(pages_, "channelpanel");
  buildchannelpanel(channelpanel_, client_->favourites(), client_->channellist(), client_->serverlink(),
                    client_->settings(), binder_);
  privatechatpanel_ = page(pages_, "privatechatpanel");
  buildprivatechatpage(privatechatpanel_, client_->settings(), client_->chatrequests(), binder_);
  dccchatpanel_ = page(pages_, "dccchatpanel");
  builddccchatpage(dccchatpanel_, client_->settings(), client_->dccchats(), binder_);
  filepanel_ = page(pages_, "filepanel");
  buildfilepage(filepanel_, client_->settings(), client_->dccsends(), client_->dccreceives(),
                client_->fileselect(), client_->fileserver(), binder_);
  // Filled only now, when all six pages exist. The list holds plain pointers; the pages belong to
  // pages_.
  client_->categorypages = {settingspanel_,    Panel35_,      channelpanel_,
                            privatechatpanel_, dccchatpanel_, filepanel_};

  statuspanel_ = new QWidget(masterpanel_);
  statuspanel_->setObjectName("statuspanel");
  statuspanel_->setFixedHeight(26);
  auto* bar = new QHBoxLayout(statuspanel_);
  bar->setContentsMargins(3, 2, 5, 2);
  scroller_ = new PickerScroller(client_->picker(), statuspanel_);
  bar->addWidget(scroller_);
  // The visibility is set before the margins, because layoutstatusbar reads it from the scroller.
  connect(&client_->picker(), &Picker::setscrollervisible, this, [this](bool visible) {
    scroller_->setVisible(visible);
    layoutstatusbar();
  });
  statuslist_ = new QComboBox(statuspanel_);
  statuslist_->setObjectName("statuslist");
  statuslist_->setEditable(false);
  statuslist_->setModel(&client_->status().model());
  bar->addWidget(statuslist_);
  master->addWidget(statuspanel_);
  // Moves the shown entry to the last one, index count - 1. With an empty list that is -1, which
  // shows no entry.
  connect(&client_->status(), &StatusList::newestChanged, this,
          [this] { statuslist_->setCurrentIndex(statuslist_->count() - 1); });
  // The activated signal comes only from a choice by the user, so the setCurrentIndex calls here
  // and in statuslistChange can't set off another round.
  connect(statuslist_, &QComboBox::activated, this, &Tmainform::statuslistChange);

  pickersplitter_->addWidget(pickerholder_);
  pickersplitter_->addWidget(masterpanel_);
  pickersplitter_->setStretchFactor(1, 1);
  // The widths 110 and 690 add up to the 800 of the window's first size. With stretch on the
  // second pane alone, later growth goes to the pages and the picker keeps its width.
  pickersplitter_->setSizes({110, 690});
  connect(pickersplitter_, &QSplitter::splitterMoved, this, [this] { client_->picker().tilewindows(); });
  // Both ways of changing the picker's width, dragging and the double click below, change the room
  // for the chat windows, so both tile them again.
  connect(pickersplitter_, &Txsplitter::wmlbuttondblclk, this, [this] {
    pickersplitter_->setfirstwidth(client_->picker().pickerfitwidth());
    client_->picker().tilewindows();
  });
  // Connected after the tabs are added: the first addTab moves the current index from -1 to 0, and
  // the picker would be told of a shown page during the build.
  connect(settingstab_, &QTabWidget::currentChanged, this, &Tmainform::settingstabChange);
  setCentralWidget(central);

  // The program's dialogs: created hidden after the main window and kept for the whole run.
  for (FieldDialog* d : createdialogs(this)) dialogs_.add(d);
  // The colour dialog is not in the table, so it is registered separately, after the others.
  dialogs_.add(new ColorDialog1(this));
}

// Turns the first show into the program's start. As long as the client isn't started, showing the
// window leads to FormShow; later shows and each hide only pass through to QMainWindow.
void Tmainform::setVisible(bool visible) {
  // A state set after the window is mapped can reach the window manager before it manages the
  // window, and is lost: the first show carries it.
  if (visible && !client_->started() && !isVisible() && client_->maximisedatstart())
    setWindowState(windowState() | Qt::WindowMaximized);
  QMainWindow::setVisible(visible);
  if (visible && !client_->started()) FormShow();
}

// Runs the start in order: the client first, since the steps after it use its server message view,
// settings and caption. The placement comes last, when the window's contents are complete.
void Tmainform::FormShow() {
  client_->startup();
  showservermsgview();
  // The alias list can be changed by a command as well as on the "Misc" page, so the page's text
  // is loaded again from the setting.
  connect(&client_->commands(), &Commands::aliaslistChanged, this,
          [this] { binder_.reload(&client_->settings().misc.aliaslist); });
  binder_.load();
  settingspanel_->show();
  settingstab_->setCurrentIndex(0);
  setWindowTitle(client_->caption());
  picker_->update();
  applyplacement();
}

void Tmainform::showservermsgview() {
  // Button12 lies behind the view and only takes the focus, so the view's scroll bar never keeps it.
  auto* Button12 = new QPushButton(Panel35_);
  Button12->setObjectName("Button12");
  Button12->setGeometry(0, 0, 1, 1);
  auto* layout = new QVBoxLayout(Panel35_);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new ChatTextWidget(client_->servermsgview(), Panel35_);
  view->setObjectName("servermsgview");
  // Tested first because focus given to a hidden widget would take effect only later, when it
  // shows, and a disabled one can't take it.
  view->focusrule = [this, Button12] {
    if (Panel35_->isVisible() && Button12->isEnabled()) Button12->setFocus();
  };
  layout->addWidget(view);
}

// Only "0" restores the stored rectangle. Any other text, an empty one included, maximises the
// window.
void Tmainform::applyplacement() {
  const Settings& s = client_->settings();
  if (s.winstate == "0") {
    setWindowState(Qt::WindowNoState);
    setGeometry(s.winx, s.winy, s.winwidth, s.winheight);
  } else {
    setWindowState(Qt::WindowMaximized);
  }
}

void Tmainform::storeplacement() {
  Settings& s = client_->settings();
  // A maximised or minimised window leaves the stored rectangle alone, so the last normal size and
  // position survive. Both states are stored as "1", so a window closed while minimised comes back
  // maximised.
  if (isMaximized() || isMinimized()) {
    s.winstate = "1";
  } else {
    // The same geometry that applyplacement restores: the frame's position with the inner size
    // would move the window by its frame on every start.
    s.winstate = "0";
    const QRect g = geometry();
    s.winx = g.x();
    s.winy = g.y();
    s.winwidth = g.width();
    s.winheight = g.height();
  }
}

void Tmainform::closeEvent(QCloseEvent* e) {
  FormClose();
  e->accept();
}

// Several paths lead here, so the first line lets the shutdown run only for a started client that
// isn't closing yet. A window that was never shown therefore can't overwrite the stored placement
// with its build size. The placement goes into the settings before the shutdown, while the client
// is still running.
void Tmainform::FormClose() {
  if (!client_->started() || client_->closing()) return;
  storeplacement();
  client_->shutdown();
  picker_->update();
}

// Does the shutdown first and then closes the window, whose close event calls FormClose once more
// without effect. quit ends the event loop even if another window is still open.
void Tmainform::ToolButton33Click() {
  FormClose();
  close();
  QApplication::quit();
}

void Tmainform::ToolButton1Click() { client_->status().clear(); }

void Tmainform::statuslistChange() {
  // The newest message stays shown: picking an older one selects the newest again.
  statuslist_->setCurrentIndex(statuslist_->count() - 1);
}

void Tmainform::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormResize();
}

// Does nothing while the client is closing. Otherwise the picker's scroll position is reset and
// the status bar laid out before the chat windows are tiled to the new size.
void Tmainform::FormResize() {
  if (client_->closing()) return;
  client_->picker().resetpickerscroll();
  layoutstatusbar();
  client_->picker().tilewindows();
}

void Tmainform::layoutstatusbar() {
  // The spin button stands at the left edge with the list 2 pixels beside it; without it the list
  // keeps 3 pixels from the edge.
  if (auto* bar = statuspanel_->layout()) {
    bar->setSpacing(2);
    // isHidden tells whether the scroller itself is hidden. isVisible would also be false while
    // the main window isn't shown, and would give the wrong margin then.
    bar->setContentsMargins(scroller_->isHidden() ? 3 : 0, 2, 5, 2);
  }
}

// Only tells the picker. The work for the page is done in activesettingspageshown, which runs on
// the picker's signal.
void Tmainform::settingstabChange() { client_->picker().settingspageshown(); }

void Tmainform::activesettingspageshown() {
  QWidget* current = settingstab_->currentWidget();
  // Two of the tabs are scroll areas, so the page inside is looked up first; the area's own name
  // would match none of the tests below. With no current tab the name is empty and nothing
  // happens.
  if (auto* area = qobject_cast<QScrollArea*>(current)) current = area->widget();
  const QString page = current ? current->objectName() : QString();
  if (page == "TabSheet10") {
    // youpageshown: the "You" page has nothing to do when it shows.
  } else if (page == "TabSheet9") {
    // serverspageshown: the "Servers" page has nothing to do when it shows.
  } else if (page == "TabSheet14") {
    ignorepage_->layoutignorepage();
  }
}
