// The chat menu against a real server: operator items on a raw peer, and a DCC chat offered from
// the menu to another of our clients.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "chat/windowlist.h"
#include "commands/chatmenu.h"
#include "dcc/dccsend.h"
#include "irc/chatrequests.h"
#include "irc/serverlink.h"
#include "ngircd.h"
#include "support/dccpeers.h"
#include "support/fakeircserver.h"

namespace {

Tpickeritem* joined(VelmarClient& c, const QString& channel, const QString& nick) {
  Tpickeritem* w = nullptr;
  waitUntil([&] {
    w = c.t->windows().findchannelitem(channel);
    return w && w->channelstate->nicklist.contains(nick);
  });
  return w;
}

// The menu opened on the channel window with one nick selected, choosing the item at the path.
void choose(VelmarClient& c, Tpickeritem* w, const QString& entry, const QString& path) {
  w->nicklist->setProperty("selectedentries", QStringList{entry});
  c.t.popups().queue(path);
  c.t->chatmenu().openfor(*w, 1, PopupPlace{});
}

}  // namespace

TEST(NgircdChatMenu, OpVoiceBanAndKickReachThePeer) {
  Ngircd server;
  START_NGIRCD(server);
  VelmarClient us{"velmar1,", "velmar1"};
  us.connect(server.port());
  ASSERT_TRUE(us.waitStatus("Ready."));
  us.t->chatrequests().joinchannel("#menu");
  ASSERT_TRUE(joined(us, "#menu", "velmar1"));
  RawPeer peer;
  ASSERT_TRUE(peer.connectTo(server.port()) && peer.login("peer1"));
  peer.send("JOIN #menu");
  Tpickeritem* w = joined(us, "#menu", "peer1");
  ASSERT_TRUE(w);

  choose(us, w, "cpeer1", "User/Give Ops");
  EXPECT_TRUE(peer.waitFor("MODE #menu +o peer1"));
  choose(us, w, "apeer1", "User/Remove Ops");
  EXPECT_TRUE(peer.waitFor("MODE #menu -o peer1"));
  choose(us, w, "cpeer1", "User/Give Voice");
  EXPECT_TRUE(peer.waitFor("MODE #menu +v peer1"));
  // The ban waits for the WHOIS answer, which brings the peer's host.
  choose(us, w, "bpeer1", "User/Ban");
  EXPECT_TRUE(peer.waitFor("MODE #menu +b *!*@"));
  choose(us, w, "bpeer1", "User/Kick");
  EXPECT_TRUE(peer.waitFor("KICK #menu peer1"));
  EXPECT_TRUE(waitUntil([&] { return !w->channelstate->nicklist.contains("peer1"); }));
}

TEST(NgircdChatMenu, DccChatFromTheMenu) {
  Ngircd server;
  START_NGIRCD(server);
  VelmarClient us{"velmar1,", "velmar1"};
  VelmarClient them{"velmar2,", "velmar2"};
  for (VelmarClient* c : {&us, &them}) {
    c->t->dccsends().dccportfloor = freeportfloor();
    c->connect(server.port());
    ASSERT_TRUE(c->waitStatus("Ready."));
    c->t->chatrequests().joinchannel("#menu");
  }
  them.t->settings().dcc.RadioButton7 = false;
  them.t->settings().dcc.RadioButton6 = true;  // "Accept without Prompt"
  Tpickeritem* w = joined(us, "#menu", "velmar2");
  ASSERT_TRUE(w);
  choose(us, w, "cvelmar2", "DCC Chat");
  const auto dccwith = [](VelmarClient& c, const QString& nick) {
    for (int i = 0; i < c.t->windows().size(); ++i) {
      Tpickeritem* item = c.t->windows().at(i);
      if (item->kind == windowkinds::dccchat && item->nick == nick) return true;
    }
    return false;
  };
  EXPECT_TRUE(waitUntil([&] { return dccwith(us, "velmar2") && dccwith(them, "velmar1"); }));
}
