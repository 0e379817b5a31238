/*
 * Builds the windows for channels, private chats and DCC chats, and feeds them text. Each creator
 * fills a record and a design and hands both to `build`, which picks the theme, has the current
 * host make the controls, attaches a view and moves the record into the window list; the pointer
 * returned does not own it. After that `addline` carries text to the view and, while the record is
 * logging, to the log. `build` uses the host and link handler set at that moment, so they should
 * be in place before the first window is made.
 */
#include "chat/chatwindows.h"

#include <algorithm>

#include "base/settings.h"
#include "chat/chattext.h"
#include "chat/themefile.h"
#include "chat/themeuses.h"
#include "chat/windowlist.h"
#include "platform/clock.h"
#include "platform/textmeasurer.h"

ChatWindows::ChatWindows(const Context& context)
    : c_(context), logs_(context.dir, context.status, context.clock) {
  // The list receives the address of a member, so this object has to stay where it is; the deleted
  // copy operations keep it there.
  c_.windows.attachlogs(&logs_);
}
ChatWindows::~ChatWindows() = default;

// One capital letter stands for the whole font, so the result does not depend on what is typed.
int ChatWindows::textheight(const FontSpec& font) const {
  return c_.measurer.height(QStringLiteral("A"), font);
}

Tpickeritem* ChatWindows::build(std::unique_ptr<Tpickeritem> item, Windowdesign d) {
  const QStringList& uses = c_.settings.display.themeuses;
  // A channel finds its theme by channel name, the two chat kinds by nick, each kind through its
  // own lookup.
  const QString theme = item->kind == windowkinds::channel       ? findchanneltheme(uses, item->channel)
                        : item->kind == windowkinds::privatechat ? findprivatetheme(uses, item->nick)
                                                                 : finddcctheme(uses, item->nick);
  // The input line is sized for the font its theme gives it.
  const Textentrylook entry = readtheme(c_.dir, theme).textentry;
  const FontSpec font{entry.font, entry.fontsize};
  d.kind = item->kind;
  d.inputfont = font;
  const int height = textheight(font) + 4;
  // The 4 extra pixels pad the text. With a font 16 high, height is 20: a channel's input line
  // becomes 20, while a private chat's bar stays at its minimum of 22. A font 24 high gives 28 for
  // both. A design whose control height is not 22, as for an accepted DCC chat, skips this and
  // keeps its bar height.
  if (item->kind == windowkinds::channel) {
    d.inputheight = height;
  } else if (d.controlheight == 22) {
    d.barheight = std::max(22, height);
  }
  // The function itself is passed on, not its result, so the nick is not fixed when the window is
  // built.
  d.mynick = c_.mynick;
  const Windowcontrols w = host_->buildwindow(d);
  item->panel = w.panel;
  item->titlepanel = w.titlepanel;
  item->sidepanel = w.sidepanel;
  item->splitter = w.splitter;
  item->controlpanel = w.controlpanel;
  item->centerpanel = w.centerpanel;
  item->viewholder = w.viewholder;
  item->nicklist = w.nicklist;
  item->textentry = w.textentry;
  item->control = w.control;
  const AppDir& dir = c_.dir;
  // The lambda's reference is bound to the AppDir behind the context, not to a local object, so it
  // stays valid after `build` returns for as long as that AppDir lives.
  item->chattext =
      createchatview(c_.measurer, c_.chatbuffer, c_.closing, w.viewholder, theme, w.nicklist, w.textentry,
                     [&dir](Tchattext& v, const QString& name) { v.loadtheme(name, dir); });
  item->chattext->setlinkhandler(linkhandler_);
  host_->showview(w, item->chattext);
  item->caption = item->kind == windowkinds::channel ? item->channel : item->nick;
  item->state = 0;
  // Starting as unseen also means that `addline` finds the mark already set and does not repaint
  // the picker for the first lines.
  item->unseen = true;
  item->shown = false;
  item->sound = true;
  // The plain pointer is taken before the move below, which leaves `item` empty.
  Tpickeritem* record = item.get();
  if (c_.settings.toolbar.ToolButton7) openchatlog(*record);
  c_.windows.insertwindow(std::move(item));
  c_.windows.repaintpicker();
  return record;
}

