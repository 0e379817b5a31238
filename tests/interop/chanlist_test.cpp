/*
 * A raw peer opens a channel with a formatted topic on a real server, then our client fetches the
 * channel list, finds that channel among the rows and joins it from there. The topic must be in
 * place before the list is requested, and the list must be idle before its rows are read.
 */
#include <gtest/gtest.h>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/windowlist.h"
#include "irc/channellist.h"
#include "irc/serverlink.h"
#include "ircd.h"
#include "support/fakeircserver.h"

IRCD_SUITE(InteropChannelList);

TEST_P(InteropChannelList, TheChannelListListsAndJoinsFromTheList) {
  IrcdProcess server(GetParam());
  START_IRCD(server);
  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()));
  ASSERT_TRUE(peer.login("lister"));
  peer.send("JOIN #velmarlist");
  peer.send("TOPIC #velmarlist :\x02Listed\x02 here");
  ASSERT_TRUE(peer.waitFor("TOPIC #velmarlist"));

  VelmarClient c("velmar7,", "velmar7");
  c.connect(server.port());
  ASSERT_TRUE(c.waitStatus("Ready."));
  ChannelList& list = c.t->channellist();
  list.ToolButton8Click();
  ASSERT_TRUE(waitUntil([&] { return !list.busy(); }, 10000)) << c.t->status().lines().join('\n').toStdString();
  // Rows are searched by name, as the order is not assumed; -1 survives if the channel was not
  // listed, and the assertion then prints the status lines.
  int row = -1;
  for (int i = 0; i < list.rowCount(); ++i)
    if (list.shownrow(i).name == "#velmarlist") row = i;
  ASSERT_GE(row, 0) << c.t->status().lines().join('\n').toStdString();
  // InspIRCd puts the channel's modes before the topic of a listed channel.
  EXPECT_EQ(list.shownrow(row).topic, GetParam() == Ircd::inspircd ? "[+nt] Listed here" : "Listed here");
  EXPECT_EQ(list.shownrow(row).usercount, 1);
  EXPECT_TRUE(c.t->status().lines().contains("Channel List Archived as 127_0_0_1.chn"));

  list.setselected(row);
  list.ToolButton21Click();
  ASSERT_TRUE(waitUntil([&] { return c.t->windows().findchannelitem("#velmarlist") != nullptr; }));
  EXPECT_TRUE(peer.waitFor("JOIN :#velmarlist"));
}
