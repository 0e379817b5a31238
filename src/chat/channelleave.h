#pragma once
// Leaving a channel on the server (its leave message, then PART): the chat windows ask, the IRC
// side does it; the window is closed by the one that asked.
#include <QString>

class ChannelLeave {
 public:
  virtual ~ChannelLeave() = default;
  virtual void leavechannel(const QString& channel) = 0;
};
