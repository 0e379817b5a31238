#pragma once
// Leaving a channel on the server: the leave message when the user wants one, then PART, and the
// status line. The window is closed by whoever asked.
#include <QString>

#include "chat/channelleave.h"

class ServerLink;
class StatusList;
struct Settings;

class LeaveChannel : public ChannelLeave {
 public:
  LeaveChannel(ServerLink& link, const Settings& settings, StatusList& status);
  void leavechannel(const QString& channel) override;
  void sendpart(const QString& channel) override;

 private:
  ServerLink& link_;
  const Settings& settings_;
  StatusList& status_;
};
