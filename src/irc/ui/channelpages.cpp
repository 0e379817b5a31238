/*
 * Builds the channel panel: one tab for the favourite channels and one for the channel list with
 * its filters and archives. The pages keep little state of their own. Clicks go to slots of the
 * models, a change of the current row is reported through setselected, and the models' signals run
 * the sync methods, which read the state back into the widgets. Each constructor connects first
 * and then syncs once, since no signal has announced the initial state. The pages hold references
 * to the models, which must therefore outlive them.
 */
#include "irc/ui/channelpages.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/dialogbutton.h"
#include "base/ui/settingsbinder.h"
#include "base/ui/toolbutton.h"
#include "irc/channellist.h"
#include "irc/favourites.h"
#include "irc/serverlink.h"

namespace {

// The selection stays visible while the focus is elsewhere.
void keepselectionvisible(QTreeView* view) {
  // Works on a copy of the view's palette and gives the inactive group the active highlight
  // colours. Background and text are copied together, as one without the other could make the
  // selected row hard to read.
  QPalette palette = view->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  view->setPalette(palette);
}

// Makes a tree view act as a flat table: no branch marks, no expanding, whole rows, one at a time,
// which fits the single row number the pages pass to their models. Uniform heights spare the view
// from measuring every row of a long list. The caller must set the model before it connects to
// selectionModel(), because setModel installs a new selection model.
QTreeView* listview(QWidget* parent, const char* name) {
  auto* view = new QTreeView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  keepselectionvisible(view);
  return view;
}

QLineEdit* lineedit(QWidget* parent, const char* name, const QString& placeholder) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setPlaceholderText(placeholder);
  return e;
}

}  // namespace

FavouritesPage::FavouritesPage(Favourites& favourites, Settings& settings, SettingsBinder& binder, QWidget* parent)
    : QWidget(parent), favourites_(favourites) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  bar->setObjectName("favoritetoolbar");
  layout->addWidget(bar);
  ToolButton31 = toolbutton(bar, "ToolButton31", "Add", "Add Favorite Channel");
  ToolButton32 = toolbutton(bar, "ToolButton32", "Edit", "Edit Selected Channel");
  ToolButton22 = toolbutton(bar, "ToolButton22", "Remove", "Remove Selected Channel");
  ToolButton9 = toolbutton(bar, "ToolButton9", "Join", "Join Selected Channel");
  ToolButton48 = toolbutton(bar, "ToolButton48", "Website", "Go to the Channel Website");
  ToolButton44 = toolbutton(bar, "ToolButton44", "Invite", "Invite a User to a Channel");

  ListView1 = listview(this, "ListView1");
  ListView1->setModel(&favourites);
  // One width for each of the columncount columns; a new column needs an entry here too, or the
  // loop reads past the array. The widths are set after setModel because the header has no
  // sections to resize before that.
  const int widths[] = {120, 250, 80, 200, 200};
  for (int c = 0; c < Favourites::columncount; ++c) ListView1->setColumnWidth(c, widths[c]);
  // Mouse presses arrive at the viewport and not at the view itself, so the filter has to sit
  // there.
  ListView1->viewport()->installEventFilter(this);
  layout->addWidget(ListView1, 1);

  auto* row = new QHBoxLayout;
  CheckBox1 = new QCheckBox("Auto-Join when you are Invited to a Channel", this);
  CheckBox1->setObjectName("CheckBox1");
  row->addWidget(CheckBox1);
  row->addStretch();
  Edit5 = lineedit(this, "Edit5", "Channel Name");
  Edit6 = lineedit(this, "Edit6", "Password");
  Edit6->setEchoMode(QLineEdit::Password);
  Button5 = dialogbutton(this, "Button5", "Join");
  row->addWidget(Edit5);
  row->addWidget(Edit6);
  row->addWidget(Button5);
  layout->addLayout(row);

  // The check box is bound to the user's settings, while the channel name and password fields are
  // bound to the controls of the favourites model.
  binder.check(CheckBox1, &settings.you.CheckBox1);
  binder.edit(Edit5, &favourites.controls.Edit5);
  binder.edit(Edit6, &favourites.controls.Edit6);
  connect(ToolButton31, &QToolButton::clicked, &favourites, &Favourites::ToolButton31Click);
  connect(ToolButton32, &QToolButton::clicked, &favourites, &Favourites::ToolButton32Click);
  connect(ToolButton22, &QToolButton::clicked, &favourites, &Favourites::ToolButton22Click);
  connect(ToolButton9, &QToolButton::clicked, &favourites, &Favourites::ToolButton9Click);
  connect(ToolButton48, &QToolButton::clicked, &favourites, &Favourites::ToolButton48Click);
  connect(ToolButton44, &QToolButton::clicked, &favourites, &Favourites::ToolButton44Click);
  connect(Button5, &QPushButton::clicked, &favourites, &Favourites::Button5Click);
  // Keeps the model's selected row equal to the view's current row; -1 stands for no row.
  connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { favourites_.setselected(current.isValid() ? current.row() : -1); });
  // The first press of the double click has already made the row current. The button states are
  // refreshed before the join, which then takes the same slot as the "Join" button.
  connect(ListView1, &QTreeView::doubleClicked, this, [this] {
    favourites_.setfavoritebuttons();
    favourites_.ToolButton9Click();
  });
  connect(&favourites, &Favourites::buttonsChanged, this, &FavouritesPage::syncbuttons);
  connect(&favourites, &Favourites::rowFocused, this, &FavouritesPage::focusrow);
  // A reset clears the view's current row without a signal, so the model still knows its selected
  // row and the view can be put back on it. A negative number means there is nothing to restore.
  connect(&favourites, &QAbstractItemModel::modelReset, this, [this] {
    if (favourites_.selected() >= 0) focusrow(favourites_.selected());
  });
  syncbuttons();
}

