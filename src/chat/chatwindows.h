#pragma once
// The chat windows: the four builders (channel, private chat, the two DCC chats) with their
// control trees, views and logs, and `addline`, the one way text reaches a window.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "chat/chatlog.h"
#include "chat/windowhost.h"

class Clock;
class Linkhandler;
class TextMeasurer;
class WindowList;
class StatusList;
class AppDir;
struct Settings;
struct Chatbuffer;
struct Tpickeritem;

class ChatWindows {
 public:
  struct Context {
    WindowList& windows;
    StatusList& status;
    const Settings& settings;
    const AppDir& dir;
    Clock& clock;
    TextMeasurer& measurer;
    // The shared off-screen image, made at start-up.
    const std::shared_ptr<Chatbuffer>& chatbuffer;
    std::function<bool()> closing;
    std::function<QString()> mynick;
  };
  explicit ChatWindows(const Context& context);
  ~ChatWindows();
  ChatWindows(const ChatWindows&) = delete;
  ChatWindows& operator=(const ChatWindows&) = delete;

  // Where the controls come from; plain objects until the UI sets its own.
  void sethost(WindowHost* host) { host_ = host ? host : &plainhost_; }
  // What presses on links in the windows' views do; none: links only highlight.
  void setlinkhandler(Linkhandler* handler) { linkhandler_ = handler; }

  // Each builder makes its window hidden with its row bold, inserts it and repaints the picker.
  Tpickeritem* createchannelwindow(const QString& channel);
  Tpickeritem* createprivatewindow(const QString& nick, const QString& host);
  // A DCC chat we connected: the record holds the connection as `chatout`, the address as `host`.
  Tpickeritem* createdccchatoutwindow(const QString& nick, const QString& address, QObject* socket);
  // A DCC chat our listener accepted: `chatclient` and `chatlistener`; host as given (empty).
  Tpickeritem* createdccchatinwindow(const QString& nick, const QString& host, QObject* client,
                                     QObject* listener);

  // One line into a window: its view, its log, and the unseen mark of a window not on screen.
  // kind: 0 information, 1 another user's text, 2 the user's own.
  void addline(Tpickeritem& item, const QString& text, int kind);

  // The window's title bar caption.
  void settitle(Tpickeritem& item, const QString& caption);

  ChatLogs& logs() { return logs_; }
  // The chat log opened or closed with its lines (the builders and the chat menu's "Log to File").
  void openchatlog(Tpickeritem& item);
  void closechatlog(Tpickeritem& item);

 private:
  Tpickeritem* build(std::unique_ptr<Tpickeritem> item, Windowdesign design);
  int textheight(const FontSpec& font) const;

  Context c_;
  ChatLogs logs_;
  PlainWindowHost plainhost_;
  WindowHost* host_ = &plainhost_;
  Linkhandler* linkhandler_ = nullptr;
};
