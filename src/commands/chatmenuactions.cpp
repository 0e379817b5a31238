// The chat menu's actions by caption: what each fixed item does for a channel, a private or a DCC
// chat window.
#include <QFileInfo>

#include "base/constants.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "base/textcodes.h"
#include "chat/channelleave.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "chat/themeeditor.h"
#include "chat/themeuses.h"
#include "chat/windowlist.h"
#include "commands/chatmenu.h"
#include "dcc/dccchat.h"
#include "dcc/dccdialogs.h"
#include "dcc/dccsend.h"
#include "dcc/fileselect.h"
#include "irc/chatrequests.h"
#include "irc/dialogfields.h"
#include "irc/favourites.h"
#include "irc/inquiries.h"
#include "irc/serverlink.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"

using namespace chatitems;

namespace {

// Each bit is 1 shifted left by the window kind, as the handler computes it: kind 2, a DCC chat,
// gives 4. The two must stay in step.
constexpr unsigned C = 1, P = 2, D = 4, all = C | P | D;
constexpr int pickerrowheight = 22;

const QString themerule(30, QChar('-'));

}  // namespace

// Links a caption to its action for the kinds in the mask. The action's result decides whether the
// user's entries are tried afterwards.
struct ChatMenu::Action {
  QLatin1StringView caption;
  unsigned kinds;
  Flow (ChatMenu::*act)(Run&);
};

#define ROW(caption, kinds, act) \
  { QLatin1StringView(caption), kinds, &ChatMenu::act }
// A caption stands once for each kind of window, so the order of the rows decides nothing.
const ChatMenu::Action ChatMenu::actions[] = {
    ROW("Add to Favorites", C, addtofavorites),
    ROW("Leave", all, leave),
    ROW("Lookup IP", all, lookupip),
    ROW("Untile", all, tile),
    ROW("Tile", all, tile),
    ROW("Play Sound to User", all, playsoundtouser),
    ROW("Play Sound to Channel", C, playsoundtochannel),
    ROW("Sample a Sound", all, sampleasound),
    ROW("Enable for this Chat", all, enablesound),
    ROW("Clear", all, clear),
    ROW("Log to File", all, logtofile),
    ROW("Change Theme...", all, changetheme),
    ROW("Send Theme...", all, sendtheme),
    ROW("Send File...", all, sendfile),
    ROW("DCC Chat", C | P, dccchat),
    ROW("Private Chat", C | D, privatechat),
    ROW("Show Topic", C, showtopic),
    ROW("Show Theme Info", all, showthemeinfo),
    ROW("Joins", C, serverlines),
    ROW("Parts", C, serverlines),
    ROW("Quits", C, serverlines),
    ROW("Hide All", C, hideall),
    ROW("Who Is", all, inquire),
    ROW("Version", all, inquire),
    ROW("Ping", all, inquire),
    ROW("Time", all, inquire),
    ROW("All", all, inquireall),
    ROW("Give Ops", C, usermode),
    ROW("Remove Ops", C, usermode),
    ROW("Give Voice", C, usermode),
    ROW("Remove Voice", C, usermode),
    ROW("Kick", C, kick),
    ROW("Show Ban List", C, showbanlist),
    ROW("Refresh User List", C, refreshuserlist),
    ROW("5 minutes", all, ignore),
    ROW("10 minutes", all, ignore),
    ROW("30 minutes", all, ignore),
    ROW("60 minutes", all, ignore),
    ROW("Permanent", all, ignore),
    ROW("Kick-Ban", C, kickban),
    ROW("Ban", C, kickban),
    ROW("Secret", C, channelmode),
    ROW("Private", C, channelmode),
    ROW("Moderated", C, channelmode),
    ROW("Invitation Only", C, channelmode),
    ROW("Topic by Ops Only", C, channelmode),
    ROW("No Outside Messages", C, channelmode),
    ROW("Password...", C, password),
    ROW("User Limit...", C, userlimit),
    ROW("Topic...", C, topic),
};
#undef ROW

