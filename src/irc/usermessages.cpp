/*
 * Handles the server lines that users cause, such as joins, messages and nick changes.
 * processusermessage splits a line into a Usermessage, lets the ignore list drop it, and calls the
 * handler that a sorted table gives for the command. The handlers bring nick lists and windows up
 * to date, write chat or status lines, fire script events, and pass CTCP, DCC, private messages
 * and modes to their own classes. What they share is the context c_ and the helpers given by
 * attach, which they test for null before use.
 */
#include "irc/usermessages.h"

#include <QFileInfo>
#include <algorithm>

#include "base/sametext.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/chatrequests.h"
#include "irc/commandrunner.h"
#include "irc/controlcodes.h"
#include "irc/ignorelist.h"
#include "irc/ctcp.h"
#include "irc/ctcpintake.h"
#include "irc/dccrequests.h"
#include "irc/ircline.h"
#include "irc/modechanges.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "platform/keytable.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"

namespace {

// Removes one leading colon, so ":bob" and "bob" both give "bob".
QString withoutcolon(const QString& s) { return s.startsWith(':') ? s.mid(1) : s; }

// CTCP text stands between two characters of code 1. The size test keeps a lone one from counting
// as both ends, and keeps front() and back() off an empty string.
bool isctcp(const QString& text) {
  return text.size() >= 2 && text.front() == QChar(1) && text.back() == QChar(1);
}

}  // namespace

UserMessages::UserMessages(const Context& context) : c_(context) { c_.link.attachusermessages(this); }
UserMessages::~UserMessages() = default;

// These three come after construction. Until then the handlers leave out the steps that need them,
// for example the commands after a join.
void UserMessages::attach(CommandRunner& commands, CtcpIntake& ctcp, DccRequests& dcc) {
  commands_ = &commands;
  ctcp_ = &ctcp;
  dcc_ = &dcc;
}

// Asks the link for the nick on each call, so the answer follows setmynick at once.
bool UserMessages::isme(const QString& nick) const { return sameText(nick, c_.link.mynick()); }

// A window without channelstate counts as none, so callers may use channelstate once they have
// tested the result for null.
Tpickeritem* UserMessages::window(const QString& channel) const {
  Tpickeritem* item = c_.windows.findchannelitem(channel);
  return item && item->channelstate ? item : nullptr;
}

// Returns null for a command without a row, and the line is then ignored.
const UserMessages::Row* UserMessages::findrow(const QString& command) {
  using U = UserMessages;
  static constexpr Row rows[] = {
      {"INVITE", &U::invite}, {"JOIN", &U::join},     {"KICK", &U::kick}, {"MODE", &U::mode},
      {"NICK", &U::nick},     {"NOTICE", &U::notice}, {"PART", &U::part}, {"PRIVMSG", &U::privmsg},
      {"QUIT", &U::quit},     {"TOPIC", &U::topic},
  };
  // The lookup relies on the order of the rows. A row added out of order or twice stops the build
  // here.
  static_assert(keytable::strictlysorted(rows, &Row::command));
  // The string view points into this array, so it needs a name to stay alive through the search.
  const QByteArray key = command.toLatin1();
  return keytable::find(rows, &Row::command, std::string_view(key.constData(), key.size()));
}

void UserMessages::processusermessage(const IrcLine& line) {
  Usermessage m;
  if (!usermessagewords(line, m)) return;
  // The ignore list, then flood protection: an ignored or flooding sender's messages and notices
  // (CTCP and DCC offers with them) are dropped before any handling.
  if (ignore_ && (m.command == QLatin1String("PRIVMSG") || m.command == QLatin1String("NOTICE")) &&
      ignore_->gate(m.target, m.nick, m.nicklower, m.userhost))
    return;
  if (const Row* row = findrow(m.command)) (this->*row->handler)(m);
}

// The own join opens the window, asks for the channel's modes and runs the favorite's commands.
// Another user's join goes into the nick list of an open window.
void UserMessages::join(const Usermessage& m) {
  const QString& channel = m.target;
  if (isme(m.nick)) {
    c_.events.fireevent(nullptr, "you joining channel", {channel});
    c_.status.addstatusline("Joined " + channel);
    // A JOIN echoed twice does not give the channel a second window.
    if (!window(channel)) {
      bool warn = false;
      // Without leave to open a window the method ends here, so neither the MODE request nor the
      // join commands follow. The status line appears only if mayopen set warn.
      if (!c_.windows.mayopen(windowkinds::channel, warn)) {
        if (warn)
          c_.status.addstatusline(QString::number(WindowList::maxchannelwindows) +
                                  " channel windows are open: channels the server joins you to get no "
                                  "window until one is closed.");
        return;
      }
      c_.chats.createchannelwindow(channel);
    }
    // MODE with only a channel name asks the server for the modes now set.
    c_.link.sendtoserver("MODE " + channel);
    runjoincommands(channel);
    return;
  }
  Tpickeritem* item = window(channel);
  // If the list does not take the nick, the join leaves no line and fires no event.
  if (!item || !item->channelstate->nicklist.addentry('c' + m.nick)) return;
  // Hiding joins drops only the line; the event below still fires.
  if (!item->hidejoins)
    c_.chats.addline(*item, "*** " + m.nick + " (" + m.userhost + ") has Joined the Channel.", 0);
  c_.events.fireevent(item, "a user is joining channel", {m.nick, item->channel, m.userhost});
}

