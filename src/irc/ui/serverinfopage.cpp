/*
 * Mirrors the link's RawWindow in a read-only text view and sends button clicks and input keys
 * back to it. The constructor connects the signals, replays the lines already held and then takes
 * over the button states; from there on the signals for added lines, clearing and changed buttons
 * keep the page in step. The raw window holds the real state, while the page keeps only a count of
 * the lines it shows. The lower panel has no layout, so the event filter places its children on
 * each resize.
 */
#include "irc/ui/serverinfopage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "irc/rawwindow.h"
#include "irc/serverlink.h"

namespace {

// A toggle button keeps its pressed state between clicks, as showing and logging need; Clear is a
// plain push.
QToolButton* button(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& hint,
                    bool toggle) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(hint);
  b->setCheckable(toggle);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

ServerInfoPage::ServerInfoPage(ServerLink& link, QWidget* parent) : QWidget(parent), link_(link) {
  RawWindow& raw = link.raw();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  rawtext_ = new QPlainTextEdit(this);
  rawtext_->setObjectName("rawtext");
  rawtext_->setReadOnly(true);
  rawtext_->setLineWrapMode(QPlainTextEdit::NoWrap);
  rawtext_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rawtext_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The view gets the button colour as its background in all three colour groups, so it looks the
  // same with and without the focus.
  QPalette palette = rawtext_->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Button));
  // The selection stays visible while the focus is elsewhere.
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  rawtext_->setPalette(palette);
  layout->addWidget(rawtext_, 1);

  rawlowpanel_ = new QWidget(this);
  rawlowpanel_->setObjectName("rawlowpanel");
  rawlowpanel_->setFixedHeight(26);
  // The panel's Resize events are the signal to place the input line and the toolbar again.
  rawlowpanel_->installEventFilter(this);
  layout->addWidget(rawlowpanel_);

  rawinput_ = new QLineEdit(rawlowpanel_);
  rawinput_->setObjectName("rawinput");
  rawinput_->setMaxLength(250);
  rawinput_->installEventFilter(this);

  rawtoolbar_ = new QWidget(rawlowpanel_);
  rawtoolbar_->setObjectName("rawtoolbar");
  rawtoolbar_->setFixedWidth(76);
  auto* buttons = new QHBoxLayout(rawtoolbar_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  rawbuttonshow_ =
      button(rawtoolbar_, "rawbuttonshow", QStyle::SP_FileDialogContentsView, "Show Raw Data", true);
  rawbuttonlog_ =
      button(rawtoolbar_, "rawbuttonlog", QStyle::SP_DialogSaveButton, "Log Raw Data to File", true);
  rawbuttonclear_ = button(rawtoolbar_, "rawbuttonclear", QStyle::SP_DialogResetButton, "Clear", false);
  for (QToolButton* b : {rawbuttonshow_, rawbuttonlog_, rawbuttonclear_}) buttons->addWidget(b);

  connect(rawbuttonshow_, &QToolButton::clicked, &raw, &RawWindow::rawbuttonshowClick);
  connect(rawbuttonlog_, &QToolButton::clicked, &raw, &RawWindow::rawbuttonlogClick);
  connect(rawbuttonclear_, &QToolButton::clicked, &raw, &RawWindow::rawbuttonclearClick);
  connect(&raw, &RawWindow::buttonsChanged, this, &ServerInfoPage::syncbuttons);
  connect(&raw, &RawWindow::lineAdded, this, &ServerInfoPage::appendline);
  // The count has to go back to 0 with the text. Otherwise the next line would open a new block
  // and leave an empty line at the top.
  connect(&raw, &RawWindow::cleared, this, [this] {
    rawtext_->clear();
    shownlines_ = 0;
  });
  connect(&link, &ServerLink::controlsChanged, this, &ServerInfoPage::syncbuttons);

  // Lines received before the page existed go through the same appendline as later ones, which
  // keeps shownlines_ right.
  for (const RawWindow::Line& line : raw.rawtext()) appendline(line.text, line.bold);
  syncbuttons();
  rawlowpanelResize();
}

// Copies the state from the raw window and the link. A click has already flipped a checkable
// button by itself, so this also sets it back if the raw window's flag did not change. The
// blockers keep setChecked from sending toggled signals and last until the method returns.
void ServerInfoPage::syncbuttons() {
  const RawWindow& raw = link_.raw();
  const QSignalBlocker a(rawbuttonshow_), b(rawbuttonlog_);
  rawbuttonshow_->setChecked(raw.rawbuttonshow());
  rawbuttonlog_->setChecked(raw.rawbuttonlog());
  rawinput_->setEnabled(link_.controls().rawinput);
}

void ServerInfoPage::appendline(const QString& text, bool bold) {
  QScrollBar* bar = rawtext_->verticalScrollBar();
  // The view follows new lines unless the user scrolled back more than a page; the plain text
  // view scrolls by lines, so a page is the lines that fit into the view.
  const int page =
      std::max(1, rawtext_->viewport()->height() / std::max(1, rawtext_->fontMetrics().lineSpacing()));
  // Measured before the text is added, because the insertion moves the maximum. With a page of 20
  // lines and a maximum of 500, a view at 485 is 15 lines from the end and follows; one at 470 is
  // 30 lines away and stays.
  const bool keepplace = bar->maximum() - bar->value() > page;
  const int position = bar->value();
  const int hposition = rawtext_->horizontalScrollBar()->value();

  QTextDocument* doc = rawtext_->document();
  // A separate cursor writes at the end, so the text the user has selected is not replaced.
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  // The document's first block is there while it is empty; every later line opens a block.
  if (shownlines_++ > 0) cursor.insertBlock(QTextBlockFormat(), format);
  // The format is given with every line, so a bold line does not make the next one bold.
  cursor.insertText(text, format);

  // A reader who scrolled back gets both scroll positions restored; otherwise the view jumps to
  // the newest line.
  if (keepplace) {
    bar->setValue(position);
    rawtext_->horizontalScrollBar()->setValue(hposition);
  } else {
    bar->setValue(bar->maximum());
  }
}

// The toolbar sits at the right edge and the input takes the rest less a gap of 10. At a width of
// 400 the toolbar starts at 324 and the input is 314 wide; below 86 the input's width is held at 0
// instead of going negative.
void ServerInfoPage::rawlowpanelResize() {
  const int w = rawlowpanel_->width(), h = rawlowpanel_->height();
  rawtoolbar_->setGeometry(w - rawtoolbar_->width(), 0, rawtoolbar_->width(), h);
  rawinput_->setGeometry(0, 0, std::max(0, w - rawtoolbar_->width() - 10), h);
}

// The raw window works on a local copy of the input text, and what it leaves there is written back
// to the field. Return is consumed only if rawinputKeyPress answers true; otherwise the line edit
// handles the key as usual.
bool ServerInfoPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rawlowpanel_ && event->type() == QEvent::Resize) rawlowpanelResize();
  if (watched == rawinput_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    RawWindow& raw = link_.raw();
    QString text = rawinput_->text();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (raw.rawinputKeyPress(QChar('\r'), text)) {
        rawinput_->setText(text);
        return true;
      }
    } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      // Up and Down are always consumed, whatever the raw window makes of them.
      raw.rawinputKeyDown(key->key(), text);
      rawinput_->setText(text);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
