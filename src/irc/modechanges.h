#pragma once
// Channel mode changes: the mode string split into single changes, and their effect on the
// channel's flags, key, limit, own status and nick-list letters, with one line and the events of
// each change.
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

struct IrcLine;
class WindowList;
class ChatWindows;
class Events;
class ServerLink;
struct Tpickeritem;

// Which mode letters take an argument, as the server announces them (005 CHANMODES and PREFIX).
// Until it does, b, k, l, o and v take one whatever the sign.
struct Chanmodetypes {
  bool chanmodesannounced = false;  // without it, b, k and l take one whatever the sign
  QString always;   // list modes, modes with a parameter both ways, and the member prefixes' modes
  QString whenset;  // modes with a parameter only when set
  QString prefixmodes = QStringLiteral("ov");  // highest first
  QString prefixes = QStringLiteral("@+");     // the NAMES prefix of each mode above
  // What begins a channel name (005 CHANTYPES), and the prefixes that send a message to part of a
  // channel ("@#c" its operators; 005 STATUSMSG).
  QString chantypes = QStringLiteral("#&");
  QString statusmsg = QStringLiteral("@+");

  // Takes the CHANMODES and PREFIX tokens of one 005 reply (its parameters).
  void take(const QStringList& tokens);
  bool takesargument(QChar letter, QChar sign) const;
  // The nick-list entries of a NAMES reply's names, by the announced member prefixes.
  QStringList namesentries(const QString& names) const;
  bool ischannel(const QString& name) const { return !name.isEmpty() && chantypes.contains(name.front()); }
  // The channel a message is sent to ("#c" for "@#c"); empty when the target is no channel.
  QString channelof(const QString& target) const;
};

struct Modechange {
  QChar letter;
  QChar sign;  // '+', '-', or none (a null character) when the string began without one
  QString arg;
  bool operator==(const Modechange&) const = default;
};

std::vector<Modechange> splitmodes(const QString& modes, const Chanmodetypes& types);

class ChannelModes {
 public:
  ChannelModes(WindowList& windows, ChatWindows& chats, Events& events, const ServerLink& link)
      : windows_(windows), chats_(chats), events_(events), link_(link) {}

  // A MODE from nick for target with its mode string and arguments. silent: the channel's modes as
  // the server reports them after a join: the state changes, no line is written, and only the
  // events that every change fires are fired.
  void processmode(const QString& nick, const QString& target, const QString& text, bool silent);

  Chanmodetypes types;
  // The changes of the line being processed.
  std::vector<Modechange> modechanges;

 private:
  void apply(Tpickeritem& item, const QString& nick, const Modechange& m, bool silent);

  WindowList& windows_;
  ChatWindows& chats_;
  Events& events_;
  const ServerLink& link_;
};