// Copies the model's button states to five of the six tool buttons; ToolButton44 is not touched
// here.
void FavouritesPage::syncbuttons() {
  const Favourites::Buttons& b = favourites_.buttons();
  ToolButton31->setEnabled(b.ToolButton31);
  ToolButton32->setEnabled(b.ToolButton32);
  ToolButton22->setEnabled(b.ToolButton22);
  ToolButton9->setEnabled(b.ToolButton9);
  ToolButton48->setEnabled(b.ToolButton48);
}

// Moves the view to a row the model chose. Setting the current index also fires currentRowChanged,
// so setselected is called with the row again when it differs from the view's current one.
void FavouritesPage::focusrow(int row) {
  const QModelIndex index = favourites_.index(row, 0);
  ListView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ListView1->scrollTo(index);
  // Only a visible page takes the focus, so a change of row on the hidden tab does not claim it.
  if (isVisible()) ListView1->setFocus();
}

// Sees the presses on the list before the view does, which lets the model pick a row even where
// the view has none under the mouse.
bool FavouritesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    // Below the rows the last row is taken first; the right button then edits it.
    if (!ListView1->indexAt(e->position().toPoint()).isValid()) favourites_.pressedbelowrows();
    // Returning true ends the event here: the view never gets the right press, so it does not move
    // the selection itself, and the edit works with the row the model holds.
    if (e->button() == Qt::RightButton) {
      favourites_.ToolButton32Click();
      return true;
    }
  }
  // Everything else, left presses included, goes on to the view for its normal selection and
  // double-click handling.
  return QWidget::eventFilter(watched, event);
}

