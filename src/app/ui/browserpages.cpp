/*
 * Builds two settings pages. On the first, clicks and mouse events go to Posters, which keeps the
 * state. Its changed signal brings that state back through showposters, so the widgets are redrawn
 * from one source and not by the handlers themselves. The browser path is held by TWwwDde and
 * shown in Edit21_, while the radio buttons, the path and the alias text are also bound to the
 * settings through the binder. The second page turns its two links into TWwwDde calls. The objects
 * passed in by reference are kept as references, so they must outlive the pages.
 */
#include "app/ui/browserpages.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "base/wwwdde.h"
#include "chat/poster.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"

MiscPage::MiscPage(Settings& s, Posters& posters, TWwwDde& wwwdde, Dialogs& dialogs, const AppDir& dir,
                   SettingsBinder& binder, QWidget* parent)
    : QWidget(parent), posters_(posters), wwwdde_(wwwdde), dialogs_(dialogs), dir_(dir) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Web Browser", this);
  group->setObjectName("GroupBoxWebBrowser");
  layout->addWidget(group);
  auto* aliasgroup = new QGroupBox("Aliases", this);
  auto* aliaslist = new QPlainTextEdit(aliasgroup);
  aliaslist->setObjectName("aliaslist");
  aliaslist->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(aliasgroup))->addWidget(aliaslist);
  // The stretch of 1 gives the spare height of the page to the alias list; the other groups have
  // none.
  layout->addWidget(aliasgroup, 1);
  binder.memo(aliaslist, &s.misc.aliaslist);
  auto* rows = new QVBoxLayout(group);
  // Both radio buttons have the same parent, which is what makes Qt switch one off when the other
  // goes on. Under different parents both could be on at once.
  auto* RadioButton10 = new QRadioButton("Use Default Browser", group);
  RadioButton10->setObjectName("RadioButton10");
  auto* RadioButton9 = new QRadioButton("Use this Instead...", group);
  RadioButton9->setObjectName("RadioButton9");
  Edit21_ = new QLineEdit(group);
  Edit21_->setObjectName("Edit21");
  auto* Button1 = new QPushButton("Find", group);
  Button1->setObjectName("Button1");
  rows->addWidget(RadioButton10);
  rows->addWidget(RadioButton9);
  auto* pathrow = new QHBoxLayout;
  pathrow->addWidget(Edit21_, 1);
  pathrow->addWidget(Button1);
  rows->addLayout(pathrow);

  auto* postergroup = new QGroupBox("Posters", this);
  postergroup->setObjectName("GroupBoxPosters");
  // Index 0 puts this group above "Web Browser", which is already in the layout, and the colour
  // group goes in at 1 later. The page thus reads Posters, TileFrame Color, Web Browser, Aliases,
  // whatever the order of creation.
  layout->insertWidget(0, postergroup);
  auto* posterrows = new QVBoxLayout(postergroup);
  FileListBox1_ = new QListWidget(postergroup);
  FileListBox1_->setObjectName("FileListBox1");
  CheckBox13_ = new QCheckBox("Don't use a Poster", postergroup);
  CheckBox13_->setObjectName("CheckBox13");
  auto* Button15 = new QPushButton("Refresh List", postergroup);
  Button15->setObjectName("Button15");
  Button15->setToolTip("Refresh List");
  posterrows->addWidget(FileListBox1_);
  posterrows->addWidget(CheckBox13_);
  posterrows->addWidget(Button15);

  auto* framegroup = new QGroupBox("TileFrame Color", this);
  framegroup->setObjectName("GroupBoxTileFrameColor");
  layout->insertWidget(1, framegroup);
  auto* framerow = new QHBoxLayout(framegroup);
  auto* Image2 = new QLabel(framegroup);
  Image2->setObjectName("Image2");
  Image2->setFrameShape(QFrame::Panel);
  Image2->setFrameShadow(QFrame::Sunken);
  // A line width of 0 leaves the frame no room, so with the fixed size below, position (0, 0) of
  // the label is pixel (0, 0) of the picture. A wider frame would shift each colour picked.
  Image2->setLineWidth(0);
  // Shown at its own size: the pointer's position is the palette pixel it picks.
  Image2->setPixmap(QPixmap::fromImage(posters.Image2));
  Image2->setFixedSize(posters.Image2.size());
  Image2->setCursor(Qt::CrossCursor);
  Image2->installEventFilter(this);
  Image2_ = Image2;
  Shape2_ = new QFrame(framegroup);
  Shape2_->setObjectName("Shape2");
  Shape2_->setFixedSize(40, 40);
  Shape2_->setFrameShape(QFrame::Box);
  Shape2_->setAutoFillBackground(true);
  framerow->addWidget(Image2);
  framerow->addWidget(Shape2_);
  framerow->addStretch(1);

  // A poster chosen with the arrow keys is chosen as by a click; the page's own refills are
  // blocked.
  connect(FileListBox1_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that the list has no current item; it is no choice and must not reach Posters
    // as an index.
    if (row < 0) return;
    posters_.FileListBox1index = row;
    posters_.FileListBox1Click();
  });
  // The clicked signal comes from the user only, not from setChecked, so showposters can set the
  // box without running this handler.
  connect(CheckBox13_, &QCheckBox::clicked, this, [this](bool on) {
    posters_.CheckBox13 = on;
    posters_.CheckBox13Click();
  });
  connect(Button15, &QPushButton::clicked, this, [this] { posters_.Button15Click(); });
  connect(&posters, &Posters::changed, this, &MiscPage::showposters);
  // Fills the widgets once by hand, as changed reports later changes only. The list, the box and
  // the colour sample must all exist by now.
  showposters();

  binder.check(RadioButton10, &s.misc.RadioButton10);
  binder.check(RadioButton9, &s.misc.RadioButton9);
  binder.edit(Edit21_, &s.misc.Edit21);
  connect(RadioButton10, &QRadioButton::clicked, this, &MiscPage::RadioButton10Click);
  connect(Button1, &QPushButton::clicked, this, &MiscPage::Button1Click);
}

