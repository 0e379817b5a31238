/*
 * Builds the DCC chat page and the three-tab file page, and wires their controls to the settings
 * and the transfer objects. A control with a setting behind it goes to the binder with a pointer
 * into Settings, while the buttons call handlers on the core objects. The builders keep no state
 * of their own: the widgets belong to the page, and the connections use the page or one of its
 * widgets as context, so they end with it. The lambdas hold references, so the settings and the
 * core objects must outlive the page.
 */
#include "dcc/ui/dccpages.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "base/ui/startrow.h"
#include "base/ui/toolbutton.h"
#include "dcc/dccchat.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "dcc/fileselect.h"
#include "dcc/ui/fileserverpage.h"

namespace {

// A group of radio buttons, each bound to its value.
QGroupBox* radiogroup(QWidget* parent, const QString& title, SettingsBinder& binder,
                      std::initializer_list<std::tuple<const char*, const char*, bool*>> buttons) {
  // Radio buttons under one parent exclude each other in Qt, so this box is what makes the buttons
  // a single choice. The choice is spread over one bool per button, not one number, so a new
  // option needs a flag of its own. The caller puts the returned box into a layout.
  auto* group = new QGroupBox(title, parent);
  auto* rows = new QVBoxLayout(group);
  for (const auto& [name, caption, value] : buttons) {
    auto* b = new QRadioButton(caption, group);
    b->setObjectName(name);
    rows->addWidget(b);
    binder.check(b, value);
  }
  return group;
}

// A transfer list: one row per transfer, whole rows selected, several at once, read-only; the
// selection is the core's, so the remove buttons act on what the user selected.
QTreeView* transferview(QWidget* parent, const char* name, TransferList& rows) {
  auto* view = new QTreeView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRootIsDecorated(false);
  // Lets the view measure one row and reuse its height, which holds here because the rows show
  // single-line texts.
  view->setUniformRowHeights(true);
  view->setModel(&rows);
  // Has to follow setModel, which installs a fresh selection model of its own and would replace
  // this one. Qt also accepts only a selection model that was made for the model the view shows.
  view->setSelectionModel(&rows.selection());
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Without this a double click could start a cell editor; in the receiving list it is used to
  // open the file.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->header()->setStretchLastSection(true);
  return view;
}

}  // namespace

void builddccchatpage(QWidget* page, Settings& s, DccChats& chats, SettingsBinder& binder) {
  auto* layout = new QVBoxLayout(page);
  const auto [Edit19, Button14] = startrow(page, layout, "Start a DCC Chat with", "Edit19", "Button14");
  // The three flags stand for one setting with three outcomes, so code that sets one of them by
  // hand has to clear the other two.
  layout->addWidget(radiogroup(page, "When a User Requests a DCC Chat", binder,
                               {{"RadioButton8", "Prompt", &s.dcc.RadioButton8},
                                {"RadioButton7", "Ignore it", &s.dcc.RadioButton7},
                                {"RadioButton6", "Accept without Prompt", &s.dcc.RadioButton6}}));
  layout->addStretch();
  binder.edit(Edit19, &s.dcc.Edit19);
  // The nick is read from the setting at the moment of the click, not when the page is built. The
  // binding of Edit19 to the same field ties it to what the user typed.
  QObject::connect(Button14, &QPushButton::clicked, page,
                   [&chats, &s] { chats.Button14Click(s.dcc.Edit19); });
}

