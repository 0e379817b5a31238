/*
 * Shows the memo and its toolbar, and keeps the editor and the MenuMods object in step. Typing
 * passes through memoChanged into the object on each change, so the buttons work on the current
 * text without fetching it. Changes made by the object come back as signals, and showmemo puts
 * them into the editor.
 */
#include "commands/ui/menumodpage.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ui/toolbutton.h"
#include "commands/menumods.h"
#include "platform/popups.h"

MenuModPage::MenuModPage(MenuMods& mods, QWidget* parent) : QWidget(parent), mods_(mods) {
  auto* bar = new QToolBar(this);
  bar->setObjectName("menumodtoolbar");
  ToolButton43 = toolbutton(bar, "ToolButton43", "Compile", "Compile Menu");
  ToolButton75 = toolbutton(bar, "ToolButton75", "View", "Compile and View Menu");
  ToolButton74 = toolbutton(bar, "ToolButton74", "Save", "Save this Menu Mod");
  ToolButton73 = toolbutton(bar, "ToolButton73", "Load", "Load a Menu Mod");
  Label50 = new QLabel(this);
  Label50->setObjectName("Label50");
  // Plain text keeps a file name with markup characters from being rendered as rich text.
  Label50->setTextFormat(Qt::PlainText);
  menupile = new QPlainTextEdit(this);
  menupile->setObjectName("menupile");
  menupile->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar);
  layout->addWidget(Label50);
  layout->addWidget(menupile, 1);

  connect(ToolButton43, &QToolButton::clicked, this, [this] { mods_.ToolButton43Click(); });
  // The preview opens below its button, where the user is looking.
  connect(ToolButton75, &QToolButton::clicked, this, [this] {
    // The point is in the button's own coordinates: x 0 and y equal to its height is its bottom
    // left corner.
    mods_.ToolButton75Click(PopupPlace{ToolButton75, QPoint(0, ToolButton75->height()), false});
  });
  connect(ToolButton74, &QToolButton::clicked, this, [this] { mods_.ToolButton74Click(); });
  connect(ToolButton73, &QToolButton::clicked, this, [this] { mods_.ToolButton73Click(); });
  connect(menupile, &QPlainTextEdit::textChanged, this, &MenuModPage::memoChanged);
  connect(&mods_, &MenuMods::menupileChanged, this, &MenuModPage::showmemo);
  connect(&mods_, &MenuMods::modnameChanged, this, [this] { Label50->setText(mods_.Label50()); });
  // The object may hold a loaded memo before the page exists, so the first display cannot wait for
  // a signal.
  showmemo();
}

void MenuModPage::showmemo() {
  // setPlainText emits textChanged before it returns. The flag makes memoChanged ignore that, so
  // showing the memo does not write it back.
  showing_ = true;
  menupile->setPlainText(mods_.menupile().join('\n'));
  showing_ = false;
  Label50->setText(mods_.Label50());
}

void MenuModPage::memoChanged() {
  if (showing_) return;
  // Lines as a memo counts them: none when it is empty, and a last line break starts no line.
  QString text = menupile->toPlainText();
  // "a\nb\n" becomes "a" and "b"; only one closing break is dropped.
  if (text.endsWith('\n')) text.chop(1);
  // The editor is asked again because the chopped text no longer tells the cases apart: an empty
  // editor gives no lines, a single line break gives one empty line.
  mods_.setmenupile(text.isEmpty() && menupile->toPlainText().isEmpty() ? QStringList() : text.split('\n'));
}
