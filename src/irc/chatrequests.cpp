/*
 * Turns a name or an arriving private message into a join, a new private chat or a line in an
 * existing one, looking for a fitting window before making one. Joining only sends the request and
 * reports it; no window is created here. An incoming message tries the chat with that nick, then a
 * chat with the same address, and only then the checks that can drop it before a new window opens.
 */
#include "irc/chatrequests.h"

#include "base/sametext.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "scripts/events.h"

namespace {

// The services may always open a private chat, and their messages never rename one.
bool isservice(const QString& nick) {
  const QString lower = nick.toLower();
  return lower == QLatin1String("chanserv") || lower == QLatin1String("nickserv");
}

}  // namespace

void ChatRequests::joinchannel(const QString& channel) {
  if (channel.trimmed().isEmpty()) return;
  if (windows_.findchannelitem(channel)) {
    status_.addstatusline("You are already on " + channel + ".");
    return;
  }
  link_.sendtoserver("JOIN " + channel);
  status_.addstatusline("Trying to Join " + channel + ".");
}

void ChatRequests::openprivatechat(const QString& nick) {
  if (sameText(nick, link_.mynick())) return;
  if (Tpickeritem* item = windows_.findprivateitem(nick)) {
    status_.addstatusline("Already in a Private Chat with " + item->nick);
    return;
  }
  // The address is not known yet, so it stays empty; the first message from this nick supplies it
  // through setpeerhost in privatemessagein.
  chats_.createprivatewindow(nick, QString());
}

void ChatRequests::privatemessagein(const QString& nick, const QString& userhost, const QString& text) {
  const QStringList texts{nick, userhost};
  // The chat with the nick itself comes first; only then may a chat with the same address be a
  // peer who changed its nick.
  if (Tpickeritem* item = windows_.findprivateitem(nick)) {
    windows_.setpeerhost(*item, userhost);
    chats_.addline(*item, text, 1);
    events_.fireevent(item, "Inbound Message", texts);
    return;
  }
  if (!isservice(nick)) {
    if (Tpickeritem* item = windows_.findprivateitembyhost(userhost)) {
      // Written before the rename because the line takes the old nick from item. With a chat open
      // for Ann, a message from Bea at the same address adds "Ann is now Bea." and the window
      // carries on as Bea's.
      chats_.addline(*item, item->nick + " is now " + nick + ".", 0);
      windows_.renamepeer(*item, nick);
      item->caption = nick;
      // The title names the peer as the row does.
      chats_.settitle(*item, "Private Chat with " + nick);
      chats_.addline(*item, text, 1);
      windows_.repaintpicker();
      events_.fireevent(item, "Inbound Message", texts);
      return;
    }
  }
  // Reached only when no open chat fits, so this setting drops first messages without a status
  // line and leaves running chats alone.
  if (settings_.privatechat.CheckBox11 && !isservice(nick)) return;
  bool warn = false;
  if (!windows_.mayopen(windowkinds::privatechat, warn)) {
    if (warn)
      status_.addstatusline(QString::number(WindowList::maxprivatewindows) +
                            " private chats are open: messages from new nicks are dropped until one "
                            "is closed.");
    return;
  }
  Tpickeritem* item = chats_.createprivatewindow(nick, userhost);
  chats_.addline(*item, text, 1);
  events_.fireevent(nullptr, "A User is Requesting a Private Chat", texts);
}

void ChatRequests::Button13Click() {
  const QString nick = settings_.privatechat.Edit18.trimmed();
  if (!nick.isEmpty()) openprivatechat(nick);
}