// Copies the state of Posters into the widgets. It runs on each changed signal, also one raised
// while a handler of this page is still in a Posters call, so it must not call back. Without the
// blocker on the list, clear and setCurrentRow would report row changes and choose a poster again.
// An index of -1 leaves no row selected.
void MiscPage::showposters() {
  const Posters& posters = posters_;
  const QSignalBlocker blocklist(FileListBox1_), blockbox(CheckBox13_);
  FileListBox1_->clear();
  FileListBox1_->addItems(posters.FileListBox1);
  FileListBox1_->setCurrentRow(posters.FileListBox1index);
  CheckBox13_->setChecked(posters.CheckBox13);
  QPalette pal = Shape2_->palette();
  pal.setColor(QPalette::Window, toQColor(posters.Shape2));
  Shape2_->setPalette(pal);
}

// Passes the palette's press, move and release to Posters in the label's own coordinates and
// consumes them. The label has no mouse tracking, so moves arrive only while a button is down.
// During such a drag the position can lie outside the picture, even below 0. Other events and
// other objects go on to QWidget.
bool MiscPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2_) {
    Posters& posters = posters_;
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint at = e->position().toPoint();
      posters.Image2MouseDown(at.x(), at.y());
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint at = e->position().toPoint();
      posters.Image2MouseMove(e->buttons(), e->modifiers(), at.x(), at.y());
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      posters.Image2MouseUp();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MiscPage::RadioButton10Click() {
  TWwwDde& www = wwwdde_;
  www.setbrowserpath(www.getdefaultbrowser());
  // Reads the path back from TWwwDde, so the box shows the path that is really held there.
  Edit21_->setText(www.browserpath());
}

void MiscPage::Button1Click() {
  // Programs here carry no extension, so every file is offered.
  const QString name = dialogs_.openFileName("Find Web Browser", dir_.appdir(), "Program Executables (*)");
  // An empty name means that no file was chosen; the path in use then stays as it was.
  if (name.isEmpty()) return;
  Edit21_->setText(name);
  wwwdde_.setbrowserpath(name);
}

const QString AboutPage::websiteaddress = QStringLiteral("https://velmarirc.example/");

AboutPage::AboutPage(TWwwDde& wwwdde, QWidget* parent) : QWidget(parent), wwwdde_(wwwdde) {
  auto* layout = new QVBoxLayout(this);
  // Adds one row of lead text and link and returns the link's label, so that the caller can
  // connect it. The "#" target is never opened: a label without external links enabled only emits
  // linkActivated. The caption is escaped because the label reads its text as HTML.
  const auto linkrow = [&](const QString& lead, const char* name, const QString& caption) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(lead, this));
    auto* link = new QLabel(this);
    link->setObjectName(name);
    link->setTextFormat(Qt::RichText);
    link->setText("<a href=\"#\">" + caption.toHtmlEscaped() + "</a>");
    link->setToolTip(caption);
    row->addWidget(link);
    row->addStretch(1);
    layout->addLayout(row);
    return link;
  };
  auto* title = new QLabel("VelmarIRC v2.20b1", this);
  title->setObjectName("AboutTitle");
  layout->addWidget(title);
  connect(linkrow("For Help, go", "Label19", "here."), &QLabel::linkActivated, this,
          &AboutPage::Label19Click);
  connect(linkrow("Our Website is at", "Label7", websiteaddress), &QLabel::linkActivated, this,
          &AboutPage::Label7Click);
  layout->addStretch(1);
}

void AboutPage::Label19Click() { wwwdde_.openhelp(); }

void AboutPage::Label7Click() { wwwdde_.openurl(websiteaddress); }