// Finds the action by caption and window kind, not by id. A user entry that bears a fixed item's
// caption therefore runs the fixed action first, and its own command only if that action returns
// next. Such a run has item -1 and is never marked.
void ChatMenu::controlmenueitemselected(int id) {
  if (Tag < 1 || Tag > 3) return;
  Run run;
  run.window = chatmenuwindow;
  run.kind = Tag - 1;
  if (id >= 0 && id < count) {
    run.item = id;
    run.caption = QString::fromLatin1(design[size_t(id)].caption);
    // This is the mark as the menu showed it; the toggling actions work from it to reach the
    // opposite state.
    run.marked = states_[size_t(id)].checked;
  } else if (id >= userid && id - userid < int(menumod_.menuspecs.size())) {
    run.caption = menumod_.menuspecs[size_t(id - userid)].caption;
  } else {
    return;
  }
  // Whatever the menu's nested loop did, the window must still be there.
  if (!window(run)) return;
  const unsigned kindbit = 1u << run.kind;
  for (const Action& a : actions) {
    if (!(a.kinds & kindbit) || a.caption != run.caption) continue;
    // An action that returns next, like a caption without a row for this kind, falls through to
    // the user's entries.
    if ((this->*a.act)(run) == Flow::stop) return;
    break;
  }
  usermenuentry(run);
}

// Gives null once the record has left the list or if its kind differs from the run's. Actions call
// it again after a dialog instead of keeping the old pointer.
Tpickeritem* ChatMenu::window(const Run& run) const {
  Tpickeritem* w = windows_.findbyid(run.window);
  return w && w->kind == run.kind ? w : nullptr;
}

QStringList ChatMenu::selectednicks(const Tpickeritem& w) const {
  QStringList nicks;
  if (!w.nicklist) return nicks;
  // The first character of each entry is a prefix before the nick and is cut off: "+bob" gives
  // "bob". An entry without a prefix would lose a letter of the nick.
  for (const QString& entry : w.nicklist->property("selectedentries").toStringList()) nicks << entry.mid(1);
  return nicks;
}

// A channel gives its selected nicks, possibly none; other windows give exactly one, the peer. A
// closed window gives an empty list, so loops over the result do nothing. The result is a copy and
// stays valid if the window closes during such a loop.
QStringList ChatMenu::nicks(const Run& run) const {
  const Tpickeritem* w = window(run);
  if (!w) return {};
  return run.kind == windowkinds::channel ? selectednicks(*w) : QStringList{w->nick};
}

void ChatMenu::windowline(const Run& run, const QString& text) {
  if (Tpickeritem* w = window(run)) chats_.addline(*w, text, 0);
}

void ChatMenu::setmark(const Run& run, bool marked) {
  // User entries carry item -1, which must not be used as an index into the states.
  if (run.item >= 0) mutablestate(Item(run.item)).checked = marked;
}

// Asks for a sound file, plays it and returns its path, or an empty string on cancel. The folder
// is remembered for the next dialog only after a real choice.
QString ChatMenu::sounddialog(const QString& title) {
  const QString path = dialogs_.openFileName(
      title, settings_.sound.psounddialogpath,
      QStringLiteral("All Files (*.mid *.wav);;.Wav Files (*.wav);;.MID Files (*.mid)"));
  if (path.isEmpty()) return {};
  settings_.sound.psounddialogpath = QFileInfo(path).path() + '/';
  // Its kind is told from the name in lower case; the file keeps its spelling.
  sounds_.playsoundfilefolded(0, path);
  return path;
}

