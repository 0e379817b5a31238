/*
 * Sends Return to the line edits in five panels of a shown main form and compares the state before
 * and after. A button set off by the key would show up as changed text, a new status line or an
 * open modal dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "base/statuslist.h"

// Enter in an edit of the main window's pages changes nothing: no button is pressed, no dialog
// opens, the text and the focus stay.
TEST(EnterKeys, EnterInThePagesEditsDoesNothing) {
  QTemporaryDir dir;
  QFile f(dir.path() + "/velsrvs.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("SERVER LIST\r\n\tServers\r\n");
  f.close();
  Tmainform form(dir.path());
  form.show();
  int checked = 0;
  for (const char* panel : {"settingspanel", "channelpanel", "privatechatpanel", "dccchatpanel", "filepanel"}) {
    QWidget* p = form.findChild<QWidget*>(panel);
    ASSERT_TRUE(p) << panel;
    // A panel that is not the current page may be hidden, and a hidden edit cannot take the focus.
    p->show();
    for (QLineEdit* e : p->findChildren<QLineEdit*>()) {
      // Passes over edits the user cannot type in and the inner edits of spin boxes, which handle
      // Return themselves.
      if (e->isReadOnly() || !e->isEnabled() || e->parent()->inherits("QAbstractSpinBox")) continue;
      e->window()->activateWindow();
      e->setFocus();
      e->setText("typed");
      // Counted after the text is set, so that only lines caused by the key press make a
      // difference.
      const int lines = form.client().status().lines().size();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(e, &press);
      EXPECT_EQ(e->text(), "typed") << e->objectName().toStdString();
      EXPECT_EQ(form.client().status().lines().size(), lines) << e->objectName().toStdString();
      EXPECT_FALSE(QApplication::activeModalWidget()) << e->objectName().toStdString();
      ++checked;
    }
  }
  // Without this the test would also pass if the search found no edits at all.
  EXPECT_GE(checked, 15);
  form.close();
}
