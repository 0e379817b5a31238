/*
 * Builds the theme editing page and keeps it in step with a ThemeEditor, which holds the theme and
 * carries out every change. The user's actions on the left go to the editor; its signals come back
 * to previewchanged, showuses and two small handlers, which read the new state from it.
 * previewchanged creates or drops the preview view and then calls showeditor, which shows the one
 * editor panel that suits the chosen item. While showeditor fills that panel, showing_ keeps the
 * slider and the picture list from reporting the values as the user's edits.
 */
#include "chat/ui/themepage.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ui/txsplitter.h"
#include "chat/chattext.h"
#include "chat/themeeditor.h"
#include "chat/ui/chattextwidget.h"
#include "chat/ui/nicklistbox.h"
#include "chat/ui/textentry.h"

namespace {

// Our own palette: the hues across; from white through the full colour to black downwards.
QImage paletteimage() {
  QImage image(73, 67, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // The hue is x / 73, so the last column stops at 72 / 73, just short of 1.0, which would be
      // red again.
      const QColor full = QColor::fromHsvF(float(x) / float(image.width()), 1.0f, 1.0f);
      // v runs from 0 in the top row to 1 in the bottom one, and t runs from 0 to 1 within each
      // half. Row 0 is white; row 33 has v = 0.5 and falls into the lower half with t = 0, which
      // gives the full colour; row 66 has t = 1 and is black.
      const double v = double(y) / (image.height() - 1);
      const double t = v < 0.5 ? v * 2 : (v - 0.5) * 2;
      const auto mix = [&](int a, int b) { return int(a + (b - a) * t); };
      image.setPixelColor(x, y,
                          v < 0.5 ? QColor(mix(255, full.red()), mix(255, full.green()), mix(255, full.blue()))
                                  : QColor(mix(full.red(), 0), mix(full.green(), 0), mix(full.blue(), 0)));
    }
  return image;
}

// The panels start hidden; showeditor is what brings one of them up.
QWidget* panel(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  w->hide();
  return w;
}

}  // namespace

ThemePalette::ThemePalette(QWidget* parent) : QWidget(parent), image_(paletteimage()) {
  setObjectName("Image1");
  setFixedSize(image_.size());
  setCursor(Qt::CrossCursor);
}

void ThemePalette::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void ThemePalette::pick(const QPoint& at) {
  // While a button is held the widget keeps receiving the mouse, even outside its own area, so a
  // drag can deliver points beyond the picture. Those pick nothing.
  if (!image_.rect().contains(at)) return;
  const QColor c = image_.pixelColor(at);
  emit picked(colorvalues::rgb(c.red(), c.green(), c.blue()));
}

void ThemePalette::mousePressEvent(QMouseEvent* e) {
  themepalettedrag_ = true;
  pick(e->position().toPoint());
}

void ThemePalette::mouseMoveEvent(QMouseEvent* e) {
  // The comparison is exact: with a second button held along with the left one, moving picks
  // nothing.
  if (themepalettedrag_ && e->buttons() == Qt::LeftButton) pick(e->position().toPoint());
}

void ThemePalette::mouseReleaseEvent(QMouseEvent*) { themepalettedrag_ = false; }

// The editor is kept twice: the reference is for normal use, and alive_ is a QPointer that turns
// null when the editor is destroyed, which a reference cannot show. The destructor depends on it.
ThemePage::ThemePage(ThemeEditor& editor, std::function<QString()> mynick, QWidget* parent)
    : QWidget(parent), editor_(editor), alive_(&editor), mynick_(std::move(mynick)) {
  setObjectName("TabSheet11");
  // The row has to exist before buildleft runs, because that adds its column through layout().
  // Calling it before Panel10 is added puts the column on the left.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  buildleft();
  Panel10 = new QWidget(this);
  Panel10->setObjectName("Panel10");
  auto* right = new QVBoxLayout(Panel10);
  right->setContentsMargins(0, 0, 0, 0);
  Panel10caption = new QLabel("No Theme has been Opened", Panel10);
  Panel10caption->setAlignment(Qt::AlignCenter);
  right->addWidget(Panel10caption);
  row->addWidget(Panel10, 1);
  // An entry is a sort letter followed by the nick, so "aAnn" is Ann under the letter a.
  for (const char* nick : {"aAnn", "aBen", "aCid", "aDee", "bEd", "bFay", "bGus", "cHal", "cIvy", "cJon", "cKim",
                           "cLou"})
    samplenicks_.addentry(QString::fromLatin1(nick));
  buildpreview();
  connect(&editor_, &ThemeEditor::previewchanged, this, &ThemePage::previewchanged);
  connect(&editor_, &ThemeEditor::useschanged, this, &ThemePage::showuses);
  // With no theme open there is no preview view, so the signal can arrive while previewview_ is
  // null.
  connect(&editor_, &ThemeEditor::marginframechanged, this, [this] {
    if (previewview_) previewview_->setmarginframe(editor_.marginframe());
  });
  // The input line has a fixed height taken from its font, so a new look needs it measured again.
  connect(&editor_, &ThemeEditor::lookchanged, this, [this] {
    previewtextentry_->setFixedHeight(previewtextentry_->fontMetrics().height() + 4);
  });
  // The signals report later changes only; this first call matches the page to the state the
  // editor is in now.
  previewchanged();
}

