/*
 * Tells the server and the status list that the away box changed; the box's new state must already
 * be in the settings when this runs.
 */
#include "irc/away.h"

#include "base/settings.h"
#include "base/statuslist.h"
#include "base/textcodes.h"
#include "irc/serverlink.h"

void CheckBox8Click(ServerLink& link, const Settings& settings, StatusList& status) {
  if (!link.isconnected()) return;
  if (settings.you.CheckBox8) {
    link.sendtoserver("AWAY :" + convertedtextcodes(settings.you.Edit14));
    status.addstatusline("You are now AWAY");
  } else {
    link.sendtoserver("AWAY");
    status.addstatusline("You are no longer AWAY");
  }
}
