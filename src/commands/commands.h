#pragma once
// The slash commands and aliases: processcommand runs one command line on behalf of a window (or
// of none), and entertext is what Enter in a window's input line does with the typed text.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "chat/inputlines.h"
#include "irc/commandrunner.h"

struct Settings;
struct Tpickeritem;
class ServerLink;
class WindowList;
class StatusList;
class OwnNicks;
class ChannelLeave;
class ChatWindows;
class ChatRequests;
class Events;
class EventSounds;
class DccChats;
class DccSends;
class Dialogs;
class Inquiries;

class Commands final : public QObject, public CommandRunner, public InputLines {
  Q_OBJECT
 public:
  struct Context {
    Settings& settings;
    ServerLink& link;
    WindowList& windows;
    StatusList& status;
    OwnNicks& nicks;
    ChannelLeave& leave;
    ChatWindows& chats;
    ChatRequests& requests;
    Events& events;
    EventSounds& sounds;
    DccChats& dccchats;
    DccSends& dccsends;
    Inquiries& inquiries;
    Dialogs& dialogs;  // the prompts of alias bodies
  };
  explicit Commands(const Context& context);

  // Runs one command line. window may be null (the commands on connect); kind is the window's kind
  // (0 without a window); target is the window's channel or peer nick (empty without a window).
  // A line holding line breaks runs each of its lines as a command of its own.
  void processcommand(Tpickeritem* window, int kind, const QString& line, const QString& target) override;

  // Enter in a window's input line, after the history took the text: the typed codes become
  // control characters and the text goes out as a command, a sound request or messages.
  void entertext(Tpickeritem& window, const QString& text);
  // The same for the window whose input line this is (its window is found from its panels).
  void entered(QObject* textentry, const QString& text) override;
  QStringList nickentries(QObject* textentry) const override;

  // The 31 lines of /help.
  static const QStringList& helplines();
  // Aliases nest at most this deep; a deeper call stops with a status line.
  static constexpr int maxaliasdepth = 16;
  // One command line expands at most this many alias calls in all.
  static constexpr int maxaliascalls = 1000;
  // The most text one alias may expand to.
  static constexpr qsizetype maxaliastext = 4096;

  // The inquiries a command starts (each with the action "display" and the window).
  enum class Inquiry { whois, version, ping, time, userhost, names };

  // Opens a file with the desktop's handler (never a shell); false when it cannot. Tests replace it.
  std::function<bool(const QString& file)> openfile;


 signals:
  // A typed definition added or replaced an alias: the alias memo shows the list again.
  void aliaslistChanged();

 private:
  struct Call;
  enum class Flow { next, end };
  struct Row;
  static const Row rows[];

  void runqueue(Tpickeritem* window, int kind, const QString& line, const QString& target);
  Flow runline(Call& call);
  Flow definealias(Call& call);
  Flow expandalias(Call& call);

  Flow help(Call& c);
  Flow text(Call& c);
  Flow raw(Call& c);
  Flow dccsend(Call& c);
  Flow dccchat(Call& c);
  Flow run(Call& c);
  Flow notice(Call& c);
  Flow statusclear(Call& c);
  Flow showtopic(Call& c);
  Flow leave(Call& c);
  Flow clear(Call& c);
  Flow join(Call& c);
  Flow nick(Call& c);
  // /whois, /version, /ping and /time: the inquiry for the trimmed argument.
  template <Inquiry inquiry>
  Flow inquire(Call& c);
  Flow dns(Call& c);
  Flow action(Call& c);
  Flow type(Call& c);
  Flow msg(Call& c);
  Flow ctcp(Call& c);
  Flow kick(Call& c);
  Flow invite(Call& c);
  Flow topic(Call& c);
  Flow usage(Call& c, const char* word);
  Flow omsg(Call& c);
  Flow mode(Call& c);
  Flow sound(Call& c);
  Flow names(Call& c);

  // A line into the window, when there is one.
  void show(Tpickeritem* window, const QString& text, int kind = 0);
  // A message of the user into the window's chat: to the server, or over its DCC connections.
  void say(const Call& c, const QString& text);
  // One line to the window's peer: over the chat in a DCC chat window, as PRIVMSG to target elsewhere.
  void sendline(Tpickeritem* window, int kind, const QString& target, const QString& line);
  void sendmessages(Tpickeritem& window, int kind, const QString& target, const QString& text,
                    bool fireevent = true);
  bool soundrequest(Tpickeritem& window, const QString& text);
  void fire(Tpickeritem* window, const QString& event, const QStringList& texts);
  void request(Inquiry inquiry, const Call& c);
  static QStringList nicklist(const Tpickeritem& window);
  Tpickeritem* windowof(QObject* textentry) const;
  const QString& mynick() const;

  Settings& settings_;
  ServerLink& link_;
  WindowList& windows_;
  StatusList& status_;
  OwnNicks& nicks_;
  ChannelLeave& leave_;
  ChatWindows& chats_;
  ChatRequests& requests_;
  Events& events_;
  EventSounds& sounds_;
  DccChats& dccchats_;
  DccSends& dccsends_;
  Inquiries& inquiries_;
  Dialogs& dialogs_;
};
