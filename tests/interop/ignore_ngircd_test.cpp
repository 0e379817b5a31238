#include <gtest/gtest.h>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "irc/ignorelist.h"
#include "irc/serverlink.h"
#include "ngircd.h"
#include "support/fakeircserver.h"

TEST(Ngircd, AFlooderIsIgnoredAndForgottenWhenItsTimeRunsOut) {
  Ngircd server;
  START_NGIRCD(server);
  VelmarClient c("velmar8,", "velmar8");
  c.t->settings().ignore.CheckBox3 = true;
  c.t->settings().ignore.SpinEdit2 = 3;
  c.t->settings().ignore.ComboBox1 = 0;  // "1 minute"
  IgnoreList& ignore = c.t->ignorelist();
  ignore.ignoretimer.setManual(true);
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  c.link().sendtoserver("JOIN #flood");
  ASSERT_TRUE(waitUntil([&] { return c.t->windows().findchannelitem("#flood") != nullptr; }));
  Tpickeritem* chan = c.t->windows().findchannelitem("#flood");

  auto shown = [&](const QString& text) {
    for (int i = 0; i < chan->chattext->lineCount(); ++i)
      if (chan->chattext->lineText(i).contains(text)) return true;
    return false;
  };

  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  ASSERT_TRUE(peer.login("flooder"));
  peer.send("JOIN #flood");
  ASSERT_TRUE(peer.waitFor("JOIN"));
  for (int i = 0; i < 6; ++i) peer.send("PRIVMSG #flood :line " + QByteArray::number(i));
  ASSERT_TRUE(c.waitStatus("WARNING!  flooder is Flooding you and has been placed on the Ignore List.", 30000));
  ASSERT_EQ(ignore.size(), 1);
  EXPECT_EQ(ignore.timeleft(0), "1 minute");
  EXPECT_TRUE(ignore.address(0).contains('@'));
  peer.send("PRIVMSG #flood :still ignored");
  peer.send("PRIVMSG velmar8 :mark");
  // ngircd holds back a peer that sent a burst, so its lines come slowly. Its PONG comes after
  // them, and a line of ours sent after that reaches us after them: then all of them are in.
  peer.send("PING :sync");
  ASSERT_TRUE(peer.waitFor("PONG", 30000));
  c.link().sendtoserver("TOPIC #flood :synced");
  ASSERT_TRUE(waitUntil([&] { return shown("synced"); }, 30000));
  EXPECT_FALSE(shown("still ignored"));
  EXPECT_FALSE(c.t->windows().findprivateitem("flooder"));

  // One tick of the minute timer and the row is gone; the user is heard again.
  ignore.ignoretimer.fire();
  EXPECT_EQ(ignore.size(), 0);
  EXPECT_TRUE(c.t->status().lines().contains("flooder is now off the Ignore List"));
  peer.send("PRIVMSG #flood :heard again");
  EXPECT_TRUE(waitUntil([&] { return shown("heard again"); }, 30000));
}
