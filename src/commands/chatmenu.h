#pragma once
// The chat menu of every chat window: prepared for the window it opens on (items shown by the kind
// of window, marks from the window's state, operator items greyed unless the user is an
// operator), popped up through the pop-up seam, and its one handler, which acts by the chosen
// item's caption along the chain of the window's kind and ends in the user's own entries.
//
// The menu, its prompts and dialogs run nested loops; the window is carried by its id and looked
// up again after each of them, so a window closed meanwhile (a kick, a disconnect) is never used.
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "chat/chatmenuopener.h"
#include "commands/chatmenuitems.h"
#include "commands/menumod.h"
#include "platform/popups.h"

class AppDir;
class ChannelLeave;
class ChatRequests;
class ChatWindows;
class Commands;
class DccChats;
class DccSends;
class Dialogs;
class Events;
class EventSounds;
class Favourites;
class FileSelect;
class Inquiries;
class ServerLink;
class StatusList;
class ThemeEditor;
class WindowList;
struct Settings;
struct Tpickeritem;

class ChatMenu final : public QObject, public ChatMenuOpener {
  Q_OBJECT
 public:
  struct Context {
    Settings& settings;
    const AppDir& dir;
    ServerLink& link;
    WindowList& windows;
    StatusList& status;
    ChatWindows& chats;
    ChatRequests& requests;
    ChannelLeave& leave;
    Events& events;
    DccChats& dccchats;
    DccSends& dccsends;
    Inquiries& inquiries;
    Favourites& favourites;
    FileSelect& fileselect;
    EventSounds& sounds;
    Commands& commands;
    Dialogs& dialogs;
    ThemeEditor& themes;
  };
  explicit ChatMenu(const Context& context);

  // Where menus are shown; without one, a pop-up chooses nothing.
  void setpopups(Popups* popups) { popups_ = popups; }

  // The window's controls.
  void chatcontrolclick(QObject* control) override;
  void nicklistmousedown(QObject* nicklist, bool rightbutton) override;
  void chattextcontext(Tchattext* view, QObject* widget, QPoint p) override;

  // Remembers the window and the tag, prepares the menu for the window and pops it up at place.
  void openfor(Tpickeritem& window, int tag, const PopupPlace& place);
  void preparechatmenu(const Tpickeritem& window);
  // Pops the menu up as it stands and runs the chosen item.
  void popupchatmenuat(const PopupPlace& place);
  // The items as a pop-up shows them: the shown ones, with the user's submenu in its place.
  QList<PopupItem> items() const;
  // The handler of every item: fixed items by their Item, user entries by userid + their index.
  void controlmenueitemselected(int id);
  static constexpr int userid = 1000;

  // The kind of window the menu was opened for: 1 channel, 2 private, 3 DCC; anything else acts
  // on nothing (-1 for the preview of a menu mod).
  int Tag = 0;
  // The id of the window the menu was opened for (Tpickeritem::id).
  quint64 chatmenuwindow = 0;

  struct Itemstate {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
  };
  const Itemstate& state(chatitems::Item item) const { return states_[size_t(item)]; }

  // The user's submenu from the lines of the menu-mod memo; the fixed top-level items are all
  // shown again.
  void compilemenumod(const QStringList& menupile);
  const Menumod& menumod() const { return menumod_; }

 private:
  enum class Flow { stop, next };
  // One choice being carried out.
  struct Run {
    quint64 window = 0;
    int kind = 0;  // windowkinds
    QString caption;
    int item = -1;  // the fixed item chosen, or -1 for a user entry
    bool marked = false;
  };
  struct Action;
  static const Action actions[];

  Itemstate& mutablestate(chatitems::Item item) { return states_[size_t(item)]; }
  void popupforcontrol(QObject* control, int tag, const PopupPlace& place);
  Tpickeritem* windowof(QObject* control) const;
  Tpickeritem* window(const Run& run) const;
  QStringList selectednicks(const Tpickeritem& window) const;
  QStringList nicks(const Run& run) const;
  void windowline(const Run& run, const QString& text);
  // The chosen fixed item's mark; a user entry has none.
  void setmark(const Run& run, bool marked);
  QString sounddialog(const QString& title);
  void usermenuentry(const Run& run);
  QList<PopupItem> userchildren(int parent) const;

  // The actions (chatmenuactions.cpp).
  Flow addtofavorites(Run& r);
  Flow leave(Run& r);
  Flow lookupip(Run& r);
  Flow tile(Run& r);
  Flow playsoundtouser(Run& r);
  Flow playsoundtochannel(Run& r);
  Flow sampleasound(Run& r);
  Flow enablesound(Run& r);
  Flow clear(Run& r);
  Flow logtofile(Run& r);
  Flow changetheme(Run& r);
  Flow sendtheme(Run& r);
  Flow sendfile(Run& r);
  Flow dccchat(Run& r);
  Flow privatechat(Run& r);
  Flow showtopic(Run& r);
  Flow showthemeinfo(Run& r);
  Flow serverlines(Run& r);
  Flow hideall(Run& r);
  Flow inquire(Run& r);
  Flow inquireall(Run& r);
  Flow usermode(Run& r);
  Flow kick(Run& r);
  Flow showbanlist(Run& r);
  Flow refreshuserlist(Run& r);
  Flow ignore(Run& r);
  Flow kickban(Run& r);
  Flow channelmode(Run& r);
  Flow password(Run& r);
  Flow userlimit(Run& r);
  Flow topic(Run& r);

  Settings& settings_;
  const AppDir& dir_;
  ServerLink& link_;
  WindowList& windows_;
  StatusList& status_;
  ChatWindows& chats_;
  ChatRequests& requests_;
  ChannelLeave& leave_;
  Events& events_;
  DccChats& dccchats_;
  DccSends& dccsends_;
  Inquiries& inquiries_;
  Favourites& favourites_;
  FileSelect& fileselect_;
  EventSounds& sounds_;
  Commands& commands_;
  Dialogs& dialogs_;
  ThemeEditor& themes_;
  Popups* popups_ = nullptr;
  std::array<Itemstate, chatitems::count> states_;
  Menumod menumod_;
};