// The list supplies the rows, the filter values and the busy state; the link adds whether the
// login already allows getting a list and filtering it.
ChannelListPage::ChannelListPage(ChannelList& list, ServerLink& link, QWidget* parent)
    : QWidget(parent), list_(list), link_(link) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  bar->setObjectName("chanlisttoolbar");
  layout->addWidget(bar);
  ToolButton8 = toolbutton(bar, "ToolButton8", "Get List", "Get Channel List");
  ToolButton41 = toolbutton(bar, "ToolButton41", "Special", "Use Special Channel List Processing");
  ToolButton41->setCheckable(true);
  ToolButton12 = toolbutton(bar, "ToolButton12", "Favorite", "Add Selected Channel to Favorite Channels List");
  ToolButton10 = toolbutton(bar, "ToolButton10", "Re-Filter", "Re-Filter Channel List");
  smutcheck = toolbutton(bar, "smutcheck", "No Adult", "Remove Adult Topics");
  smutcheck->setCheckable(true);
  ToolButton21 = toolbutton(bar, "ToolButton21", "Join", "Join Selected Channel");
  Label3 = new QLabel(list.Label3(), this);
  Label3->setObjectName("Label3");
  bar->addWidget(Label3);

  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  auto* left = new QVBoxLayout;
  body->addLayout(left, 1);
  // The captions stand over the columns of the lines, which a fixed-pitch font keeps aligned.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QFontMetrics metrics(fixed);
  auto* captions = new QWidget(this);
  captions->setObjectName("chanlistheader");
  auto* heads = new QHBoxLayout(captions);
  heads->setContentsMargins(0, 0, 0, 0);
  heads->setSpacing(0);
  // The second value is the column's width in characters, 0 for the one that takes the remaining
  // space. With a font 8 pixels wide, " Channel" gets 27 * 8 = 216 pixels and "Users" 64, so
  // "Topic" starts at 280. These counts must match the padding of the list's lines.
  const std::pair<const char*, int> columns[] = {{" Channel", 27}, {"Users", 8}, {"Topic", 0}};
  for (const auto& [text, chars] : columns) {
    auto* label = new QLabel(QString::fromLatin1(text), captions);
    if (chars > 0) label->setFixedWidth(metrics.horizontalAdvance(QString(chars, 'x')));
    heads->addWidget(label, chars > 0 ? 0 : 1);
  }
  left->addWidget(captions);
  ListBox1 = listview(this, "ListBox1");
  // The captions widget above replaces the view's own header.
  ListBox1->setHeaderHidden(true);
  ListBox1->setFont(fixed);
  // A stretched last section would hold the only column to the viewport's width. Without it
  // synccontrols can make the column wider, and the horizontal scroll bar appears when it is
  // needed.
  ListBox1->header()->setStretchLastSection(false);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListBox1->setModel(&list);
  left->addWidget(ListBox1, 1);
  // Tells the list which font its lines are drawn in. A font sized in pixels reports a point size
  // of -1, and then 9 is passed instead.
  list.font = FontSpec{fixed.family(), fixed.pointSize() > 0 ? fixed.pointSize() : 9};

  auto* right = new QVBoxLayout;
  body->addLayout(right);
  auto* filterbox = new QGroupBox(" Filter Settings ", this);
  auto* filters = new QVBoxLayout(filterbox);
  CheckBox7 = new QCheckBox("Keyword", filterbox);
  CheckBox7->setObjectName("CheckBox7");
  Edit1 = new QLineEdit(filterbox);
  Edit1->setObjectName("Edit1");
  filters->addWidget(CheckBox7);
  filters->addWidget(Edit1);
  // Builds one captioned number field in the filter box. The range clamps the start value, so 6000
  // would show as 5000. The two pointers are captured by value, and the widgets belong to the
  // filter box.
  auto spin = [filterbox, filters](const char* name, const QString& caption, int value) {
    auto* s = new QSpinBox(filterbox);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(1, 5000);
    s->setValue(value);
    filters->addWidget(new QLabel(caption, filterbox));
    filters->addWidget(s);
    return s;
  };
  SpinEdit1 = spin("SpinEdit1", "Min. Users", list.controls.SpinEdit1);
  SpinEdit3 = spin("SpinEdit3", "Max Users", list.controls.SpinEdit3);
  right->addWidget(filterbox);
  auto* archivebox = new QGroupBox("Archived Channel Lists ", this);
  auto* archives = new QVBoxLayout(archivebox);
  FileListBox2 = new QListWidget(archivebox);
  FileListBox2->setObjectName("FileListBox2");
  archives->addWidget(FileListBox2, 1);
  auto* buttons = new QHBoxLayout;
  Button2 = dialogbutton(archivebox, "Button2", "Load");
  Button3 = dialogbutton(archivebox, "Button3", "Delete");
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  archives->addLayout(buttons);
  right->addWidget(archivebox, 1);
  channelguage = new QProgressBar(this);
  channelguage->setObjectName("channelguage");
  channelguage->setOrientation(Qt::Vertical);
  channelguage->setTextVisible(false);
  body->addWidget(channelguage);

  // The stored filter values are loaded before the connections below exist, so filling the widgets
  // does not write back to the list.
  CheckBox7->setChecked(list.controls.CheckBox7);
  Edit1->setText(list.controls.Edit1);
  // These handlers only store the new value in the list's controls. None of them filters again by
  // itself; ToolButton10 below runs chanlistrefilter for that.
  connect(CheckBox7, &QCheckBox::toggled, this, [this](bool on) { list_.controls.CheckBox7 = on; });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { list_.controls.Edit1 = text; });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { list_.controls.SpinEdit1 = v; });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int v) { list_.controls.SpinEdit3 = v; });
  connect(ToolButton41, &QToolButton::toggled, this, [this](bool on) { list_.controls.ToolButton41 = on; });
  connect(smutcheck, &QToolButton::toggled, this, [this](bool on) { list_.controls.smutcheck = on; });
  connect(ToolButton8, &QToolButton::clicked, &list, &ChannelList::ToolButton8Click);
  connect(ToolButton10, &QToolButton::clicked, &list, &ChannelList::chanlistrefilter);
  connect(ToolButton12, &QToolButton::clicked, &list, &ChannelList::ToolButton12Click);
  connect(ToolButton21, &QToolButton::clicked, &list, &ChannelList::ToolButton21Click);
  // The first press of the double click has already made the row current, so setselected has
  // reported it by the time the join slot runs.
  connect(ListBox1, &QTreeView::doubleClicked, &list, &ChannelList::ToolButton21Click);
  connect(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { list_.setselected(current.isValid() ? current.row() : -1); });
  // The archive's name is looked up at the moment of the click, so it follows the current item
  // even after the archive list was refilled. Without a current item an empty name is passed.
  connect(Button2, &QPushButton::clicked, this, [this] { list_.chanlistload(selectedarchive()); });
  connect(FileListBox2, &QListWidget::itemDoubleClicked, this, [this] { list_.chanlistload(selectedarchive()); });
  connect(Button3, &QPushButton::clicked, this, [this] { list_.chanlistdelete(selectedarchive()); });
  // The enabled states depend on two sources, so a change in the list and a change in the link
  // both run synccontrols.
  connect(&list, &ChannelList::controlsChanged, this, &ChannelListPage::synccontrols);
  connect(&link, &ServerLink::controlsChanged, this, &ChannelListPage::synccontrols);
  connect(&list, &ChannelList::archivesChanged, this, &ChannelListPage::syncarchives);
  connect(&list, &ChannelList::gaugeChanged, this, &ChannelListPage::syncgauge);
  connect(&list, &ChannelList::labelChanged, this, [this] { Label3->setText(list_.Label3()); });
  synccontrols();
  syncarchives();
  syncgauge();
}

