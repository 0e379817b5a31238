#pragma once
// The chat menu's fixed items as designed: name, caption, parent, the windows they are shown in
// and whether they carry a mark. The menu's state (shown, enabled, marked) starts from this.
#include <array>

namespace chatitems {

// In menu order, each submenu's items right after it.
enum Item : int {
  Misc1,
  ChangeTheme1,
  ShowThemeInfo1,
  sendtheme1,
  N7,
  AddtoFavorites1,
  ShowTopic,
  LogtoFile1,
  Sound1,
  Enable1,
  N4,
  Playwav1,
  PlaywavtoEntireChannel1,
  Playwav2,
  sendfile1,
  DCCChat1,
  PrivateMessage1,
  N2,
  Channel1,
  ChangeTopic1,
  RequirePassword1,
  SetUserLimit1,
  N5,
  NoMessages1,
  OnlyOpscanChangeTopic1,
  InvitationOnly1,
  Moderated1,
  Private1,
  Secret1,
  User1,
  GiveOps1,
  RemoveOps1,
  N6,
  GiveVoice1,
  RemoveVoice1,
  N8,
  Kick1,
  KickBan1,
  Ban1,
  ViewBanList1,
  Ignore1,
  N5minutes1,
  N10minutes1,
  N30minutes1,
  N1hour1,
  Permanent1,
  N9,
  RefreshUserList1,
  Inquire1,
  Ping1,
  Version1,
  WhoIs1,
  Time1,
  N3,
  AlltheAbove1,
  N13,
  LookupIP1,
  N10,
  menuclear,
  U1,
  ServerMsgs1,
  HideAll1,
  N12,
  Join1,
  Part1,
  Quit1,
  N1,
  Leave1,
  count
};

// Which windows show an item: every one, channels only, channels and private chats, channels and
// DCC chats, or only a window that is one of the tiles.
enum class Shown { all, C, CP, CD, tiled };

struct Design {
  const char* name;
  const char* caption;
  int parent;  // an Item, or -1 for the top level
  Shown shown;
  bool marked;
};

extern const std::array<Design, count> design;

// Where the user's submenu goes among the top-level items: after "Server Messages".
constexpr int usermenuindex = 13;

}  // namespace chatitems
