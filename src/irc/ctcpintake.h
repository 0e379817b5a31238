#pragma once
// The CTCP branch of the user messages: answers VERSION, TIME and PING, shows SOUND and ACTION,
// takes the replies to the client's own inquiries, and receives the DCC offers (SEND, CHAT,
// RESUME, ACCEPT): refused, prompted or accepted at once by the settings, with the offers that
// arrive while a prompt is open queued until it closes.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "irc/ctcp.h"
#include "irc/replywords.h"

class Clock;
class Dialogs;
class StatusList;
class ServerLink;
class WindowList;
class DccSends;
class DccReceives;
class DccChats;
class ChatWindows;
class ChatRequests;
class Events;
class EventSounds;
class Inquiries;
struct Settings;
struct Tpickeritem;

class CtcpIntake {
 public:
  struct Context {
    ServerLink& server;
    StatusList& status;
    const Settings& settings;
    Dialogs& dialogs;
    Clock& clock;
    WindowList& windows;
    DccSends& sends;
    DccReceives& receives;
    DccChats& chats;
    ChatWindows& chatwindows;
    ChatRequests& requests;
    Events& events;
    EventSounds& sounds;
    Inquiries& inquiries;
  };
  explicit CtcpIntake(const Context& context);

  // A PRIVMSG whose text is CTCP; false when the text is not.
  bool processrequest(const Usermessage& m);
  // A NOTICE whose text is CTCP: true when the reply was taken; any other is shown as a plain
  // notice by the user messages.
  bool processreply(const Usermessage& m);

  // The disconnect clean-up: both queues emptied, both results 0.
  void reset();

  // State of the intake.
  bool dccsendprompting = false;
  bool dccchatprompting = false;
  // Offers that arrived while their prompt was open, handled again from the start after it closes.
  QList<Usermessage> dccsendqueue;
  QList<Usermessage> dccchatqueue;
  int rfileresult = 0;
  int chatrequestresult = 0;

  // What the areas not built yet do. Unset hooks do nothing.
  struct Hooks {
    // The nick ignored for the default time of the ignore settings.
    std::function<void(const QString& nick, const QString& userhost)> addignore;
  } hooks;

 private:
  struct Sender {
    QString nick;
    QString lower;
    QString userhost;
    QString target;
  };
  void sound(const Sender& s, const QString& body);
  void version(const Sender& s);
  void time(const Sender& s);
  void ping(const Sender& s, const QString& body);
  void action(const Sender& s, const QString& body);
  void dccsend(const Usermessage& m, const Sender& s, const QString& body);
  void promptfile(const Sender& s, const QString& name, bool theme, qint64 size, const QString& sizetext,
                  const QString& address, const QString& port);
  void dccaccept(const Sender& s, const QString& body);
  void dccchat(const Usermessage& m, const Sender& s, const QString& body);
  void dccresume(const Sender& s, const QString& body);
  void nextqueued(QList<Usermessage>& queue);
  // An answer to the client's own VERSION, TIME or PING.
  void answer(const Usermessage& m, ctcp::Reply kind, const QString& trimmedbody);
  struct Endpoint {
    QString address;  // dotted
    uint port;
  };
  // The peer's address and port of an offer; nothing when they are malformed or passive.
  std::optional<Endpoint> endpoint(const Sender& s, const QString& number, const QString& port);
  static bool ischannel(const QString& target);

  Context c_;
};
