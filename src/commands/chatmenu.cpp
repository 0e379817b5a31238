/*
 * Runs the one menu that every chat window shares. A click on a window's control, nick list or
 * text is traced to its window record, whose id and tag are stored; the marks, visibility and
 * greying are then written into one shared state table, the item tree is built from it, and the
 * chosen id goes to the handler. Because that table serves all windows, it has to be prepared for
 * the window before each pop-up. Choices that no fixed action finishes end as user-written
 * commands, where prompts are asked first, then variables expanded, then the text is cut into
 * single commands.
 */
#include "commands/chatmenu.h"

#include <QFileInfo>
#include <QVariant>

#include "base/expandvars.h"
#include "base/settings.h"
#include "chat/chattext.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "commands/boxform.h"
#include "commands/commands.h"
#include "irc/serverlink.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"

using namespace chatitems;

namespace {

// The Control button's menu stands this far above the point computed for the button.
constexpr int controlmenulift = 154;

// These are the items whose checked state preparechatmenu sets; one that gains a mark there must
// be listed here too, or the pop-up gets it as not checkable.
bool markable(Item item) {
  switch (item) {
    case Enable1:
    case LogtoFile1:
    case Join1:
    case Part1:
    case Quit1:
    case NoMessages1:
    case OnlyOpscanChangeTopic1:
    case InvitationOnly1:
    case Moderated1:
    case Private1:
    case Secret1:
      return true;
    default:
      return false;
  }
}

// An item with children becomes a submenu and gets no id in items(), so it can't be chosen itself.
bool haschildren(int item) {
  for (const Design& d : design)
    if (d.parent == item) return true;
  return false;
}

}  // namespace

ChatMenu::ChatMenu(const Context& c)
    : settings_(c.settings),
      dir_(c.dir),
      link_(c.link),
      windows_(c.windows),
      status_(c.status),
      chats_(c.chats),
      requests_(c.requests),
      leave_(c.leave),
      events_(c.events),
      dccchats_(c.dccchats),
      dccsends_(c.dccsends),
      inquiries_(c.inquiries),
      favourites_(c.favourites),
      fileselect_(c.fileselect),
      sounds_(c.sounds),
      commands_(c.commands),
      dialogs_(c.dialogs),
      themes_(c.themes) {
  // Start from the designed marks; preparechatmenu later overwrites those that depend on a window.
  for (int i = 0; i < count; ++i) states_[size_t(i)].checked = design[size_t(i)].marked;
}

Tpickeritem* ChatMenu::windowof(QObject* control) const {
  // The nearest enclosing panel that belongs to a record decides. A category row's panel ends the
  // climb with null, so controls on those pages open no menu.
  for (QObject* o = control; o; o = o->parent())
    if (Tpickeritem* item = windows_.findpickeritembypanel(o)) return item->isCategory() ? nullptr : item;
  return nullptr;
}

void ChatMenu::chatcontrolclick(QObject* control) {
  if (!control) return;
  // A control without the property reads as 0 and is turned away by the range check.
  const int tag = control->property("Tag").toInt();
  if (tag < 1 || tag > 3) return;
  Tpickeritem* w = windowof(control);
  if (!w) return;
  // A channel's button stands at the left of the nick list's panel, the others 2 pixels in.
  const QPoint point(tag == 1 ? 0 : 2, -controlmenulift);
  openfor(*w, tag, PopupPlace{control, point, true});
}

void ChatMenu::nicklistmousedown(QObject* nicklist, bool rightbutton) {
  if (!rightbutton || !nicklist) return;
  Tpickeritem* w = windowof(nicklist);
  if (!w || w->kind != windowkinds::channel || !w->channelstate || w->channelstate->nicklist.size() == 0)
    return;
  openfor(*w, 1, PopupPlace{nicklist, QPoint(0, 0), true});
}

void ChatMenu::chattextcontext(Tchattext* view, QObject* widget, QPoint p) {
  if (!view) return;
  Tpickeritem* w = windows_.findpickeritembychattext(view);
  if (!w || w->isCategory()) return;
  // Kinds run from 0 and tags from 1: a private chat of kind 1 opens with tag 2, and the handler
  // subtracts the 1 again.
  openfor(*w, w->kind + 1, PopupPlace{widget, p, false});
}

void ChatMenu::openfor(Tpickeritem& window, int tag, const PopupPlace& place) {
  // The handler reads the window and tag from these members, so both must be set before the
  // pop-up. The reference isn't used once the menu has run, as the window may be closed by then.
  chatmenuwindow = window.id;
  Tag = tag;
  preparechatmenu(window);
  popupchatmenuat(place);
}

