#pragma once
// The CTCP branch of the user messages: answers VERSION, TIME and PING, shows SOUND and ACTION,
// takes the replies to the client's own inquiries, and receives the DCC offers (SEND, CHAT,
// RESUME, ACCEPT), split into their words for the DCC areas, which decide what becomes of them.
#include <QString>

#include "irc/answergate.h"
#include "irc/ctcp.h"
#include "irc/replywords.h"

class Clock;
class ServerLink;
class WindowList;
class ChatWindows;
class ChatRequests;
class DccRequests;
class Events;
class EventSounds;
class Inquiries;
struct Settings;
struct Tpickeritem;

class CtcpIntake {
 public:
  struct Context {
    ServerLink& server;
    const Settings& settings;
    Clock& clock;
    WindowList& windows;
    ChatWindows& chatwindows;
    ChatRequests& requests;
    Events& events;
    EventSounds& sounds;
    Inquiries& inquiries;
  };
  explicit CtcpIntake(const Context& context);

  // The DCC areas, above this one, take the offers.
  void attachdcc(DccRequests* dcc) { dcc_ = dcc; }

  // A PRIVMSG whose text is CTCP; false when the text is not.
  bool processrequest(const Usermessage& m);
  // A NOTICE whose text is CTCP: true when the reply was taken; any other is shown as a plain
  // notice by the user messages.
  bool processreply(const Usermessage& m);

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
  // An answer to the client's own VERSION, TIME or PING.
  void answer(const Usermessage& m, ctcp::Reply kind, const QString& trimmedbody);
  static bool ischannel(const QString& target);
  bool mayanswer();

  Context c_;
  AnswerGate answers_;
  DccRequests* dcc_ = nullptr;
};