Tpickeritem* ChatWindows::createchannelwindow(const QString& channel) {
  auto item = std::make_unique<Tpickeritem>();
  item->rowcode = rowcodes::channelwindow;
  item->kind = windowkinds::channel;
  item->channel = channel;
  item->channelstate = std::make_unique<Tchannel>();
  const bool hide = c_.settings.toolbar.ToolButton4;
  item->hidejoins = item->hideparts = item->hidequits = hide;
  Windowdesign d;
  d.title = channel + ": ";
  // The design points into the heap-allocated channel state, so the address still holds after the
  // record's ownership moves to `build`.
  d.nicks = &item->channelstate->nicklist;
  return build(std::move(item), d);
}

namespace {

// The record of a private or DCC chat with a peer.
std::unique_ptr<Tpickeritem> peerrecord(int kind, const QString& nick, const QString& host) {
  auto item = std::make_unique<Tpickeritem>();
  item->rowcode = kind == windowkinds::privatechat ? rowcodes::privatewindow : rowcodes::dccwindow;
  item->kind = kind;
  item->nick = nick;
  item->host = host;
  return item;
}

Windowdesign peerdesign(int kind, const QString& nick) {
  Windowdesign d;
  d.title = (kind == windowkinds::privatechat ? "Private Chat with " : "DCC Chat with ") + nick;
  return d;
}

}  // namespace

Tpickeritem* ChatWindows::createprivatewindow(const QString& nick, const QString& host) {
  return build(peerrecord(windowkinds::privatechat, nick, host), peerdesign(windowkinds::privatechat, nick));
}

Tpickeritem* ChatWindows::createdccchatoutwindow(const QString& nick, const QString& address,
                                                 QObject* socket) {
  auto item = peerrecord(windowkinds::dccchat, nick, address);
  item->chatout = socket;
  return build(std::move(item), peerdesign(windowkinds::dccchat, nick));
}

Tpickeritem* ChatWindows::createdccchatinwindow(const QString& nick, const QString& host, QObject* client,
                                                QObject* listener) {
  auto item = peerrecord(windowkinds::dccchat, nick, host);
  item->chatclient = client;
  item->chatlistener = listener;
  Windowdesign d = peerdesign(windowkinds::dccchat, nick);
  // The window of an accepted connection keeps its bottom bar at 20 pixels, its button as high.
  d.controlheight = 20;
  return build(std::move(item), d);
}

namespace {

// The view draws the text codes; any other control character (a bell, a CTCP delimiter that came
// through) would show as a box, so it does not reach the view. The log keeps the line as it came.
QString drawable(const QString& text) {
  // Codes 2, 3, 15, 22 and 31 pass; other values below 0x20, tab and line breaks included, and
  // 0x7f are dropped.
  auto other = [](QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != 2 && u != 3 && u != 15 && u != 22 && u != 31) || u == 0x7f;
  };
  // Text with nothing to remove is returned as it is, without a filtering pass.
  if (std::none_of(text.begin(), text.end(), other)) return text;
  QString out = text;
  out.removeIf(other);
  return out;
}

}  // namespace

void ChatWindows::addline(Tpickeritem& item, const QString& text, int kind) {
  if (item.chattext) item.chattext->addline(kind, drawable(text));
  // A log that fails is closed with a status line; the row is still marked.
  if (item.logging) logs_.writechatlog(item, text);
  // Only the change from seen to unseen repaints: three lines into a hidden window that had been
  // seen cause one repaint, not three.
  if (item.shown || item.unseen) return;
  item.unseen = true;
  c_.windows.repaintpicker();
}

void ChatWindows::settitle(Tpickeritem& item, const QString& caption) {
  host_->settitle(item.titlepanel, caption);
}

void ChatWindows::openchatlog(Tpickeritem& item) { logs_.openchatlog(item); }

void ChatWindows::closechatlog(Tpickeritem& item) { logs_.closechatlog(item); }