void buildfilepage(QWidget* page, Settings& s, DccSends& sends, DccReceives& receives,
                   FileSelect& fileselect, FileServer& fileserver, SettingsBinder& binder) {
  auto* PageControl1 = new QTabWidget(page);
  PageControl1->setObjectName("PageControl1");
  (new QVBoxLayout(page))->addWidget(PageControl1);

  auto* TabSheet3 = new QWidget(PageControl1);
  TabSheet3->setObjectName("TabSheet3");
  // Tabs appear in the order they are added: Sending, Receiving, then File Server.
  PageControl1->addTab(TabSheet3, "Sending");
  auto* sending = new QVBoxLayout(TabSheet3);
  auto* sendbar = new QToolBar(TabSheet3);
  QToolButton* ToolButton28 =
      toolbutton(sendbar, "ToolButton28", "Remove a File Transfer Task from List Below",
                 "Remove a File Transfer Task from List Below");
  QToolButton* ToolButton11 =
      toolbutton(sendbar, "ToolButton11", "Remove All Dead File Transfers", "Remove All Dead File Transfers");
  QToolButton* ToolButton6 = toolbutton(sendbar, "ToolButton6", "Send a File", "Send a File");
  sending->addWidget(sendbar);
  // Stretch 1 gives the list the spare height, and the toolbar keeps its natural one.
  sending->addWidget(transferview(TabSheet3, "outboundfilelist", sends.outboundfilelist()), 1);
  // No row is passed along. The view and the list share one selection model, and that is how the
  // handler can know which rows are meant.
  QObject::connect(ToolButton28, &QToolButton::clicked, page, [&sends] { sends.ToolButton28Click(); });
  QObject::connect(ToolButton11, &QToolButton::clicked, page, [&sends] { sends.ToolButton11Click(); });
  QObject::connect(ToolButton6, &QToolButton::clicked, page, [&fileselect] { fileselect.ToolButton6Click(); });

  auto* TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, "Receiving");
  auto* layout = new QVBoxLayout(TabSheet1);
  auto* receivebar = new QToolBar(TabSheet1);
  QToolButton* ToolButton45 =
      toolbutton(receivebar, "ToolButton45", "Remove a File Transfer Task from List Below",
                 "Remove a File Transfer Task from List Below");
  QToolButton* ToolButton47 = toolbutton(receivebar, "ToolButton47", "Remove All Dead File Transfers",
                                         "Remove All Dead File Transfers");
  QToolButton* ToolButton80 =
      toolbutton(receivebar, "ToolButton80", "Open Selected File", "Open Selected File");
  QToolButton* ToolButton82 =
      toolbutton(receivebar, "ToolButton82", "Show Filter Settings", "Show Filter Settings");
  // Makes the button hold its state and report it through toggled, which shows and hides the
  // filter panel further down.
  ToolButton82->setCheckable(true);
  layout->addWidget(receivebar);
  QTreeView* inboundfilelist = transferview(TabSheet1, "inboundfilelist", receives.inboundfilelist());
  layout->addWidget(inboundfilelist, 1);
  QObject::connect(ToolButton45, &QToolButton::clicked, page, [&receives] { receives.ToolButton45Click(); });
  QObject::connect(ToolButton47, &QToolButton::clicked, page, [&receives] { receives.ToolButton47Click(); });
  QObject::connect(ToolButton80, &QToolButton::clicked, page, [&receives] { receives.ToolButton80Click(); });
  // The clicked index is dropped and the button's handler runs instead: the press that begins a
  // double click has already reached the shared selection.
  QObject::connect(inboundfilelist, &QTreeView::doubleClicked, page,
                   [&receives] { receives.ToolButton80Click(); });
  // Opened by the desktop's handler for its type, never through a shell.
  QObject::connect(&receives, &DccReceives::openfile, page,
                   [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });

  auto* Panel29 = new QWidget(TabSheet1);
  Panel29->setObjectName("Panel29");
  // Matches the button's unchecked start. A child hidden explicitly stays hidden when its parent
  // is shown, so the panel waits for the first toggle.
  Panel29->setVisible(false);
  auto* filters = new QVBoxLayout(Panel29);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(radiogroup(Panel29, "On an Inbound File:", binder,
                                {{"RadioButton5", "Get File without Prompt", &s.dcc.RadioButton5},
                                 {"RadioButton3", "Prompt", &s.dcc.RadioButton3},
                                 {"RadioButton4", "Ignore It", &s.dcc.RadioButton4}}));
  auto* filterlist = new QPlainTextEdit(Panel29);
  filterlist->setObjectName("filterlist");
  // A long entry scrolls sideways instead of breaking, so one line on the screen is one line of
  // the stored text.
  filterlist->setLineWrapMode(QPlainTextEdit::NoWrap);
  filters->addWidget(filterlist, 1);
  binder.memo(filterlist, &s.receiving.filterlist);
  // List and panel both have stretch 1 and share the height while the panel is open. A hidden
  // widget takes no room in a layout, so closing it gives the list the whole height back.
  layout->addWidget(Panel29, 1);
  // The checked state is passed straight on as the visibility: true shows the panel, false hides
  // it.
  QObject::connect(ToolButton82, &QToolButton::toggled, Panel29, &QWidget::setVisible);

  auto* TabSheet5 = new QWidget(PageControl1);
  TabSheet5->setObjectName("TabSheet5");
  PageControl1->addTab(TabSheet5, "File Server");
  buildfileserverpage(TabSheet5, fileserver, s, binder);
}