QString ChannelListPage::selectedarchive() const {
  const QListWidgetItem* item = FileListBox2->currentItem();
  return item ? item->text() : QString();
}

// Sets the enabled states from scratch on each call, so the order in which the two senders signal
// does not matter. While the list is busy the buttons and the archive list are off, but the rows
// stay usable.
void ChannelListPage::synccontrols() {
  const bool on = !list_.busy();
  // The element type is written out because the members are of different widget classes, from
  // which no common type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton21, ToolButton12, ToolButton10, ToolButton41,
                                                    FileListBox2, Button2, Button3})
    w->setEnabled(on);
  // Getting a list and the adult filter wait for the first login.
  ToolButton8->setEnabled(on && link_.controls().ToolButton8);
  smutcheck->setEnabled(on && link_.controls().smutcheck);
  // The column gets the larger of the list's Tag plus 8 pixels and the visible width: a Tag of 900
  // in a viewport of 600 gives 908 and a scroll bar, a Tag of 300 gives 600, so the rows fill the
  // view. The width is left alone while the list is busy.
  if (on) ListBox1->setColumnWidth(0, std::max(list_.Tag() + 8, ListBox1->viewport()->width()));
}

void ChannelListPage::syncarchives() {
  // The name must be saved before clear() drops the current item. It is then looked up by its
  // exact text, as its position may have changed; if that archive is gone, it is not selected
  // again.
  const QString current = selectedarchive();
  FileListBox2->clear();
  FileListBox2->addItems(list_.archives());
  const QList<QListWidgetItem*> found = FileListBox2->findItems(current, Qt::MatchExactly);
  if (!found.isEmpty()) FileListBox2->setCurrentItem(found.first());
}

void ChannelListPage::syncgauge() {
  // The range goes first because the progress bar ignores a value outside its present range: 300
  // would be lost while the maximum is still 100.
  channelguage->setRange(0, std::max(0, list_.gaugemax()));
  // A negative maximum counts as 0, since std::clamp needs an upper bound not below the lower one.
  // A position of 620 with a maximum of 500 shows as 500.
  channelguage->setValue(std::clamp(list_.gaugeposition(), 0, std::max(0, list_.gaugemax())));
}

// Fills a panel that must not have a layout yet, as Qt refuses a second one. Both pages and the
// tab widget are children of the panel and are deleted with it; the models and settings stay with
// the caller. The favourites are added first and so are the tab shown at the start.
void buildchannelpanel(QWidget* channelpanel, Favourites& favourites, ChannelList& list, ServerLink& link,
                       Settings& settings, SettingsBinder& binder) {
  auto* layout = new QVBoxLayout(channelpanel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* channeltab = new QTabWidget(channelpanel);
  channeltab->setObjectName("channeltab");
  layout->addWidget(channeltab);
  auto* TabSheet7 = new FavouritesPage(favourites, settings, binder, channeltab);
  TabSheet7->setObjectName("TabSheet7");
  channeltab->addTab(TabSheet7, "Favorite Channels");
  auto* TabSheet8 = new ChannelListPage(list, link, channeltab);
  TabSheet8->setObjectName("TabSheet8");
  channeltab->addTab(TabSheet8, "Channel List");
}
