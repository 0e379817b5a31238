#pragma once
// The lines that carry another user's prefix (nick!user@host): joins, parts, quits, nick and
// topic changes, invitations, kicks, channel and private messages and notices. They keep the
// channel windows and their nick lists in step, write what the user sees and fire the events.
#include <QString>
#include <functional>

class IrcLine;
class ServerLink;
class WindowList;
class ChatWindows;
class ChatRequests;
class ChannelModes;
class Events;
class StatusList;
class OwnNicks;
struct Settings;
struct Tpickeritem;

// One user message cut into the words its handling uses.
struct Usermessage {
  QString nick;
  QString nicklower;
  QString userhost;  // lower-cased
  QString command;   // upper-cased
  QString target;
  QString text;
};

// False for a line without "!" in its prefix or without a command.
bool parseusermessage(const IrcLine& line, Usermessage& out);

class UserMessages {
 public:
  struct Context {
    ServerLink& link;
    WindowList& windows;
    ChatWindows& chats;
    ChatRequests& requests;
    ChannelModes& modes;
    Events& events;
    StatusList& status;
    OwnNicks& ownnicks;
    Settings& settings;
  };
  explicit UserMessages(const Context& context) : c_(context) {}

  void processusermessage(const IrcLine& line);

  // What a line received in a DCC chat window shows.
  QString formatdccchatline(Tpickeritem& window, const QString& line);

  // Where the areas not built yet plug in. Unset hooks do nothing.
  struct Hooks {
    // A PRIVMSG or NOTICE whose text is a CTCP request or reply. True when it was taken; a
    // NOTICE that is not taken comes back as a plain notice.
    std::function<bool(const Usermessage& m)> processctcp;
  } hooks;

  // One row of the command table.
  using Handler = void (UserMessages::*)(const Usermessage&);
  struct Row {
    const char* command;
    Handler handler;
  };

 private:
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

  Context c_;
};
