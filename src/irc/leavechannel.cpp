/*
 * Sends an optional farewell message and then PART for a channel; leavechannel() also reports the
 * departure in the status list.
 */
#include "irc/leavechannel.h"

#include "base/settings.h"
#include "base/statuslist.h"
#include "base/textcodes.h"
#include "irc/serverlink.h"

LeaveChannel::LeaveChannel(ServerLink& link, const Settings& settings, StatusList& status)
    : link_(link), settings_(settings), status_(status) {}

void LeaveChannel::leavechannel(const QString& channel) {
  sendpart(channel);
  status_.addstatusline("Left " + channel + ".");
}

void LeaveChannel::sendpart(const QString& channel) {
  // The leave text holds at most 200 characters as typed.
  if (settings_.you.CheckBox2)
    link_.sendtoserver("PRIVMSG " + channel + " :" + convertedtextcodes(settings_.you.Edit7.left(200)));
  // Sent last, since the farewell has to go out while the user is still in the channel.
  link_.sendtoserver("PART :" + channel);
}
