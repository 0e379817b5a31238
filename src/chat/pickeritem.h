#pragma once
// One switchable view of the main window: a category row or a chat window (channel, private chat,
// DCC chat). A plain record: whoever builds it fills it, the window list owns it.
//
// The widgets of a window (its panels, input line, nick list, Control button) belong to the UI;
// the record refers to them through guarded pointers and the outer panel owns them all. A
// channel's state (topic, modes, own status, nick list) is the irc/ record `channelstate`.
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "chat/channelstate.h"

class Tchattext;

// Row codes of the window list, which are also the picker's icon codes.
namespace rowcodes {
constexpr int settings = 19, servermsgs = 1, publicchat = 49, privatechat = 9, dccchat = 6, files = 12;
constexpr int channelwindow = 5, privatewindow = 10, dccwindow = 7;
}  // namespace rowcodes

// Window kinds. Category rows are -1.
namespace windowkinds {
constexpr int category = -1, channel = 0, privatechat = 1, dccchat = 2;
}

struct Tpickeritem {
  // Given by the window list, never reused: what outlives a nested loop (a menu, a dialog, a
  // prompt) holds this, not the record's address, and looks the record up again afterwards.
  quint64 id = 0;
  int rowcode = 0;
  QString caption;
  int state = 0;            // 0 normal, 1 hover, 2 shown, 10..17 tile slot 1..8
  QPointer<QObject> panel;  // window: the outer panel; category row: the page of the main window
  bool unseen = false;
  int kind = 0;  // windowkinds
  QString channel;
  std::unique_ptr<Tchannel> channelstate;  // channel windows only
  QString nick;
  QString host;
  // The DCC chat connections, owned by the DCC area; a close frees them.
  QPointer<QObject> chatout;       // tdccchatoutsocket: the DCC chat we connected
  QPointer<QObject> chatclient;    // the connection our listener accepted; the listener's
  QPointer<QObject> chatlistener;  // tdccchatinsocket: our listener of an offered chat
  QPointer<QObject> sidepanel;
  QPointer<QObject> splitter;
  QPointer<QObject> controlpanel;
  QPointer<QObject> centerpanel;
  QPointer<QObject> viewholder;
  Tchattext* chattext = nullptr;  // owned
  QPointer<QObject> nicklist;
  QPointer<QObject> textentry;
  QPointer<QObject> control;
  QPointer<QObject> titlepanel;
  bool shown = false;
  bool hidejoins = false;
  bool hideparts = false;
  bool hidequits = false;
  bool logging = false;
  std::unique_ptr<QFile> logfile;  // the open chat log
  QString logpath;
  bool sound = false;

  bool isCategory() const { return kind == windowkinds::category; }
};
