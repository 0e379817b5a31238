/*
 * Checks the page with the user's name, nicknames and messages: it shows what velmar.ini held, and
 * edits are written back at the close. The second test also follows the leave message over a
 * connection to a fake server, from the edit on the page through a click in the picker to the
 * lines sent. Both build the form over a prepared folder and show it before touching a control,
 * because show() reads the settings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "chat/ui/pickerpanel.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "platform/inifile.h"
#include "support/fakeircserver.h"

// A program folder with a server list and these settings, so the first show opens no missing-list warning.
static void keepserverlist(const QTemporaryDir& dir, const QByteArray& ini) {
  QFile f(dir.path() + "/velsrvs.txt");
  if (f.open(QIODevice::WriteOnly)) f.write("SERVER LIST\r\n\tServers\r\n");
  QFile settings(dir.path() + "/velmar.ini");
  if (settings.open(QIODevice::WriteOnly)) settings.write(ini);
}

TEST(YouPage, ShowsTheSettingsReadAtStartUpAndWritesEditsBack) {
  QTemporaryDir dir;
  keepserverlist(
      dir, "[USER]\r\nnicks=alpha,beta,\r\nlastnick=beta\r\nname=Real Name\r\n[MESSAGES]\r\nxquit=1\r\n");
  Tmainform form(dir.path());
  form.show();
  EXPECT_EQ(form.findChild<QLineEdit*>("nametext")->text(), "Real Name");
  EXPECT_TRUE(form.findChild<QCheckBox*>("CheckBox6")->isChecked());
  EXPECT_EQ(form.findChild<QLabel*>("Panel6")->text(), "Your Nickname is: beta");
  // The closing comma in "alpha,beta," ends the second nickname and does not start an empty third;
  // the same form is written back.
  EXPECT_EQ(form.findChild<QListView*>("mynicklistbox")->model()->rowCount(), 2);
  EXPECT_EQ(form.findChild<QLineEdit*>("nametext")->maxLength(), 30);

  form.findChild<QLineEdit*>("nametext")->setText("New Name ");
  form.findChild<QCheckBox*>("CheckBox10")->setChecked(true);
  form.close();
  const IniFile ini(dir.path() + "/velmar.ini");
  // The space typed at the end of "New Name " is not kept.
  EXPECT_EQ(ini.readString("USER", "name"), "New Name");
  EXPECT_EQ(ini.readString("MESSAGES", "invisible"), "1");
  EXPECT_EQ(ini.readString("USER", "nicks"), "alpha,beta,");
}

TEST(YouPage, TheLeaveMessageIsKeptAndSentWhenThePickerClosesAChannel) {
  QTemporaryDir dir;
  keepserverlist(dir, "[MESSAGES]\r\nleave=see you\r\nxleave=0\r\n");
  FakeIrcServer server;
  Tmainform form(dir.path());
  form.show();
  auto* Edit7 = form.findChild<QLineEdit*>("Edit7");
  auto* CheckBox2 = form.findChild<QCheckBox*>("CheckBox2");
  ASSERT_TRUE(Edit7 && CheckBox2);
  EXPECT_EQ(Edit7->text(), "see you");
  EXPECT_EQ(Edit7->maxLength(), 200);
  EXPECT_EQ(CheckBox2->text(), "When leaving a Channel, Private or DCC Chat");
  EXPECT_FALSE(CheckBox2->isChecked());
  Edit7->setText("bye all");
  CheckBox2->setChecked(true);

  Client& c = form.client();
  c.serverlink().setidentplace(QHostAddress::LocalHost, 0);
  c.serverlink().connectToServer({"127.0.0.1", QString::number(server.port()), {}, {}, "fake"});
  ASSERT_TRUE(server.waitForClient() && server.waitForLine("USER "));
  // The channel row is built by hand, so the server does not have to answer a JOIN. The list takes
  // over ownership of the item when it is inserted.
  auto item = std::make_unique<Tpickeritem>();
  item->kind = windowkinds::channel;
  item->rowcode = rowcodes::channelwindow;
  item->caption = item->channel = "#velmar";
  c.windows().insertwindow(std::move(item));
  // Other rows stand in the same list, so the row is searched by caption; the search ends because
  // the item has just been inserted.
  int row = 0;
  while (c.windows().at(row)->caption != "#velmar") ++row;
  // Rows are 22 pixels high, and 5 more lands inside the row: row 3 gives y = 3 * 22 + 5 = 71.
  const QPointF at(40, row * 22 + 5);
  // The Control key is what makes this left click close the channel.
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(form.picker(), &press);
  ASSERT_TRUE(server.waitForLine("PART"));
  // The message has to go out before the PART, as it is addressed to the channel being left. Once
  // PART has arrived, it must therefore already be among the received lines.
  EXPECT_TRUE(server.received("PRIVMSG #velmar :bye all"));
  form.close();
  const IniFile ini(dir.path() + "/velmar.ini");
  // Both the text and the tick differ from the file at the start, "see you" and 0, so these values
  // come from the edits.
  EXPECT_EQ(ini.readString("MESSAGES", "leave"), "bye all");
  EXPECT_EQ(ini.readString("MESSAGES", "xleave"), "1");
}