// Runs the commands stored with the first favorite that matches the channel. They are joined by
// three backslashes, and one empty piece at the end is dropped: A, separator, B, separator splits
// into A, B and an empty piece, and two commands run. An empty string gives a single empty piece,
// so nothing runs.
void UserMessages::runjoincommands(const QString& channel) {
  const QList<Settings::Favorite>& rows = c_.settings.ListView1;
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Settings::Favorite& f) { return sameText(f.channel, channel); });
  if (row == rows.end() || !commands_) return;
  QStringList pieces = row->commands.split(QStringLiteral("\\\\\\"));
  const QString last = pieces.takeLast();
  if (!last.isEmpty()) pieces.append(last);
  // A command may leave the channel: each one gets the window as it then is.
  for (const QString& piece : pieces) commands_->processcommand(window(channel), 0, piece, channel);
}

void UserMessages::part(const Usermessage& m) {
  if (isme(m.nick)) return;  // the own PART: leaving closed the window already
  Tpickeritem* item = window(m.target);
  if (!item) return;
  // The nick leaves the list before hideparts is tested, so the list is right even where the line
  // is hidden. Hidden parts fire no event.
  item->channelstate->nicklist.removenick(m.nick);
  if (item->hideparts) return;
  c_.chats.addline(*item, "*** " + m.nick + " has Left the Channel.", 0);
  c_.events.fireevent(item, "a user is leaving channel", {m.nick, item->channel});
}

// A QUIT names no channel, so every window is searched: channels whose list held the nick, and
// private or DCC chats with that person. The event fires once for each channel that shows the
// line, so a user in three channels, one of them hiding quits, causes two events.
void UserMessages::quit(const Usermessage& m) {
  const QString reason = quitreason(m);
  const QString line = "*** " + m.nick + " has Quit IRC (" + reason + ")";
  for (int i = 0; i < c_.windows.size(); ++i) {
    Tpickeritem* item = c_.windows.at(i);
    if (item->kind == windowkinds::channel && item->channelstate) {
      // removenick must stay the first operand: it takes the nick out of the list even when
      // hidequits then skips the line.
      if (!item->channelstate->nicklist.removenick(m.nick) || item->hidequits) continue;
      c_.chats.addline(*item, line, 0);
      c_.events.fireevent(nullptr, "a user is quitting irc", {reason});
    } else if ((item->kind == windowkinds::privatechat || item->kind == windowkinds::dccchat) &&
               sameText(item->nick, m.nick)) {
      c_.chats.addline(*item, line, 0);
    }
  }
}

void UserMessages::nick(const Usermessage& m) {
  const QString newnick = withoutcolon(m.target);
  // Kept from the start, because isme answers by the new nick once setmynick has run.
  const bool mine = isme(m.nick);
  if (mine) {
    c_.status.addstatusline("You are now " + newnick + ".");
    c_.events.fireevent(nullptr, "You Changing Nickname", {m.nick, newnick});
  } else {
    c_.events.fireevent(nullptr, "A User is Changing Nickname", {m.nick, newnick});
  }
  const QString line = "*** " + m.nick + " is now " + newnick + ".";
  for (int i = 0; i < c_.windows.size(); ++i) {
    Tpickeritem* item = c_.windows.at(i);
    if (item->kind == windowkinds::channel && item->channelstate) {
      if (item->channelstate->nicklist.renamenick(m.nick, newnick)) c_.chats.addline(*item, line, 0);
    } else if (item->kind == windowkinds::privatechat || item->kind == windowkinds::dccchat) {
      const bool peer = sameText(item->nick, m.nick);
      // The own change is shown in every private and DCC chat; another user's change only in the
      // chat with that user.
      if (!peer && !mine) continue;
      c_.chats.addline(*item, line, 0);
      // Only the peer's own window is renamed. After the own change, the window keeps its name and
      // gets just the line.
      if (peer) {
        c_.windows.renamepeer(*item, newnick);
        item->caption = newnick;
        c_.chats.settitle(
            *item,
            (item->kind == windowkinds::privatechat ? "Private Chat with " : "DCC Chat with ") + newnick);
      }
      c_.windows.repaintpicker();
    }
  }
  if (!mine) return;
  c_.link.setmynick(newnick);
  // Nicks are one nick whatever their case: a change of case only is no new entry.
  if (!c_.ownnicks.nicks().contains(newnick, Qt::CaseInsensitive)) c_.ownnicks.addnick(newnick);
  // The new nick is shown even when the list already had it.
  c_.ownnicks.showmynick(newnick);
}

