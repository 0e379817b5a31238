#pragma once
// The CTCP branch of the user messages: answers VERSION, TIME and PING, shows SOUND and ACTION,
// takes the replies to the client's own inquiries, and receives the DCC offers (SEND, CHAT,
// RESUME, ACCEPT): refused, prompted or accepted at once by the settings, with the offers that
// arrive while a prompt is open queued until it closes.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "irc/ircline.h"

class Clock;
class Dialogs;
class StatusList;
class ServerLink;
class WindowList;
class DccSends;
class DccReceives;
class DccChats;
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
  };
  explicit CtcpIntake(const Context& context);

  // A PRIVMSG whose text is CTCP; false when the text is not.
  bool processrequest(const IrcLine& line);
  // A NOTICE whose text is CTCP: nothing when the reply was taken, else the text to show as a plain
  // notice (delimiters removed, trimmed). Not CTCP: the text as it is.
  std::optional<QString> processreply(const IrcLine& line);

  // The disconnect clean-up: both queues emptied, both results 0.
  void reset();

  // State of the intake.
  bool dccsendprompting = false;
  bool dccchatprompting = false;
  QStringList dccsendqueue;
  QStringList dccchatqueue;
  QString rfilename;
  QString rfilesize;
  int rfileresult = 0;
  int chatrequestresult = 0;
  qint64 dccresumepos = 0;

  // What the areas not built yet do. Unset hooks do nothing.
  struct Hooks {
    std::function<void(Tpickeritem& window, const QString& text, int kind)> addline;
    std::function<void(const QString& nick, const QString& userhost, const QString& text)> privatemessagein;
    // The sound folder's file (trimmed, lower case) played when its player is free.
    std::function<void(const QString& file)> playsoundfile;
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
  void dccsend(const IrcLine& line, const Sender& s, const QString& body);
  void promptfile(const Sender& s, const QString& name, bool theme, qint64 size, const QString& sizetext,
                  const QString& address, const QString& port);
  void dccaccept(const Sender& s, const QString& body);
  void dccchat(const IrcLine& line, const Sender& s, const QString& body);
  void dccresume(const Sender& s, const QString& body);
  void nextqueued(QStringList& queue);
  struct Endpoint {
    QString address;  // dotted
    uint port;
  };
  // The peer's address and port of an offer; nothing when they are malformed or passive.
  std::optional<Endpoint> endpoint(const Sender& s, const QString& number, const QString& port);
  static bool ischannel(const QString& target);

  Context c_;
};
