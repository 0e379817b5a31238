#pragma once
// The events a sound can be linked to, as the Sound page lists them (item i is SOUND/s + i).
#include <array>
#include <string_view>

namespace soundevents {

inline constexpr std::array<std::string_view, 35> captions{
    "You Connecting to Server",
    "You Disconnecting from Server",
    "A User on your Notify List has Joined IRC",
    "A User on your Notify List as Left IRC",
    "You Joining Channel",
    "You Leaving Channel",
    "You Being Kicked from Channel",
    "A User is Joining Channel",
    "A User is Leaving Channel",
    "A User is Kicked from Channel",
    "A User is Quitting IRC",
    "You Receiving Invitation to Join a Channel",
    "You are Promoted to Channel Operator",
    "You are No longer Channel Operator",
    "You are Promoted to Channel Voice",
    "You are No longer Channel Voice",
    "A User is Promoted to Channel Operator",
    "A User is No longer Channel Operator",
    "A User is Promoted to Channel Voice",
    "A User is No longer Channel Voice",
    "Someone being Banned",
    "Someone being UnBanned",
    "You Changing Nickname",
    "A User is Changing Nickname",
    "A User is Requesting a Private Chat",
    "Inbound Message",
    "Inbound Action",
    "You Sending Message",
    "A User is Requesting a DCC Chat",
    "Inbound DCC File Transfer Request",
    "Inbound DCC File Transfer Finish",
    "Outbound DCC File Transfer Finish",
    "You are being Flooded",
    "Channel Topic has Changed",
    "Channel Mode has Changed",
};

// The items whose sound starts even while another sound of its kind plays; the others wait their
// turn by being skipped.
inline constexpr std::array<int, 10> interrupting{0, 1, 4, 5, 6, 12, 22, 24, 28, 32};

constexpr bool interrupts(int index) {
  for (int i : interrupting)
    if (i == index) return true;
  return false;
}

}  // namespace soundevents
