/*
 * Checks that the scripting page and the script behind it stay in step in both directions. Toolbar
 * clicks, check marks and double-clicks on the page change the list in Scripts and the live rules,
 * and changes in Scripts show up in the page's list and label. The steps build on one another, so
 * each expected list depends on those before it.
 */
#include "scripts/ui/scriptingpage.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "scripts/events.h"
#include "scripts/scriptdialogs.h"
#include "scripts/scriptfiles.h"
#include "support/testclient.h"

namespace {

// Reads the visible list, with "+" for a checked row and "-" for an unchecked one.
QStringList rows(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : "-");
  return out;
}

}  // namespace

TEST(ScriptingPage, ToolbarAndCheckMarksDriveTheScript) {
  TestClient t;
  t.writeFile("scripts/objects/greet.obj", "[DATA]\r\ntype=channelautogreet\r\n");
  t.writeFile("scripts/objects/op.obj", "[DATA]\r\ntype=channelautoop\r\n");
  t.writeFile("scripts/s.sct", "[DATA]\r\nmaxobject=0\r\n0=1,op\r\n");
  // The page is built before the script is loaded, so the label and rows below can only be right
  // if it follows later changes.
  ScriptingPage page(t->scripts(), t.dialogs());
  t->scripts().loadscript("s.sct");
  EXPECT_EQ(page.Label44->text(), "Current Script is: s.sct");
  EXPECT_EQ(rows(page.objectlistbox), QStringList({"op+"}));

  t.dialogs().queue<TsoaddobjectFields>(true, [](TsoaddobjectFields& f) {
    EXPECT_EQ(f.sobjectfilelist, QStringList({"greet.obj", "op.obj"}));
    f.filename = "greet.obj";
  });
  page.ToolButton30->click();
  EXPECT_EQ(rows(page.objectlistbox), QStringList({"op+", "greet-"}));
  // The new entry arrives unchecked, so op's rule is still the only one.
  EXPECT_EQ(t->events().scriptobjects().size(), 1);

  page.objectlistbox->item(1)->setCheckState(Qt::Checked);
  // Setting the mark on the widget is enough to enable the entry and build its rule, without any
  // button.
  EXPECT_EQ(t->events().scriptobjects().size(), 2);
  EXPECT_TRUE(t->scripts().objectlistbox[1].enabled);

  // The selection follows a moved entry.
  page.objectlistbox->setCurrentRow(1);
  page.ToolButton66->click();
  EXPECT_EQ(rows(page.objectlistbox), QStringList({"greet+", "op+"}));
  // Moving up swapped the rows, so the selection has to go from 1 to 0 for a second click to move
  // the same entry.
  EXPECT_EQ(page.objectlistbox->currentRow(), 0);

  // A double-click edits the entry in its editor.
  emit page.objectlistbox->itemDoubleClicked(page.objectlistbox->item(0));
  EXPECT_EQ(t.dialogs().count("Tsoautogreet"), 1);

  page.objectlistbox->setCurrentRow(1);
  page.ToolButton62->click();
  EXPECT_EQ(rows(page.objectlistbox), QStringList({"greet+"}));
  page.ToolButton72->click();
  EXPECT_EQ(page.objectlistbox->count(), 0);
  EXPECT_EQ(page.Label44->text(), "Current Script is: NewScript");
}