void ChatMenu::preparechatmenu(const Tpickeritem& w) {
  mutablestate(Enable1).checked = w.sound;
  mutablestate(LogtoFile1).checked = w.logging;
  for (Item i : {Leave1, ShowThemeInfo1, LogtoFile1, menuclear, User1, Ignore1})
    mutablestate(i).visible = true;
  mutablestate(U1).visible = w.state > 9;
  const bool channel = w.kind == windowkinds::channel;
  for (int i = 0; i < count; ++i) {
    Itemstate& s = states_[size_t(i)];
    switch (design[size_t(i)].shown) {
      case Shown::C:
        s.visible = channel;
        break;
      case Shown::CP:
        s.visible = w.kind != windowkinds::dccchat;
        break;
      case Shown::CD:
        s.visible = w.kind != windowkinds::privatechat;
        break;
      case Shown::all:
      case Shown::tiled:
        break;
    }
  }
  // For other windows the channel marks and greying keep what the last channel left in them.
  if (!channel || !w.channelstate) return;
  const Tchannel& ch = *w.channelstate;
  // The marks mean "shown" while the record stores "hidden", hence the negation here and in the
  // two lines below.
  mutablestate(Join1).checked = !w.hidejoins;
  mutablestate(Part1).checked = !w.hideparts;
  mutablestate(Quit1).checked = !w.hidequits;
  mutablestate(Moderated1).checked = ch.modem;
  mutablestate(NoMessages1).checked = ch.moden;
  mutablestate(OnlyOpscanChangeTopic1).checked = ch.modet;
  mutablestate(Private1).checked = ch.modep;
  mutablestate(Secret1).checked = ch.modes;
  mutablestate(InvitationOnly1).checked = ch.modei;
  const bool op = ch.mystatus == Mystatus::op;
  for (Item i : {GiveOps1, RemoveOps1, GiveVoice1, RemoveVoice1, Kick1, KickBan1, Ban1})
    mutablestate(i).enabled = op;
  mutablestate(ViewBanList1).enabled = true;
  for (Item i : {Secret1, Private1, Moderated1, InvitationOnly1, OnlyOpscanChangeTopic1, NoMessages1,
                 SetUserLimit1, RequirePassword1})
    mutablestate(i).enabled = op;
  // Without topic protection everyone may change the topic, so a plain member finds this greyed
  // only while modet is set.
  mutablestate(ChangeTopic1).enabled = op || !ch.modet;
}

QList<PopupItem> ChatMenu::userchildren(int parent) const {
  QList<PopupItem> out;
  for (int i = 0; i < int(menumod_.menuspecs.size()); ++i) {
    const tmenuspec& spec = menumod_.menuspecs[size_t(i)];
    if (spec.parent != parent) continue;
    PopupItem item;
    item.caption = spec.caption;
    item.children = userchildren(i);
    item.submenu = !item.children.isEmpty();
    // The id is the entry's index in the flat list, whatever its depth: index 3 gives 1003.
    // Separators and entries without a command get none.
    if (spec.hascommand && spec.caption != QLatin1String("-")) item.id = userid + i;
    out << item;
  }
  return out;
}

QList<PopupItem> ChatMenu::items() const {
  const std::function<QList<PopupItem>(int)> children = [&](int parent) {
    QList<PopupItem> out;
    int toplevel = 0;
    for (int i = 0; i < count; ++i) {
      const Design& d = design[size_t(i)];
      if (d.parent != parent) continue;
      // The count includes hidden items, so the user's submenu keeps its place among the designed
      // ones whichever of them are shown.
      if (parent < 0 && toplevel++ == usermenuindex && menumod_.present) {
        PopupItem user;
        user.caption = menumod_.caption;
        user.submenu = true;
        user.children = userchildren(tmenuspec::top);
        out << user;
      }
      const Itemstate& s = states_[size_t(i)];
      // Hiding an item drops its whole subtree, since its children are reached only through it.
      if (!s.visible) continue;
      PopupItem item;
      item.caption = QString::fromLatin1(d.caption);
      item.enabled = s.enabled;
      item.checkable = markable(Item(i));
      item.checked = s.checked;
      if (haschildren(i)) {
        item.submenu = true;
        item.children = children(i);
      } else if (item.caption != QLatin1String("-")) {
        item.id = i;
      }
      out << item;
    }
    return out;
  };
  return children(-1);
}

void ChatMenu::popupchatmenuat(const PopupPlace& place) {
  if (!popups_) return;
  const int id = popups_->popup(items(), place);
  if (id >= 0) controlmenueitemselected(id);
}

void ChatMenu::compilemenumod(const QStringList& menupile) {
  for (Item i : {Leave1, N1, ServerMsgs1, U1, menuclear, N10, Inquire1, User1, Channel1, PrivateMessage1,
                 DCCChat1, sendfile1, Sound1, Misc1})
    mutablestate(i).visible = true;
  // Entry ids are positions in this list, so an id handed out before this call may name another
  // entry afterwards.
  menumod_ = compilemenumodlines(menupile);
}

void ChatMenu::usermenuentry(const Run& run) {
  Tpickeritem* w = window(run);
  if (!w) return;
  QString nick, target = w->nick, channel = w->channel;
  if (run.kind == windowkinds::channel) {
    const QStringList selected = selectednicks(*w);
    // With several nicks selected, the command gets the last one.
    nick = selected.isEmpty() ? QString() : selected.last();
    target = w->channel;
  } else {
    nick = w->nick;
  }
  const tmenuspec* spec = nullptr;
  // The caption is the key, so of two entries with the same caption the first one runs.
  for (const tmenuspec& s : menumod_.menuspecs) {
    if (s.caption == run.caption) {
      spec = &s;
      break;
    }
  }
  if (!spec) return;
  // Copied because the prompts run nested loops, during which the list behind spec could be
  // replaced.
  QString command = spec->command;
  const std::optional<QString> answered = expandboxes(command, dialogs_);
  // The prompts ran nested loops; a cancelled prompt runs nothing.
  if (!answered || !window(run)) return;
  command = *answered;
  // Expanding after the prompts means that variables typed into an answer are expanded as well.
  command = expandvars(command, nick, channel, link_.mynick(), QString());
  do {
    // Two spaces before a slash separate commands: "/a x  /b y" runs "/a x", then "/b y", as
    // skipping only the two spaces keeps the slash.
    const qsizetype at = command.indexOf(QLatin1String("  /"));
    QString piece;
    if (at >= 0) {
      piece = command.left(at);
      command = command.mid(at + 2);
    } else {
      piece = command;
      command.clear();
    }
    // A piece may close the window (/leave) or run a prompt: the rest runs without it then.
    commands_.processcommand(window(run), run.kind, piece, target);
  } while (!command.trimmed().isEmpty());
}
