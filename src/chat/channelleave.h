#pragma once
// Leaving a channel on the server (its leave message, then PART): the chat windows ask, the IRC
// side does it; the window is closed by the one that asked.
#include <QString>

class ChannelLeave {
 public:
  virtual ~ChannelLeave() = default;
  // The leave message and PART, then the status line "Left " + channel + ".".
  virtual void leavechannel(const QString& channel) = 0;
  // The leave message and PART alone, for a caller that has more to do before the status line.
  virtual void sendpart(const QString& channel) = 0;
};