// The view is deleted by hand because the base class deletes the child widgets only after this
// body has ended, which would be after closethemepreview.
ThemePage::~ThemePage() {
  delete previewview_;
  previewview_ = nullptr;
  // The main window lets its client go before its widgets: the editor may be gone already.
  if (!alive_) return;
  // The editor was given these two controls in buildpreview. It has to let go of them before they
  // are destroyed with the page.
  editor_.setpreviewcontrols(nullptr, nullptr);
  editor_.closethemepreview();
}

// Choosers that showeditor or previewchanged also set from code are mostly connected through
// signals that only the user's action sends: activated, clicked and itemClicked. The slider and
// the picture list use signals that fire on changes from code too, so their handlers test showing_
// first.
void ThemePage::buildleft() {
  auto* Panel12 = new QWidget(this);
  Panel12->setObjectName("Panel12");
  Panel12->setFixedWidth(142);
  layout()->addWidget(Panel12);
  auto* col = new QVBoxLayout(Panel12);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(2);
  auto* bar = new QToolBar(Panel12);
  const auto button = [&](const char* name, const char* hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(hint);
    bar->addWidget(b);
    return b;
  };
  ToolButton34 = button("ToolButton34", "Create a New Theme");
  ToolButton35 = button("ToolButton35", "Open a Theme");
  ToolButton36 = button("ToolButton36", "Delete Theme");
  ToolButton39 = button("ToolButton39", "Save this Theme");
  col->addWidget(bar);
  connect(ToolButton34, &QToolButton::clicked, &editor_, &ThemeEditor::ToolButton34Click);
  connect(ToolButton35, &QToolButton::clicked, &editor_, &ThemeEditor::ToolButton35Click);
  connect(ToolButton36, &QToolButton::clicked, &editor_, &ThemeEditor::ToolButton36Click);
  connect(ToolButton39, &QToolButton::clicked, &editor_, &ThemeEditor::ToolButton39Click);
  Label28 = new QLabel(Panel12);
  Label28->setObjectName("Label28");
  Label24 = new QLabel("Item", Panel12);
  Label24->setObjectName("Label24");
  ComboBox3 = new QComboBox(Panel12);
  ComboBox3->setObjectName("ComboBox3");
  // The rows stand in the order of themeitems(), so a row's index is the item's index, both in
  // ComboBox3Click and when chosenitem selects a row.
  for (const Themeitem& it : themeitems()) ComboBox3->addItem(QString::fromLatin1(it.caption));
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    // The editor takes the choice first; showeditor then asks it which panel belongs to the new
    // item.
    editor_.ComboBox3Click(i);
    showeditor();
  });
  col->addWidget(Label28);
  col->addWidget(Label24);
  col->addWidget(ComboBox3);

  // Colours.
  Panel14 = panel(Panel12, "Panel14");
  auto* colours = new QHBoxLayout(Panel14);
  colours->setContentsMargins(0, 0, 0, 0);
  Image1 = new ThemePalette(Panel14);
  colours->addWidget(Image1);
  auto* side = new QVBoxLayout;
  Shape1 = new QWidget(Panel14);
  Shape1->setObjectName("Shape1");
  Shape1->setFixedSize(40, 30);
  Shape1->setAutoFillBackground(true);
  Button9 = new QPushButton("Mix", Panel14);
  Button9->setObjectName("Button9");
  side->addWidget(Shape1);
  side->addWidget(Button9);
  colours->addLayout(side);
  // The swatch is not painted from c but read back from the editor, so it shows what the editor
  // now holds. The Mix button does the same.
  connect(Image1, &ThemePalette::picked, this, [this](ColorValue c) {
    editor_.pickcolor(c);
    showswatch();
  });
  connect(Button9, &QPushButton::clicked, this, [this] {
    editor_.Button9Click();
    showswatch();
  });
  // Yes and No.
  Panel15 = panel(Panel12, "Panel15");
  auto* flags = new QHBoxLayout(Panel15);
  ddy = new QRadioButton("Yes", Panel15);
  ddy->setObjectName("ddy");
  ddn = new QRadioButton("No", Panel15);
  ddn->setObjectName("ddn");
  flags->addWidget(ddy);
  flags->addWidget(ddn);
  connect(ddy, &QRadioButton::clicked, &editor_, &ThemeEditor::ddyClick);
  connect(ddn, &QRadioButton::clicked, &editor_, &ThemeEditor::ddnClick);
  // Text.
  Panel16 = panel(Panel12, "Panel16");
  auto* text = new QVBoxLayout(Panel16);
  text->setContentsMargins(0, 0, 0, 0);
  Edit4 = new QLineEdit(Panel16);
  Edit4->setObjectName("Edit4");
  text->addWidget(Edit4);
  // An event filter is used because QLineEdit's editingFinished would also fire on Enter.
  Edit4->installEventFilter(this);
  // Slider.
  Panel17 = panel(Panel12, "Panel17");
  auto* slider = new QVBoxLayout(Panel17);
  slider->setContentsMargins(0, 0, 0, 0);
  TrackBar1 = new QSlider(Qt::Horizontal, Panel17);
  TrackBar1->setObjectName("TrackBar1");
  // This comes before the connection below: raising the minimum to 8 moves a new slider's value up
  // from 0, and the handler would pass that to the editor as a change.
  TrackBar1->setRange(8, 24);
  Button7 = new QPushButton("View Margins", Panel17);
  Button7->setObjectName("Button7");
  slider->addWidget(TrackBar1);
  slider->addWidget(Button7);
  connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) {
    if (!showing_) editor_.TrackBar1Change(v);
  });
  connect(Button7, &QPushButton::clicked, &editor_, &ThemeEditor::Button7Click);
  // Fonts.
  Panel13 = panel(Panel12, "Panel13");
  auto* fonts = new QVBoxLayout(Panel13);
  fonts->setContentsMargins(0, 0, 0, 0);
  fontlist = new QListWidget(Panel13);
  fontlist->setObjectName("fontlist");
  fontlist->addItems(ThemeEditor::fillfontlist());
  fonts->addWidget(fontlist);
  connect(fontlist, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { editor_.fontlistClick(item->text()); });
  // Pictures.
  tilelist = new QListWidget(Panel12);
  tilelist->setObjectName("tilelist");
  tilelist->hide();
  // Following the current row rather than clicks lets the arrow keys choose a picture too.
  // Clearing and refilling the list also moves the current row, hence the test.
  connect(tilelist, &QListWidget::currentTextChanged, this, [this](const QString& file) {
    if (!showing_) editor_.tilelistChange(file);
  });
  // Uses.
  usepanel = panel(Panel12, "usepanel");
  auto* uses = new QVBoxLayout(usepanel);
  uses->setContentsMargins(0, 0, 0, 0);
  uselist = new QListWidget(usepanel);
  uselist->setObjectName("uselist");
  auto* Label14 = new QLabel("Add a Use", usepanel);
  Label14->setObjectName("Label14");
  ComboBox2 = new QComboBox(usepanel);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems(
      {"Channel Default", "Private Chat Default", "DCC Chat Default", "Channel", "Private Chat", "DCC Chat"});
  Label15 = new QLabel(usepanel);
  Label15->setObjectName("Label15");
  Edit3 = new QLineEdit(usepanel);
  Edit3->setObjectName("Edit3");
  Button8 = new QPushButton("Add It", usepanel);
  Button8->setObjectName("Button8");
  Button11 = new QPushButton("Delete Use", usepanel);
  Button11->setObjectName("Button11");
  for (QWidget* w : std::initializer_list<QWidget*>{uselist, Label14, ComboBox2, Label15, Edit3, Button8, Button11})
    uses->addWidget(w);
  connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this, &ThemePage::ComboBox2Change);
  connect(Button8, &QPushButton::clicked, this,
          [this] { editor_.Button8Click(ComboBox2->currentIndex(), Edit3->text()); });
  connect(Button11, &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = uselist->currentItem()) editor_.Button11Click(item->text());
  });
  // The first entry became current while the combo was being filled, before its signal was
  // connected, so the handler is called by hand to hide the name field for kind 0.
  ComboBox2Change(0);
  // Help.
  tipholder = panel(Panel12, "tipholder");
  auto* tip = new QVBoxLayout(tipholder);
  tip->setContentsMargins(0, 0, 0, 0);
  tiptext = new QLabel(tipholder);
  tiptext->setObjectName("tiptext");
  tiptext->setWordWrap(true);
  tiptext->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  tip->addWidget(tiptext);
  // All the editors share this column. Hidden widgets take no room in a layout, so the visible one
  // moves to the top and the help text below gets the remaining height.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Panel14, Panel15, Panel16, Panel17, Panel13, tilelist, usepanel})
    col->addWidget(w);
  col->addWidget(tipholder, 1);
}