// The stored topic and the chat line keep the control codes; the window title gets the text
// without them.
void UserMessages::topic(const Usermessage& m) {
  Tpickeritem* item = window(m.target);
  if (!item) return;
  item->channelstate->topic = m.text;
  c_.chats.settitle(*item, item->channel + ": " + stripcontrolcodes(m.text));
  c_.chats.addline(*item, "TOPIC by " + m.nick + ": " + m.text, 0);
  c_.events.fireevent(item, "Channel Topic has Changed", {item->channel, m.text});
}

// The event and the first status line come for every invitation. The JOIN follows only if
// CheckBox1 is set and the channel name is valid.
void UserMessages::invite(const Usermessage& m) {
  const QString& channel = m.text;
  c_.events.fireevent(nullptr, "you receiving invitation to join a channel", {channel, m.nick});
  c_.status.addstatusline(m.nick + " has Invited you to " + channel + ".");
  // Only a single channel name is joined: the text comes from another user.
  if (!c_.settings.you.CheckBox1 || !isvalidchannelname(channel)) return;
  c_.link.sendtoserver("JOIN " + channel);
  c_.status.addstatusline("Trying to Join " + channel + ".");
}

void UserMessages::kick(const Usermessage& m) {
  // A KICK without a comment counts as one with an empty comment.
  QString victim, reason;
  kickwords(m.text, victim, reason);
  if (victim.isEmpty()) return;
  const QString& channel = m.target;
  // Servers commonly fill in the kicker's nick when no reason was given, so such a reason is not
  // printed. A kick by bob with the reason "bob" reads "by bob.", and one with "spam" reads "by
  // bob (spam)".
  const bool bykicker = sameText(reason, m.nick);
  // A kick from a channel without a window (one already left) is news to no one.
  Tpickeritem* item = window(channel);
  if (!item) return;
  if (isme(victim)) {
    const QString plainreason = stripcontrolcodes(reason);
    c_.events.fireevent(nullptr, "you being kicked from channel", {m.nick, plainreason, channel});
    c_.status.addstatusline(bykicker ? "You were Kicked from " + channel + " by " + m.nick + "."
                                     : "You were Kicked from " + channel + " by " + m.nick + " (" +
                                           plainreason + ").");
    // The event and the status line come first, then the window and its nick list go.
    c_.windows.closechannelwindow(channel);
    return;
  }
  // A victim who was not in the list causes neither a line nor an event.
  if (!item->channelstate->nicklist.removenick(victim)) return;
  // The reason keeps its control codes here, so character 15, which ends IRC formatting, comes
  // before the closing bracket.
  c_.chats.addline(*item,
                   bykicker
                       ? "*** " + victim + " has been Kicked by " + m.nick + "."
                       : "*** " + victim + " has been Kicked by " + m.nick + " (" + reason + QChar(15) + ")",
                   0);
  c_.events.fireevent(item, "a user is kicked from channel", {m.nick, victim, item->channel});
}

// The order of the tests decides the outcome: CTCP first, then channel messages, then private "!"
// requests, then the away answer, and only what is left opens or reaches a private chat through
// ChatRequests.
void UserMessages::privmsg(const Usermessage& m) {
  if (isctcp(m.text)) {
    if (ctcp_) ctcp_->processrequest(m);
    return;
  }
  // A channel by the server's own channel types; "@#c" (to its operators) shows in #c.
  if (const QString channel = c_.modes.types.channelof(m.target); !channel.isEmpty()) {
    Tpickeritem* item = window(channel);
    if (!item) return;
    fileservertrigger(m);
    c_.chats.addline(*item, "<" + m.nick + "> " + m.text, 1);
    c_.events.fireevent(item, "Inbound Message", {m.nick, item->channel, m.text});
    soundrequest(m);
    return;
  }
  // A private "!" message is only ever a sound request.
  if (m.text.startsWith('!')) {
    soundrequest(m);
    return;
  }
  // While CheckBox8 is set, a private message is only answered: it is not passed on, and it cannot
  // trigger the file server.
  if (c_.settings.you.CheckBox8) {
    answeraway(m.nick);
    return;
  }
  // The first ordinary private message after the away time clears the memory, so each sender is
  // answered again next time.
  awayanswered_.clear();
  fileservertrigger(m);
  c_.requests.privatemessagein(m.nick, m.userhost, "<" + m.nick + "> " + m.text);
}

