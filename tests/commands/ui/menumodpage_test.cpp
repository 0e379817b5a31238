// The "Menu Mod" page as the user works it: typing in the memo, saving, editing again and loading
// the file back through the toolbar buttons.
#include "commands/ui/menumodpage.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "base/settings.h"
#include "commands/chatmenu.h"
#include "commands/menumods.h"
#include "support/testclient.h"

namespace {

// Typed key by key, as the user does: Return for a line break.
void type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int key = c == '\n' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    const QString t = c == '\n' ? QStringLiteral("\r") : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
    QApplication::sendEvent(w, &release);
  }
}

}  // namespace

TEST(MenuModPage, AModTypedInTheMemoIsSavedAndLoadedBack) {
  TestClient t;
  t->startup();
  MenuModPage page(t->menumods());
  page.show();
  const QString file = t.folder() + "Menu Mods/mine.mod";

  type(page.menupile, "Mine\n.Hi:/raw HI\n");
  EXPECT_EQ(t->menumods().menupile(), QStringList({"Mine", ".Hi:/raw HI"}));
  t.dialogs().queueFileName(file);
  page.ToolButton74->click();
  EXPECT_EQ(page.Label50->text(), "Current Menu Mod is :mine.mod");
  EXPECT_EQ(readmenumodfile(file), QStringList({"Mine", ".Hi:/raw HI"}));
  EXPECT_EQ(t->chatmenu().menumod().caption, "Mine");

  // Edited after the save, then loaded: the memo shows the file again and the menu follows it.
  page.menupile->setPlainText("Other\n.Go:/raw GO");
  EXPECT_EQ(t->menumods().menupile(), QStringList({"Other", ".Go:/raw GO"}));
  page.ToolButton43->click();
  EXPECT_EQ(t->chatmenu().menumod().caption, "Other");
  t.dialogs().queueFileName(file);
  page.ToolButton73->click();
  EXPECT_EQ(page.menupile->toPlainText(), "Mine\n.Hi:/raw HI");
  EXPECT_EQ(t->menumods().menupile(), QStringList({"Mine", ".Hi:/raw HI"}));
  EXPECT_EQ(t->chatmenu().menumod().caption, "Mine");
  EXPECT_EQ(page.Label50->text(), "Current Menu Mod is :mine.mod");
}
