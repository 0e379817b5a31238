#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "platform/inifile.h"

// A program folder with a server list, so the first show opens no missing-list warning.
static void keepserverlist(const QTemporaryDir& dir) {
  QFile f(dir.path() + "/velsrvs.txt");
  if (f.open(QIODevice::WriteOnly)) f.write("SERVER LIST\r\n\tServers\r\n");
}

TEST(YouPage, ShowsTheSettingsReadAtStartUpAndWritesEditsBack) {
  QTemporaryDir dir;
  {
    QFile f(dir.path() + "/velmar.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[USER]\r\nnicks=alpha,beta,\r\nlastnick=beta\r\nname=Real Name\r\n[MESSAGES]\r\nxquit=1\r\n");
  }
  keepserverlist(dir);
  Tmainform form(dir.path());
  form.show();
  EXPECT_EQ(form.findChild<QLineEdit*>("nametext")->text(), "Real Name");
  EXPECT_TRUE(form.findChild<QCheckBox*>("CheckBox6")->isChecked());
  EXPECT_EQ(form.findChild<QLabel*>("Panel6")->text(), "Your Nickname is: beta");
  EXPECT_EQ(form.findChild<QListView*>("mynicklistbox")->model()->rowCount(), 2);
  EXPECT_EQ(form.findChild<QLineEdit*>("nametext")->maxLength(), 30);

  form.findChild<QLineEdit*>("nametext")->setText("New Name ");
  form.findChild<QCheckBox*>("CheckBox10")->setChecked(true);
  form.close();
  const IniFile ini(dir.path() + "/velmar.ini");
  EXPECT_EQ(ini.readString("USER", "name"), "New Name");
  EXPECT_EQ(ini.readString("MESSAGES", "invisible"), "1");
  EXPECT_EQ(ini.readString("USER", "nicks"), "alpha,beta,");
}
