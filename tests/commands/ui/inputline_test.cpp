// The input line of a real channel window: typed keys reach the server and the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/ui/chatwindowhost.h"
#include "chat/ui/textentry.h"
#include "commands/commands.h"
#include "irc/ircfixture.h"
#include "support/qtprint.h"

namespace {

void press(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
}

void type(QWidget* w, const QString& text) {
  for (QChar c : text) press(w, c.toUpper().unicode(), QString(c));
}

}  // namespace

TEST(InputLine, TypingInAChannelWindowSendsAndShows) {
  QWidget area;  // goes after the client, as the main window's pages do
  IrcFixture f;
  WidgetWindowHost host(&area, &f.t->commands());
  f.t->chatwindows().sethost(&host);
  ASSERT_TRUE(f.login("me"));
  f.server.send(":me!u@h JOIN :#chan");
  f.server.send(":irc.fake.test 353 me = #chan :@Opal olive +vic");
  f.server.send(":irc.fake.test 366 me #chan :End of /NAMES list.");
  ASSERT_TRUE(waitUntil([&] {
    Tpickeritem* w = f.t->windows().findchannelitem("#chan");
    return w && w->channelstate->nicklist.size() == 3;
  }));
  ASSERT_TRUE(f.server.waitForLine("MODE #chan"));  // the modes asked for on joining
  Tpickeritem* window = f.t->windows().findchannelitem("#chan");
  auto* entry = qobject_cast<Ttextentry*>(window->textentry.data());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Tag(), 0);

  f.server.clearLines();
  type(entry, "hi o");
  press(entry, Qt::Key_F1);
  press(entry, Qt::Key_F1);
  type(entry, ": \\\\bthere");
  press(entry, Qt::Key_Return, "\r");
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG"));
  EXPECT_EQ(f.server.lines().last(), "PRIVMSG #chan :hi olive: \x02there");
  EXPECT_EQ(window->chattext->lineText(window->chattext->lineCount() - 1), "<me> hi olive: there");

  // The history gives the text back as typed; a pasted block of commands runs line by line.
  press(entry, Qt::Key_Up);
  EXPECT_EQ(entry->toPlainText(), "hi olive: \\\\bthere");
  entry->clear();
  f.server.clearLines();
  QApplication::clipboard()->setText("/me waves\n/topic new");
  entry->paste();
  press(entry, Qt::Key_Return, "\r");
  ASSERT_TRUE(f.server.waitForLine("TOPIC"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PRIVMSG #chan :\x01"
                                                 "ACTION waves\x01",
                                                 "TOPIC #chan :new"}));
}
