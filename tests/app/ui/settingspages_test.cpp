/*
 * Fills velmar.ini with values for several sections, checks that the controls of the shown main
 * form display them, changes the controls and reads the file again after the close. Control names,
 * setting keys and labels do not follow one another, so these checks are what ties a box to its
 * key. The file must be complete before show() and is read again only after close(), which writes
 * it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "commands/commands.h"
#include "platform/inifile.h"

// Every control of the pages shows what velmar.ini held, and what the user sets there is written.
TEST(SettingsPages, ControlsShowTheFileAndWriteTheirChangesBack) {
  QTemporaryDir dir;
  {
    // The inner block ends the life of both QFile objects, which closes them and puts their bytes
    // on disk before the form reads the folder.
    QFile f(dir.path() + "/velsrvs.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SERVER LIST\r\n\tServers\r\n");
    QFile ini(dir.path() + "/velmar.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[MESSAGES]\r\naway=gone\r\nxversion=1\r\nversion=v1\r\nxtime=1\r\njoinoninvite=1\r\n"
        "[ALIASES]\r\ntop=1\r\n0=/a one\r\n1=/b two\r\n[SOUND]\r\nraccept=1\r\n[MISC]\r\nautolog=1\r\n"
        "[FILTERS]\r\ntop=0\r\n0=*.txt /docs\r\n[DCC]\r\nchatinboundaction=2\r\nfileinboundaction=0\r\n");
  }
  Tmainform form(dir.path());
  form.show();
  auto edit = [&](const char* name) { return form.findChild<QLineEdit*>(name); };
  auto button = [&](const char* name) { return form.findChild<QAbstractButton*>(name); };
  auto memo = [&](const char* name) { return form.findChild<QPlainTextEdit*>(name); };
  // The lookups return null for an unknown name. Checking the names first gives a readable failure
  // where the lines below would use a null pointer.
  for (const char* name : {"Edit14", "Edit11", "Edit12", "Edit15", "Edit19"}) ASSERT_TRUE(edit(name)) << name;
  for (const char* name : {"CheckBox8", "CheckBox1", "CheckBox4", "CheckBox5", "CheckBox9", "CheckBox14",
                           "CheckBox15", "ToolButton7", "RadioButton3", "RadioButton4", "RadioButton5",
                           "RadioButton6", "RadioButton7", "RadioButton8"})
    ASSERT_TRUE(button(name)) << name;
  ASSERT_TRUE(memo("aliaslist") && memo("filterlist"));

  EXPECT_EQ(edit("Edit14")->text(), "gone");
  EXPECT_TRUE(button("CheckBox8")->isChecked());  // the AWAY box is stored as "xversion"
  EXPECT_EQ(edit("Edit11")->text(), "v1");
  EXPECT_TRUE(button("CheckBox4")->isChecked());  // and the VERSION box as "xtime"
  EXPECT_FALSE(button("CheckBox5")->isChecked());
  EXPECT_TRUE(button("CheckBox1")->isChecked());
  // "top" is the highest index and not the count, so top=1 stands for the two entries 0 and 1.
  EXPECT_EQ(memo("aliaslist")->toPlainText(), "/a one\n/b two");
  EXPECT_TRUE(button("CheckBox15")->isChecked());
  EXPECT_FALSE(button("CheckBox14")->isChecked());
  EXPECT_TRUE(button("ToolButton7")->isChecked());
  EXPECT_EQ(memo("filterlist")->toPlainText(), "*.txt /docs");
  EXPECT_TRUE(button("RadioButton8")->isChecked());
  EXPECT_FALSE(button("RadioButton7")->isChecked());
  EXPECT_TRUE(button("RadioButton5")->isChecked());

  edit("Edit15")->setText("pong");
  button("CheckBox9")->setChecked(true);
  button("CheckBox14")->setChecked(true);
  button("ToolButton7")->setChecked(false);
  button("RadioButton6")->setChecked(true);
  button("RadioButton4")->setChecked(true);
  // A typed definition shows in the memo at once, so editing the memo later keeps it.
  form.client().commands().processcommand(nullptr, 0, "/a /msg x $1", QString());
  // Defining /a again replaces the entry in its place, so /b stays second and no third line
  // appears.
  EXPECT_EQ(memo("aliaslist")->toPlainText(), "/a /msg x $1\n/b two");
  memo("aliaslist")->setPlainText("/c three");
  // The blank line in the middle is there to see how gaps are numbered on writing.
  memo("filterlist")->setPlainText("*.a /x\n\n*.b /y");
  form.close();

  const IniFile ini(dir.path() + "/velmar.ini");
  EXPECT_EQ(ini.readString("MESSAGES", "ping"), "pong");
  EXPECT_EQ(ini.readString("MESSAGES", "xping"), "1");
  EXPECT_EQ(ini.readString("SOUND", "rprivate"), "1");
  EXPECT_EQ(ini.readString("MISC", "autolog"), "0");
  // The two actions were 2 and 0 in the file and are now 1 and 2, so neither result can be a value
  // left over.
  EXPECT_EQ(ini.readString("DCC", "chatinboundaction"), "1");
  EXPECT_EQ(ini.readString("DCC", "fileinboundaction"), "2");
  // The old list had entries 0 and 1 and the new one has a single line. Key 1 must be gone, or the
  // removed alias would linger in the file.
  EXPECT_EQ(ini.keys("ALIASES"), QStringList({"top", "0"}));
  EXPECT_EQ(ini.readString("ALIASES", "0"), "/c three");
  // The blank line gets no key but still uses up its number, so the lines "*.a /x" and "*.b /y"
  // are stored as 0 and 2.
  EXPECT_EQ(ini.keys("FILTERS"), QStringList({"top", "0", "2"}));
}