void ThemePage::buildpreview() {
  previewroot_ = new QWidget(Panel10);
  previewroot_->setObjectName("previewroot");
  previewroot_->hide();
  auto* row = new QHBoxLayout(previewroot_);
  row->setContentsMargins(0, 0, 0, 0);
  auto* split = new Txsplitter(Qt::Horizontal, previewroot_);
  split->setObjectName("previewsplitter");
  row->addWidget(split);
  auto* left = new QWidget(split);
  auto* leftcol = new QVBoxLayout(left);
  leftcol->setContentsMargins(0, 0, 0, 0);
  leftcol->setSpacing(0);
  previewholder_ = new QWidget(left);
  previewholder_->setObjectName("previewholder");
  (new QVBoxLayout(previewholder_))->setContentsMargins(2, 2, 2, 2);
  leftcol->addWidget(previewholder_, 1);
  previewtextentry_ = new Ttextentry(left);
  previewtextentry_->setObjectName("previewtextentry");
  previewtextentry_->inert = true;
  previewtextentry_->setPlainText("This is the Text Entry Box.");
  leftcol->addWidget(previewtextentry_);
  auto* rightpanel = new QWidget(split);
  rightpanel->setMinimumWidth(25);
  auto* rightcol = new QVBoxLayout(rightpanel);
  rightcol->setContentsMargins(0, 0, 0, 0);
  // The list works on samplenicks_ itself, and its callback reads listednick_ at each call, so a
  // later change of nick in previewchanged needs no new list.
  previewnicklist_ = new Tnicklistbox(&samplenicks_, [this] { return listednick_; }, rightpanel);
  previewnicklist_->setObjectName("previewnicklist");
  rightcol->addWidget(previewnicklist_);
  split->setSizes({400, 80});
  // A double-click on the handle fits the preview's nick list, as in a channel window.
  connect(split, &Txsplitter::wmlbuttondblclk, previewnicklist_, [split, list = previewnicklist_] {
    // The two sizes keep their sum: with 400 and 80 and a fitting width of 120 they become 280 +
    // 80 = 360 and 120. A width above the sum leaves 0 for the left side instead of a negative
    // size.
    const int width = list->fitwidth();
    if (width < 0) return;
    const QList<int> sizes = split->sizes();
    split->setSizes({std::max(0, sizes[0] + sizes[1] - width), width});
  });
  editor_.setpreviewcontrols(previewnicklist_, previewtextentry_);
  Panel10->layout()->addWidget(previewroot_);
}