// Answers each nick once for each away text. If bob writes three times he gets one answer, and
// another only after the text has changed. At 4096 nicks the whole memory is emptied to bound its
// size, which may bring some senders a second answer.
void UserMessages::answeraway(const QString& nick) {
  constexpr qsizetype mostremembered = 4096;
  const QString text = c_.settings.you.Edit14.trimmed();
  const QString key = nick.toLower();
  const auto it = awayanswered_.constFind(key);
  if (it != awayanswered_.cend() && *it == text) return;
  if (awayanswered_.size() >= mostremembered) awayanswered_.clear();
  awayanswered_.insert(key, text);
  c_.link.sendtoserver("PRIVMSG " + nick + " :" + text);
}

// Expects "!nick file". In "!bob ding.wav" the blank is at 4, so the nick is the 3 characters from
// 1, "bob", and the file is "ding.wav". Text without a blank is no request.
void UserMessages::soundrequest(const Usermessage& m) {
  if (!m.text.startsWith('!')) return;
  const qsizetype blank = m.text.indexOf(' ');
  if (blank < 0) return;
  const QString asked = m.text.mid(1, blank - 1);
  const QString file = m.text.mid(blank + 1).trimmed();
  const Settings::Sound& sound = c_.settings.sound;
  // The request must name the own nick. The file name was chosen by the sender and is joined to
  // the sound folder, so only a plain name without a path may pass.
  if (!sound.CheckBox15 || !isme(asked) || !ctcp::isplainfilename(file) || !dcc_) return;
  // The folder is normalised only for the file test: C:\Sounds becomes C:/Sounds/. sendsoundfile
  // gets the setting as it is stored.
  QString folder = sound.pdefaultsoundpath;
  folder.replace('\\', '/');
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  if (!QFileInfo(folder + file).isFile()) return;
  dcc_->sendsoundfile(m.nick, file, sound.pdefaultsoundpath);
}

// The whole message has to match the trigger; a sentence that merely contains it does not count.
// Called for channel and private messages alike.
void UserMessages::fileservertrigger(const Usermessage& m) {
  const Settings::FileServer& server = c_.settings.fileserver;
  if (server.RadioButton1 && dcc_ && sameText(m.text, server.Edit23.trimmed()))
    dcc_->offerfileserverchat(m.nick);
}

// A CTCP reply that no one takes is shown as an ordinary notice without its two marker characters.
// Of 8 characters, the 6 from position 1 remain.
void UserMessages::notice(const Usermessage& m) {
  if (isctcp(m.text)) {
    if (ctcp_ && ctcp_->processreply(m)) return;
    // The message is passed as const, so the shortened text goes into a copy.
    Usermessage plain = m;
    plain.text = m.text.mid(1, m.text.size() - 2).trimmed();
    plainnotice(plain);
    return;
  }
  plainnotice(m);
}

void UserMessages::plainnotice(const Usermessage& m) {
  if (const QString channel = c_.modes.types.channelof(m.target); !channel.isEmpty()) {
    Tpickeritem* item = window(channel);
    if (!item) return;
    c_.chats.addline(*item, "NOTICE from " + m.nick + ": " + m.text, 0);
    c_.events.fireevent(item, "Channel Notice", {m.nick, m.text});
    return;
  }
  // Both phrases are 8 characters long, hence left(8). Private notices that start with them, such
  // as "DCC Send song.mp3", accompany a DCC offer and are not shown; in a channel they are, since
  // that case has returned above.
  const QString head = m.text.left(8).toLower();
  if (head == QLatin1String("dcc chat") || head == QLatin1String("dcc send")) return;
  // Private notices take the same way as private messages, but never cause an away answer, even
  // while CheckBox8 is set.
  c_.requests.privatemessagein(m.nick, m.userhost, "<" + m.nick + "> " + m.text);
}

// The modes and their arguments as parameters: some servers send the last argument in the
// trailing form ("+o :bob").
void UserMessages::mode(const Usermessage& m) {
  // The parameters "+ov", "ann" and "bob" are passed on as "+ov ann bob".
  c_.modes.processmode(m.nick, m.target, m.params.join(' '), false);
}