ChatMenu::Flow ChatMenu::addtofavorites(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  // A channel record without its state is still added, with an empty topic.
  const QString topic = w->channelstate ? w->channelstate->topic : QString();
  favourites_.setselected(favourites_.addfavorite({w->channel, cuttext(topic, 50), {}, {}, {}}));
  status_.addstatusline(w->channel + " added to Favorite Channel List.");
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::leave(Run& r) {
  Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  // A copy, because closing destroys the record that w points to, and the event fired below may
  // run handlers before that.
  const QString name = r.kind == windowkinds::channel ? w->channel : w->nick;
  if (r.kind == windowkinds::channel) {
    // The order is leaving, then the event, then the close, so the window record still exists when
    // the event is fired.
    leave_.leavechannel(name);
    events_.fireevent(nullptr, QStringLiteral("you leaving channel"), {name});
    windows_.closechannelwindow(name);
  } else if (r.kind == windowkinds::privatechat) {
    windows_.closeprivatechat(name);
  } else {
    windows_.closedccchat(name);
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::lookupip(Run& r) {
  const QStringList n = nicks(r);
  // One lookup at a time: while lookuphost holds a name, another request is dropped without a
  // message. Of several selected nicks only the first is looked up.
  if (n.isEmpty() || !inquiries_.lookuphost.isEmpty()) return Flow::stop;
  inquiries_.requestuserhost(n.first(), QStringLiteral("display"), window(r));
  windowline(r, "- Finding IP Address for " + n.first() + "...");
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::tile(Run& r) {
  const int index = windows_.indexOf(window(r));
  // Tiling is left to the picker, through a right click on the window's row. With index 7 and
  // pickertop 5 the click lands at y = 2 * 22 = 44; a row scrolled off above gets a negative y.
  if (index >= 0) windows_.simulatepickerclick(20, (index - windows_.pickertop) * pickerrowheight, true);
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::playsoundtouser(Run& r) {
  const QString path = sounddialog(QStringLiteral("Play a Sound to User"));
  if (path.isEmpty()) return Flow::stop;
  const QString file = QFileInfo(path).fileName();
  // The nicks are read after the dialog, so a window closed meanwhile yields none and nothing is
  // sent. Each nick gets its own message with the bare file name, not the local path.
  for (const QString& nick : nicks(r)) {
    windowline(r, "* " + link_.mynick() + " Plays " + file + " to " + nick);
    link_.sendtoserver("PRIVMSG " + nick + " :" + constants::ctcpchar + "SOUND " + file +
                       constants::ctcpchar);
  }
  // In a channel a user entry with the same caption runs as well; in the other windows the action
  // ends here.
  return r.kind == windowkinds::channel ? Flow::next : Flow::stop;
}

ChatMenu::Flow ChatMenu::playsoundtochannel(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  // Copied before the dialog opens, since w may no longer be valid when it returns.
  const QString channel = w->channel;
  const QString path = sounddialog("Play a Sound to " + channel);
  if (path.isEmpty()) return Flow::stop;
  const QString file = QFileInfo(path).fileName();
  windowline(r, "* " + link_.mynick() + " Plays " + file);
  link_.sendtoserver("PRIVMSG " + channel + " :" + constants::ctcpchar + "SOUND " + file +
                     constants::ctcpchar);
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::sampleasound(Run&) {
  // The dialog helper already plays the chosen file, so the returned path isn't needed.
  sounddialog(QStringLiteral("Sample a Sound"));
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::enablesound(Run& r) {
  if (Tpickeritem* w = window(r)) {
    // The window's flag and the menu's mark change together, both to the opposite of what the menu
    // showed.
    w->sound = !r.marked;
    setmark(r, !r.marked);
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::clear(Run& r) {
  if (Tpickeritem* w = window(r); w && w->chattext) w->chattext->clear();
  // Private and DCC windows go on to a user entry captioned "Clear"; a channel stops after
  // emptying the view.
  return r.kind == windowkinds::channel ? Flow::stop : Flow::next;
}

ChatMenu::Flow ChatMenu::logtofile(Run& r) {
  Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  // The mark says what the user asked for and logging says what is true now. If they no longer
  // agree, nothing is done, so a log isn't opened or closed twice.
  if (r.marked) {
    if (!w->logging) return Flow::stop;
    setmark(r, false);
    chats_.closechatlog(*w);
  } else {
    if (w->logging) return Flow::stop;
    chats_.openchatlog(*w);
    // A log that could not be opened leaves the mark off.
    setmark(r, w->logging);
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::changetheme(Run& r) {
  TthemewizFields chooser;
  chooser.folder = dir_.appfile(QStringLiteral("themes"));
  dialogs_.execDialog(chooser);
  const QString& result = chooser.themewizresult;
  // Fetched only after the dialog, during which the window may have been closed.
  Tpickeritem* w = window(r);
  if (result == QLatin1String("-1") || !w) return Flow::stop;
  QString name = result;
  // The extension goes whatever its case, then the name is lowered: "Blue.VTF" becomes "blue".
  if (name.endsWith(QLatin1String(".vtf"), Qt::CaseInsensitive)) name.chop(4);
  name = name.toLower();
  if (name.isEmpty()) return Flow::stop;
  // Indexed by the window kind, so the order must follow channel, private, DCC. The marker goes
  // before the lowered name: channel "#Chat" gives ",CH#chat".
  static const char* const markers[] = {",CH", ",PC", ",DC"};
  const QString key = QLatin1String(markers[r.kind]) +
                      (r.kind == windowkinds::channel ? w->channel : w->nick).toLower().trimmed();
  addthemeuse(settings_.display.themeuses, name, key);
  themes_.usesedited();
  status_.addstatusline("Changing Theme to " + name + "...");
  // The window takes the theme where it stands: leaving and joining again would lose a key or an
  // invitation, and closing a DCC chat would end it.
  if (Tchattext* view = w->chattext) {
    // Loading comes first, so that measuring, wrapping and drawing work with the new theme.
    view->loadtheme(name, dir_);
    view->calclineheights();
    view->rewrap();
    view->Paint();
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::sendtheme(Run& r) {
  const QStringList n = nicks(r);
  const Tpickeritem* w = window(r);
  if (n.isEmpty() || !w || !w->chattext) return Flow::stop;
  const QString nick = n.first();
  // Taken before the dialog, so the file sent is the theme the dialog named even if the window
  // changes theme meanwhile.
  const QString theme = w->chattext->themename();
  TsendthemeformFields f;
  f.Label3 = "Theme Name: " + theme;
  f.Label2 = "Sending to: " + nick;
  // Preset to the cancel value: a dialog that sets no result sends nothing.
  f.sendthemeresult = 0;
  dialogs_.execDialog(f);
  if (f.sendthemeresult == 0) return Flow::stop;
  const QString folder = dir_.appfile(QStringLiteral("themes"));
  // Theme names are kept lower-cased: the file is sent under the name it has on disk.
  const auto send = [&](const QString& file) {
    const QFileInfo real(dir_.appfile("themes\\" + file));
    dccsends_.dccsendfile(nick, real.fileName(), true, folder);
  };
  send(theme + ".vtf");
  // Looked up again, because the pointer dates from before the dialog and the first send.
  w = window(r);
  if (!w || !w->chattext) return Flow::stop;
  // Backslashes are turned into slashes so that QFileInfo finds the last part on every platform:
  // "a\b.bmp" gives "b.bmp". A theme without a tile sends only its theme file.
  const QString tile = QFileInfo(QString(w->chattext->theme().tilename).replace('\\', '/')).fileName();
  if (!tile.isEmpty()) send(tile);
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::sendfile(Run& r) {
  const QStringList n = nicks(r);
  // Only the first selected nick is offered files.
  if (!n.isEmpty()) fileselect_.sendfilesto(n.first());
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::dccchat(Run& r) {
  for (const QString& nick : nicks(r)) dccchats_.offerdccchat(nick, false);
  return r.kind == windowkinds::channel ? Flow::next : Flow::stop;
}

ChatMenu::Flow ChatMenu::privatechat(Run& r) {
  // The loop runs over a copied list of nicks, so windows opened on the way don't disturb it.
  for (const QString& nick : nicks(r)) requests_.openprivatechat(nick);
  return Flow::next;
}

ChatMenu::Flow ChatMenu::showtopic(Run& r) {
  const Tpickeritem* w = window(r);
  if (w && w->channelstate) windowline(r, "TOPIC: " + w->channelstate->topic);
  // Returning next is fine even when the window is gone, as usermenuentry looks it up itself.
  return Flow::next;
}

ChatMenu::Flow ChatMenu::showthemeinfo(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w || !w->chattext) return Flow::next;
  Tchattext& view = *w->chattext;
  windowline(r, themerule);
  windowline(r, QStringLiteral("------ Theme Information -----"));
  windowline(r, "--Name: " + view.themename());
  windowline(r, "--Author: " + view.theme().themeauthor);
  windowline(r, "--Description: " + view.theme().themedescription);
  if (view.themeerrors().isEmpty()) {
    windowline(r, QStringLiteral("--Errors: None."));
  } else {
    windowline(r, QStringLiteral("--Errors:"));
    // Each error ends with byte 1, so two errors split into three parts, the last of them empty.
    QStringList errors = view.themeerrors().split(QChar(1));
    errors.removeLast();  // what follows the last byte 1 is no error
    // Into the view alone: not logged, and the window is not marked unseen for them.
    for (const QString& error : errors) view.addline(0, "-- " + error);
  }
  windowline(r, themerule);
  return Flow::next;
}

ChatMenu::Flow ChatMenu::serverlines(Run& r) {
  Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  // The reference binds to the field named by the caption, so the assignment below changes the
  // record itself. "Quits" is the fallback.
  bool& hide = r.caption == QLatin1String("Joins")   ? w->hidejoins
               : r.caption == QLatin1String("Parts") ? w->hideparts
                                                     : w->hidequits;
  // A marked item means the lines are shown now, so choosing it sets the hide flag to true and
  // takes the mark off; an unmarked one does the reverse.
  hide = r.marked;
  setmark(r, !r.marked);
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::hideall(Run& r) {
  // The three marks aren't touched here; preparechatmenu derives them from these fields the next
  // time the menu opens.
  if (Tpickeritem* w = window(r)) w->hidejoins = w->hideparts = w->hidequits = true;
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::inquire(Run& r) {
  const QString display = QStringLiteral("display");
  for (const QString& nick : nicks(r)) {
    // Looked up anew for each nick rather than held across the requests.
    Tpickeritem* w = window(r);
    // "Time" has no test of its own: a further caption routed to this action would be asked as a
    // time request unless it gets a branch.
    if (r.caption == QLatin1String("Who Is"))
      inquiries_.requestwhois(nick, display, w);
    else if (r.caption == QLatin1String("Version"))
      inquiries_.requestversion(nick, display, w);
    else if (r.caption == QLatin1String("Ping"))
      inquiries_.requestping(nick, display, w);
    else
      inquiries_.requesttime(nick, display, w);
  }
  return r.kind == windowkinds::channel ? Flow::next : Flow::stop;
}

ChatMenu::Flow ChatMenu::inquireall(Run& r) {
  const QString display = QStringLiteral("display");
  // Each nick costs four requests, so three selected nicks make twelve.
  for (const QString& nick : nicks(r)) {
    Tpickeritem* w = window(r);
    inquiries_.requestwhois(nick, display, w);
    inquiries_.requesttime(nick, display, w);
    inquiries_.requestping(nick, display, w);
    inquiries_.requestversion(nick, display, w);
  }
  return r.kind == windowkinds::channel ? Flow::next : Flow::stop;
}

ChatMenu::Flow ChatMenu::usermode(Run& r) {
  const QStringList n = nicks(r);
  const Tpickeritem* w = window(r);
  // With no nick selected there is nothing to send, and a user entry with the same caption gets
  // its turn.
  if (n.isEmpty() || !w) return Flow::next;
  // "Remove Voice" is the fallback. For "Give Ops" on bob in #chat the line sent is "MODE #chat +o
  // bob"; other selected nicks are left as they are.
  const QString mode = r.caption == QLatin1String("Give Ops")     ? "+o"
                       : r.caption == QLatin1String("Remove Ops") ? "-o"
                       : r.caption == QLatin1String("Give Voice") ? "+v"
                                                                  : "-v";
  link_.sendtoserver("MODE " + w->channel + " " + mode + " " + n.first());
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::kick(Run& r) {
  const QStringList n = nicks(r);
  const Tpickeritem* w = window(r);
  if (n.isEmpty() || !w) return Flow::next;
  // Only the first selected nick is kicked. The colon marks the last parameter of an IRC line.
  link_.sendtoserver("Kick " + w->channel + " :" + n.first());
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::showbanlist(Run& r) {
  Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  const QString channel = w->channel;
  windowline(r, QStringLiteral("*** Getting Ban List..."));
  // The inquiry is entered before the request is sent, so it is already waiting when the server
  // answers.
  inquiries_.addinquiry(QStringLiteral("banlist"), QStringLiteral("getbanlist"), channel, w, channel);
  link_.sendtoserver("MODE " + channel + " b");
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::refreshuserlist(Run& r) {
  Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  // Emptied before the names are requested again. While the list is empty, a right click on it
  // opens no menu.
  if (w->channelstate) w->channelstate->nicklist.clear();
  link_.sendtoserver("NAMES " + w->channel);
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::ignore(Run& r) {
  // The action word travels with the whois request, and nothing is ignored at this point: "30
  // minutes" sends "ignore30" along. "Permanent" is the fallback and gives "ignorep".
  const QString action = r.caption == QLatin1String("5 minutes")    ? "ignore5"
                         : r.caption == QLatin1String("10 minutes") ? "ignore10"
                         : r.caption == QLatin1String("30 minutes") ? "ignore30"
                         : r.caption == QLatin1String("60 minutes") ? "ignore60"
                                                                    : "ignorep";
  for (const QString& nick : nicks(r)) {
    windowline(r, "*** Prepping " + nick + " for Ignore...");
    inquiries_.requestwhois(nick, action, window(r));
  }
  return Flow::next;
}

// Sends neither a ban nor a kick itself: for every selected nick it starts a whois request that
// carries "kickban" or "ban" as its action.
ChatMenu::Flow ChatMenu::kickban(Run& r) {
  const bool kicks = r.caption == QLatin1String("Kick-Ban");
  for (const QString& nick : nicks(r)) {
    windowline(r, "*** Prepping " + nick + (kicks ? " for KickBan..." : " for Ban..."));
    inquiries_.requestwhois(nick, kicks ? QStringLiteral("kickban") : QStringLiteral("ban"), window(r));
  }
  return Flow::next;
}

ChatMenu::Flow ChatMenu::channelmode(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w) return Flow::stop;
  static const struct {
    const char* caption;
    char letter;
  } letters[] = {{"Secret", 's'},          {"Private", 'p'},           {"Moderated", 'm'},
                 {"Invitation Only", 'i'}, {"Topic by Ops Only", 't'}, {"No Outside Messages", 'n'}};
  // Stays null if no caption matches, so every row that uses this action needs an entry in the
  // table above. All six have one now.
  QChar letter;
  for (const auto& l : letters)
    if (r.caption == QLatin1String(l.caption)) letter = QLatin1Char(l.letter);
  // The mark and the window's flag follow the server's answer.
  if (r.marked) {
    link_.sendtoserver("MODE " + w->channel + " -" + letter);
    windowline(r, "*** Trying to remove " + r.caption + " Mode...");
  } else {
    link_.sendtoserver("MODE " + w->channel + " +" + letter);
    windowline(r, "*** Trying to make Channel " + r.caption + "...");
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::password(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w || !w->channelstate) return Flow::stop;
  TchanpwordFields f;
  f.caption = "Enter Password for " + w->channel;
  f.Edit1 = w->channelstate->key;
  // Cleared so that a dialog closed without an answer counts as a cancel.
  f.chanpwordresult.clear();
  dialogs_.execDialog(f);
  w = window(r);
  if (!w || !w->channelstate || f.chanpwordresult.isEmpty()) return Flow::stop;
  // A leading byte 1 is the dialog's sign for removal, not part of a key. The key sent with -k is
  // read from the channel after the dialog, so a change made meanwhile is respected.
  if (f.chanpwordresult.startsWith(QChar(1))) {
    link_.sendtoserver("MODE " + w->channel + " -k " + w->channelstate->key);
    windowline(r, QStringLiteral("*** Trying to Remove Channel Password..."));
  } else {
    link_.sendtoserver("MODE " + w->channel + " +k " + f.chanpwordresult);
    // The key is a secret: the window and its log show it masked.
    windowline(r, "*** Trying to set Channel Password to " + QString(f.chanpwordresult.size(), '*') + "...");
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::userlimit(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w || !w->channelstate) return Flow::stop;
  TsetuserlimitFields f;
  f.caption = "Enter User Limit for " + w->channel;
  // The slider starts at the current limit, or at 100 when none is set.
  f.TrackBar1 = w->channelstate->limit > 0 ? w->channelstate->limit : 100;
  f.userlimitresult = -1;
  dialogs_.execDialog(f);
  w = window(r);
  if (!w || f.userlimitresult == -1) return Flow::stop;
  // Two negative results are reserved: -1, preset above, is a cancel, and -2 removes the limit.
  // Other values are sent as they are, so 50 becomes "+l 50".
  if (f.userlimitresult == -2) {
    link_.sendtoserver("MODE " + w->channel + " -l");
    windowline(r, QStringLiteral("***Trying to Remove User Limit."));
  } else {
    const QString n = QString::number(f.userlimitresult);
    link_.sendtoserver("MODE " + w->channel + " +l " + n);
    windowline(r, "*** Trying to set User Limit to " + n + "...");
  }
  return Flow::stop;
}

ChatMenu::Flow ChatMenu::topic(Run& r) {
  const Tpickeritem* w = window(r);
  if (!w || !w->channelstate) return Flow::stop;
  TsettopicformFields f;
  f.caption = "Enter Topic for " + w->channel;
  f.Edit1 = w->channelstate->topic;
  f.topicresult.clear();
  dialogs_.execDialog(f);
  w = window(r);
  // An empty result counts as a cancel, so this dialog never sends an empty topic.
  if (!w || f.topicresult.isEmpty()) return Flow::stop;
  // Converted once, so the server and the window's line get the same text. The colon in the
  // command lets the topic contain spaces.
  const QString text = convertedtextcodes(f.topicresult);
  link_.sendtoserver("TOPIC " + w->channel + " :" + text);
  windowline(r, "*** Trying to set Topic to: " + text + "...");
  return Flow::stop;
}