// Brings the whole page in line with the editor and may run any number of times: the view is
// rebuilt only when needed, and the sample nicks change only when the user's nick does.
void ThemePage::previewchanged() {
  const bool open = editor_.isopen();
  // The view widget is tied to one Tchattext. It goes when the theme is closed and also when the
  // editor has a different Tchattext, as it would otherwise go on showing the former one.
  if (!open || (previewview_ && previewview_->view() != editor_.themepreview())) {
    delete previewview_;
    previewview_ = nullptr;
  }
  if (open && !previewview_) {
    previewview_ = new ChatTextWidget(editor_.themepreview(), previewholder_);
    previewview_->setObjectName("themepreview");
    previewholder_->layout()->addWidget(previewview_);
    // A colour sampled in the preview takes the same path as one picked from the palette.
    connect(editor_.themepreview(), &Tchattext::colorsampled, this, [this](ColorValue c) {
      editor_.pickcolor(c);
      showswatch();
    });
    previewview_->show();
  }
  if (open) {
    previewtextentry_->setFixedHeight(previewtextentry_->fontMetrics().height() + 4);
    // The user's own nick stands among the sample nicks as a plain member.
    const QString nick = mynick_ ? mynick_() : QString();
    // listednick_ remembers which entry was added last time, so that one is taken out before the
    // new one goes in. From "Tom" to "Zed", Tom is removed and "cZed" added; an empty nick adds
    // nothing.
    if (nick != listednick_) {
      if (!listednick_.isEmpty()) samplenicks_.removenick(listednick_);
      listednick_ = nick;
      if (!nick.isEmpty()) samplenicks_.addentry("c" + nick);
    }
  }
  previewroot_->setVisible(open);
  Panel10caption->setVisible(!open);
  ToolButton36->setEnabled(open);
  ToolButton39->setEnabled(open);
  Label28->setText("Theme: " + editor_.themename());
  for (QWidget* w : std::initializer_list<QWidget*>{Label28, Label24, ComboBox3}) w->setVisible(open);
  // With no item chosen, row 0 is shown instead of a blank combo. Setting the index from code does
  // not send activated, so the editor does not take this for a choice.
  if (open) ComboBox3->setCurrentIndex(editor_.chosenitem() < 0 ? 0 : editor_.chosenitem());
  showeditor();
}

