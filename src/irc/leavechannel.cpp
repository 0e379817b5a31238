#include "irc/leavechannel.h"

#include "app/settings.h"
#include "app/statuslist.h"
#include "irc/serverlink.h"

LeaveChannel::LeaveChannel(ServerLink& link, const Settings& settings, StatusList& status)
    : link_(link), settings_(settings), status_(status) {}

void LeaveChannel::leavechannel(const QString& channel) {
  // converttextcodes is built with the input line; the leave text goes as typed until then.
  if (settings_.you.CheckBox2) link_.sendtoserver("PRIVMSG " + channel + " :" + settings_.you.Edit7);
  link_.sendtoserver("PART :" + channel);
  status_.addstatusline("Left " + channel + ".");
}
