#pragma once
// The lines that carry another user's prefix (nick!user@host): joins, parts, quits, nick and
// topic changes, invitations, kicks, channel and private messages and notices. They keep the
// channel windows and their nick lists in step, write what the user sees and fire the events.
#include <QHash>
#include <QString>
#include <string_view>

#include "irc/replywords.h"

class ServerLink;
class WindowList;
class ChatWindows;
class ChatRequests;
class ChannelModes;
class Events;
class EventSounds;
class StatusList;
class OwnNicks;
class CommandRunner;
class CtcpIntake;
class DccRequests;
class IgnoreList;
struct Settings;
struct Tpickeritem;

class UserMessages {
 public:
  struct Context {
    ServerLink& link;
    WindowList& windows;
    ChatWindows& chats;
    ChatRequests& requests;
    ChannelModes& modes;
    Events& events;
    EventSounds& sounds;
    StatusList& status;
    OwnNicks& ownnicks;
    Settings& settings;
  };
  // Attaches itself to the link, whose dispatcher hands it the lines with a user's prefix.
  explicit UserMessages(const Context& context);
  ~UserMessages();

  void processusermessage(const IrcLine& line);

  // The areas above this one: the favourite channels' join commands run through the
  // commands; CTCP requests and replies go to the CTCP intake; sound requests are served and the
  // file server's trigger is answered by the DCC areas.
  void attach(CommandRunner& commands, CtcpIntake& ctcp, DccRequests& dcc);
  // The ignore and flood gates before PRIVMSG and NOTICE.
  void attachignore(IgnoreList& ignore) { ignore_ = &ignore; }

  // One row of the command table.
  using Handler = void (UserMessages::*)(const Usermessage&);
  struct Row {
    std::string_view command;
    Handler handler;
  };

 private:
  static const Row* findrow(const QString& command);
  bool isme(const QString& nick) const;
  Tpickeritem* window(const QString& channel) const;

  void join(const Usermessage& m);
  void part(const Usermessage& m);
  void quit(const Usermessage& m);
  void nick(const Usermessage& m);
  void topic(const Usermessage& m);
  void invite(const Usermessage& m);
  void kick(const Usermessage& m);
  void privmsg(const Usermessage& m);
  void notice(const Usermessage& m);
  void mode(const Usermessage& m);
  void plainnotice(const Usermessage& m);
  // The join commands of the first favourite channel of that name.
  void runjoincommands(const QString& channel);
  // "!" + nick + blank + file: the own nick asked for a file of the sound folder.
  void soundrequest(const Usermessage& m);
  // The file server's trigger text offers a file-server chat.
  void fileservertrigger(const Usermessage& m);
  // The away text to a nick that wrote privately, once while that text stands: two clients that
  // are both away would otherwise answer each other for ever.
  void answeraway(const QString& nick);

  Context c_;
  CommandRunner* commands_ = nullptr;
  IgnoreList* ignore_ = nullptr;
  CtcpIntake* ctcp_ = nullptr;
  DccRequests* dcc_ = nullptr;
  // Nicks (folded) given the away text, with the text they were given.
  QHash<QString, QString> awayanswered_;
};