// Everything is hidden first, so at most one editor is visible afterwards. With no theme open or
// no editor for the item, the help text stays hidden as well.
void ThemePage::showeditor() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{Panel14, Panel15, Panel16, Panel17, Panel13, tilelist, usepanel, tipholder})
    w->hide();
  const Themeeditor e = editor_.shownEditor();
  if (e == Themeeditor::none || !editor_.isopen()) return;
  showing_ = true;
  switch (e) {
    case Themeeditor::colour:
      showswatch();
      Panel14->show();
      break;
    case Themeeditor::flag:
      (editor_.flagvalue() ? ddy : ddn)->setChecked(true);
      Panel15->show();
      break;
    case Themeeditor::text:
      Edit4->setText(editor_.textvalue());
      Panel16->show();
      break;
    case Themeeditor::margin:
    case Themeeditor::size:
      // Showing a value changes none: the range first, then the value, with the handler quiet.
      TrackBar1->setRange(editor_.sliderminimum(), editor_.slidermaximum());
      TrackBar1->setValue(editor_.slidervalue());
      // Margins and sizes share the slider panel, but the button that shows the margins belongs to
      // margins alone.
      Button7->setVisible(e == Themeeditor::margin);
      Panel17->show();
      break;
    case Themeeditor::font: {
      // This match takes the whole name without regard to case, so "arial" finds "Arial". A font
      // that is not in the list leaves no row selected, rather than the row of the item before.
      const auto found = fontlist->findItems(editor_.fontvalue(), Qt::MatchFixedString);
      fontlist->setCurrentItem(found.isEmpty() ? nullptr : found.first());
      if (found.isEmpty()) fontlist->clearSelection();
      Panel13->show();
      break;
    }
    case Themeeditor::picture: {
      tilelist->clear();
      tilelist->addItems(editor_.tilefiles());
      const auto found = tilelist->findItems(editor_.picturevalue(), Qt::MatchFixedString);
      tilelist->setCurrentItem(found.isEmpty() ? nullptr : found.first());
      tilelist->show();
      break;
    }
    case Themeeditor::uses:
      showuses();
      usepanel->show();
      break;
    case Themeeditor::none:
      break;
  }
  // chosenitem has to be a valid index here: a negative one would turn into a huge number as
  // size_t.
  tiptext->setText(themehelp(themeitems()[size_t(editor_.chosenitem())]));
  tipholder->show();
  // The cases leave the switch with break and not with return, because the slider and the picture
  // list would stay silent if this line were skipped.
  showing_ = false;
}

void ThemePage::showuses() {
  uselist->clear();
  uselist->addItems(editor_.showthemeuses());
}

// Shape1 fills its own background, and that fill uses the palette's Window colour, so changing the
// palette is enough to recolour it.
void ThemePage::showswatch() {
  QPalette p = Shape1->palette();
  p.setColor(QPalette::Window, toQColor(editor_.swatch()));
  Shape1->setPalette(p);
}

// Kinds 0 to 2 are the defaults for a sort of window and need no name. Kind 3 asks for a channel,
// 4 and 5 for a nick.
void ThemePage::ComboBox2Change(int kind) {
  const bool named = kind >= 3;
  Label15->setText(kind == 3 ? "Chan. Name (ex. #Velmar)" : "User Nickname");
  Label15->setVisible(named);
  Edit3->setVisible(named);
}

bool ThemePage::eventFilter(QObject* watched, QEvent* event) {
  // The text is taken when the field loses the focus; Enter does nothing.
  if (watched == Edit4 && event->type() == QEvent::FocusOut) editor_.Edit4Exit(Edit4->text());
  // The event is passed on after the text is taken, so the field still handles its own loss of
  // focus.
  return QWidget::eventFilter(watched, event);
}
