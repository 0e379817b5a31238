#pragma once
// The three ways a chat window is asked for by name: joining a channel, opening a private chat,
// and a private message arriving (which follows a peer's nick change and may be refused), with
// the "Private Chat" page's "Do" button.
#include <QString>

class ServerLink;
class WindowList;
class ChatWindows;
class Events;
class StatusList;
struct Settings;

class ChatRequests {
 public:
  ChatRequests(ServerLink& link, WindowList& windows, ChatWindows& chats, Events& events, StatusList& status,
               Settings& settings)
      : link_(link),
        windows_(windows),
        chats_(chats),
        events_(events),
        status_(status),
        settings_(settings) {}

  // Asks the server to join unless the channel's window exists; the window comes with the JOIN.
  void joinchannel(const QString& channel);
  // A private chat window for the nick unless it is the own nick or the chat exists.
  void openprivatechat(const QString& nick);
  // A private message (text already formatted) from nick with its user@host.
  void privatemessagein(const QString& nick, const QString& userhost, const QString& text);
  // "Do": a private chat with the nick typed in Edit18.
  void Button13Click();

 private:
  ServerLink& link_;
  WindowList& windows_;
  ChatWindows& chats_;
  Events& events_;
  StatusList& status_;
  Settings& settings_;
};
