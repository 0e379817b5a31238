#pragma once
// The lines that carry the server's own prefix: the first reply (prefix and own nick), the nick
// rotation of the login, server notices and informational numerics, the end of the MOTD, and the
// error numerics. The numerics are a table of rows, each with its handling.
#include <QString>
#include <QStringList>
#include <memory>

#include "irc/ircline.h"
#include "irc/replywords.h"

class ChannelList;
class ChannelModes;
class ChatWindows;
class CommandRunner;
class Events;
class Inquiries;
class OwnNicks;
class RecentServers;
class ServerLink;
class StatusList;
class Tchattext;
class WindowList;
struct Settings;

class NumericReplies {
 public:
  // Attaches itself to the link, whose dispatcher hands it the lines with the server's prefix.
  NumericReplies(ServerLink& link, OwnNicks& nicks, RecentServers& recent, const Settings& settings,
                 StatusList& status, WindowList& windows, ChatWindows& chats, ChannelModes& modes,
                 Events& events, CommandRunner& commands, Inquiries& inquiries);
  ~NumericReplies();

  void processserverreply(const IrcLine& line);
  // A line of the Server Messages view; its row is marked unseen while the view is not shown.
  void addservertext(const QString& text);

  // The Server Messages view, made by start-up.
  Tchattext* servermsgview() const { return servermsgview_.get(); }
  void setservermsgview(std::unique_ptr<Tchattext> view);
  // The channel list answers its replies; it attaches itself when it is created.
  void attachchannellist(ChannelList* list) { channellist_ = list; }

  QString lusertext;
  int totalchannels = 0;

  // One row of the table: a numeric and its handling.
  using Handler = void (NumericReplies::*)(const ServerReply&, const char* text);
  struct Row {
    int numeric;
    Handler handler;
    const char* text;  // the status text of an error row; %1 stands for param
  };

 private:
  // True when the first reply was consumed (a refused nick, or the nick it registered).
  bool firstreply(const ServerReply& r);
  void takenick(const QString& nick);
  void rotatenick(const QString& refused, bool firstreply);
  void logincomplete(const ServerReply& r);

  // Handlers of the table.
  void servertext(const ServerReply& r, const char*);
  void userstats(const ServerReply& r, const char*);
  void away(const ServerReply& r, const char*);
  void ison(const ServerReply& r, const char*);
  void isupport(const ServerReply& r, const char*);
  void channelmodes(const ServerReply& r, const char*);
  void initialtopic(const ServerReply& r, const char*);
  void names(const ServerReply& r, const char*);
  void endofmotd(const ServerReply& r, const char*);
  void nomotd(const ServerReply& r, const char* text);
  void welcome(const ServerReply& r, const char*);
  void nickinuse(const ServerReply& r, const char*);
  void errorparam(const ServerReply& r, const char* text);
  void errorrest(const ServerReply& r, const char* text);
  void errorplain(const ServerReply& r, const char* text);
  // The replies that answer the inquiries.
  void userhostreply(const ServerReply& r, const char*);
  void whoisuser(const ServerReply& r, const char*);
  void whoisserver(const ServerReply& r, const char*);
  void whoisoperator(const ServerReply& r, const char*);
  void whoisidle(const ServerReply& r, const char*);
  void whoischannels(const ServerReply& r, const char*);
  void endofwhois(const ServerReply& r, const char*);
  void endofnames(const ServerReply& r, const char*);
  void banlistentry(const ServerReply& r, const char*);
  void endofbanlist(const ServerReply& r, const char*);
  // The channel list's replies.
  void chanliststart(const ServerReply& r, const char*);
  void chanlistadd(const ServerReply& r, const char*);
  void chanlistend(const ServerReply& r, const char*);
  void chanlistfailed(const ServerReply& r, const char*);
  // A NAMES reply for a channel without a window.
  void namesinquiry(const QString& channel, const QString& names);

  static const Row* findrow(int numeric);

  ServerLink& link_;
  OwnNicks& nicks_;
  RecentServers& recent_;
  const Settings& settings_;
  StatusList& status_;
  WindowList& windows_;
  ChatWindows& chats_;
  ChannelModes& modes_;
  Events& events_;
  CommandRunner& commands_;
  Inquiries& inquiries_;
  ChannelList* channellist_ = nullptr;
  std::unique_ptr<Tchattext> servermsgview_;
};
