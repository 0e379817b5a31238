/*
 * Turns each parsed server line into its effect on the windows, the status list, the notify list
 * and the login. processserverreply is the way in: the first line of a connection names the server
 * and may settle the nick, NOTICE texts and unlisted numerics are shown as server text, and listed
 * numerics go to the handler of their table row. The login registers a nick through takenick or
 * moves on to another through rotatenick, and logincomplete finishes it when the MOTD ends or is
 * missing. Some replies prepare later ones: 005 sets the mode rules used for names and channel
 * modes, and 254 sets the channel count used by the channel list.
 */
#include "irc/numericreplies.h"

#include "base/sametext.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "base/textcodes.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/channellist.h"
#include "irc/commandrunner.h"
#include "irc/controlcodes.h"
#include "irc/identlistener.h"
#include "irc/modechanges.h"
#include "irc/notifylist.h"
#include "irc/ownnicks.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "platform/keytable.h"
#include "scripts/events.h"

namespace {

}  // namespace

// The link receives this object only in the body, when all references are already set.
NumericReplies::NumericReplies(ServerLink& link, OwnNicks& nicks, RecentServers& recent,
                               const Settings& settings, StatusList& status, WindowList& windows,
                               ChatWindows& chats, ChannelModes& modes, Events& events,
                               CommandRunner& commands, Inquiries& inquiries)
    : link_(link),
      nicks_(nicks),
      recent_(recent),
      settings_(settings),
      status_(status),
      windows_(windows),
      chats_(chats),
      modes_(modes),
      events_(events),
      commands_(commands),
      inquiries_(inquiries) {
  link_.attachreplies(this);
}

// The view can be deleted only where Tchattext is a complete type, as it is here.
NumericReplies::~NumericReplies() = default;

// Takes ownership and destroys a view set earlier. Null is accepted, as addservertext tests for
// it.
void NumericReplies::setservermsgview(std::unique_ptr<Tchattext> view) { servermsgview_ = std::move(view); }

// Finds the row for a numeric, or null if there is none. A row's text is shown as it stands by
// errorplain and nomotd, while errorparam, errorrest and nickinuse put a value in place of its %1;
// the other handlers ignore it.
const NumericReplies::Row* NumericReplies::findrow(int numeric) {
  using N = NumericReplies;
  // In numeric order.
  static constexpr Row rows[] = {
      {1, &N::welcome, nullptr},
      {2, &N::servertext, nullptr},
      {3, &N::servertext, nullptr},
      {4, &N::servertext, nullptr},
      {5, &N::isupport, nullptr},
      {251, &N::userstats, nullptr},
      {252, &N::userstats, nullptr},
      {254, &N::userstats, nullptr},
      {255, &N::servertext, nullptr},
      {265, &N::servertext, nullptr},
      {266, &N::servertext, nullptr},
      {301, &N::away, nullptr},
      {302, &N::userhostreply, nullptr},
      {303, &N::ison, nullptr},
      {311, &N::whoisuser, nullptr},
      {312, &N::whoisserver, nullptr},
      {313, &N::whoisoperator, nullptr},
      {317, &N::whoisidle, nullptr},
      {318, &N::endofwhois, nullptr},
      {319, &N::whoischannels, nullptr},
      {321, &N::chanliststart, nullptr},
      {322, &N::chanlistadd, nullptr},
      {323, &N::chanlistend, nullptr},
      {324, &N::channelmodes, nullptr},
      {332, &N::initialtopic, nullptr},
      {334, &N::chanlistfailed, nullptr},
      {353, &N::names, nullptr},
      {366, &N::endofnames, nullptr},
      {367, &N::banlistentry, nullptr},
      {368, &N::endofbanlist, nullptr},
      {372, &N::servertext, nullptr},
      {375, &N::servertext, nullptr},
      {376, &N::endofmotd, nullptr},
      {377, &N::servertext, nullptr},
      {401, &N::errorparam, "ERROR: %1 doesn't exist on this IRC Network."},
      {402, &N::errorparam, "ERROR: %1 is not a server on this IRC Network."},
      {403, &N::errorparam, "ERROR: %1 does not exist on this IRC Network."},
      {404, &N::errorparam, "ERROR:  Cannot send to %1."},
      {405, &N::errorplain, "ERROR:  The IRC Server won't allow you to join any more channels."},
      {406, &N::errorparam, "ERROR: %1 doesn't exist on this IRC Network."},
      {407, &N::errorparam, "ERROR: Duplicate recipients. No message send to %1."},
      {411, &N::errorparam, "ERROR: No recipient given for this command: %1"},
      {412, &N::errorplain, "ERROR: No text to send"},
      {421, &N::errorparam, "ERROR: Unknown command: %1"},
      {422, &N::nomotd, "ERROR: Server has no MOTD."},
      {432, &N::nickinuse, "ERROR: %1 cannot be used as a Nickname."},
      {433, &N::nickinuse, "ERROR: %1 is already in use."},
      {436, &N::errorparam, "ERROR: Nickname collision on %1."},
      {442, &N::errorparam, "ERROR: You're not on %1"},
      {443, &N::errorrest, "ERROR: %1"},
      {467, &N::errorrest, "ERROR: %1"},
      {471, &N::errorparam, "ERROR: Can't Join %1 because it is full."},
      {473, &N::errorparam, "ERROR: %1 is Invite-Only.  You can't Join it."},
      {474, &N::errorparam, "ERROR: Can't Join %1.  You're Banned from this Channel."},
      {475, &N::errorplain, "ERROR: Wrong Channel Password."},
      {482, &N::errorrest, "ERROR: %1"},
  };
  // The order is checked while compiling, so a new row has to be entered at its numeric place and
  // not simply at the end.
  static_assert(keytable::strictlysorted(rows, &Row::numeric));
  return keytable::find(rows, &Row::numeric, numeric);
}

void NumericReplies::processserverreply(const IrcLine& parsed) {
  ServerLink& link = link_;
  const QString& line = parsed.line;
  const qsizetype blank = line.indexOf(' ');
  if (blank < 0) return;
  // An empty server name marks the first line of a connection. firstreply empties it again after a
  // refused nick, so the line that follows counts as first once more.
  const bool first = link.servername().isEmpty();
  if (first) {
    link.setservername(line.left(blank));
    // What a server announced holds for its own connection only.
    modes_.types = Chanmodetypes{};
  }
  ServerReply r;
  if (!replywords(parsed, r)) return;
  // True means that the line has been used up by the login and must not reach a handler.
  if (first && firstreply(r)) return;
  if (r.command == QLatin1String("NOTICE")) {
    addservertext(r.text);
    return;
  }
  const int numeric = parsed.numeric();
  const Row* row = numeric < 0 ? nullptr : findrow(numeric);
  // A reply the table does not know still reaches the user: a server's refusals must be seen.
  if (!row && numeric >= 0) {
    addservertext(replytext(r));
    return;
  }
  // Lines with a negative numeric end here, since they have no row and were not shown above.
  if (!row || !row->handler) return;
  // Replies from 401 to 482 without a blank in their rest are dropped before their handler runs.
  // Lower numerics are handled either way.
  if (numeric >= 401 && numeric <= 482 && !r.resthasblank) return;
  (this->*row->handler)(r, row->text);
}

// There are three outcomes. A 432 or 433 sent to "*" tries the next own nick, another reply to "*"
// or "auth" returns false and is handled normally, and a reply to any other target settles that
// target as the nick.
bool NumericReplies::firstreply(const ServerReply& r) {
  ServerLink& link = link_;
  const bool unnamed = r.target == QLatin1String("*");
  if (unnamed && (r.command == QLatin1String("433") || r.command == QLatin1String("432"))) {
    link.setservername(QString());
    // The reply is addressed to "*", so the refused nick is taken from the link and not from the
    // target.
    rotatenick(link.trynick(), true);
    return true;
  }
  // Before the server knows the nick it addresses "*" or "auth": such a reply is handled as any
  // other, and the nick comes with 001.
  if (unnamed || sameText(r.target, QStringLiteral("auth"))) return false;
  // The nick under which the server registered the user; the reply itself is not shown.
  takenick(r.target);
  return true;
}

// Reached from firstreply, or from welcome when the first line did not name a nick.
void NumericReplies::takenick(const QString& nick) {
  link_.registernick(nick);
  status_.addstatusline("You are now " + nick + ".");
  nicks_.showmynick(nick);
}

// With the own nicks Ann and Bob, a refused Ann leads to Bob. If Bob is refused too and
// nextnickname gives Ann again, nicktried stops the round and the connection is given up, where it
// would otherwise go on without end.
void NumericReplies::rotatenick(const QString& refused, bool firstreply) {
  ServerLink& link = link_;
  const QString next = nicks_.nextnickname(refused);
  // Each own nick is tried once per login; a nick the list does not hold ends the rotation too.
  if (next.isEmpty() || link.nicktried(next)) {
    status_.addstatusline(QString(firstreply ? "" : "ERROR: ") +
                          "All your Nicknames are in use by other users.  Please create a new Nickname.");
    link.serverdisconnected();
    return;
  }
  status_.addstatusline(refused + " is already in use, trying " + next + " instead...");
  link.trynextnick(next, !firstreply);
}

// The text goes to the view, if one is set, and the window in row 1 is marked as having something
// unseen. The mark is set only when that window is neither shown nor marked already, so a long
// MOTD repaints the picker once and not for each line.
void NumericReplies::addservertext(const QString& text) {
  if (servermsgview_) servermsgview_->addline(1, text);
  WindowList& windows = windows_;
  // Row 1 exists only from two windows on.
  if (windows.size() < 2) return;
  Tpickeritem* row = windows.at(1);
  if (row->state == 2 || row->shown || row->unseen) return;
  row->unseen = true;
  windows.repaintpicker();
}

void NumericReplies::servertext(const ServerReply& r, const char*) { addservertext(replytext(r)); }

void NumericReplies::welcome(const ServerReply& r, const char*) {
  ServerLink& link = link_;
  // The first reply was a notice to "*" or "auth": the nick of the login comes from 001.
  if (!link.nickregistered() && !link.loggedin()) takenick(r.target);
  addservertext(replytext(r));
}

// The 251 text waits in lusertext until 252 completes it: "5 users" and "2 operators" reach the
// status list as the single line "5 users, 2 operators". The server text still gets each reply by
// itself.
void NumericReplies::userstats(const ServerReply& r, const char*) {
  const QString text = removecolons(r.text);
  if (r.command == QLatin1String("251")) {
    lusertext = text;
  } else if (r.command == QLatin1String("252")) {
    lusertext += ", " + text;
    status_.addstatusline(lusertext);
  } else {
    // "48 channels formed" gives 48. A text of a single word holds no usable count, so 60000
    // stands in for it.
    totalchannels = text.contains(' ') ? firstword(text).trimmed().toInt() : 60000;
    status_.addstatusline(text);
  }
  addservertext(text);
}

// The text "bob gone home" becomes "bob is AWAY (gone home)".
void NumericReplies::away(const ServerReply& r, const char*) {
  const QString nick = firstword(r.text).trimmed();
  const QString message = afterfirstword(r.text);
  status_.addstatusline(nick + " is AWAY (" + message + ")");
}

void NumericReplies::isupport(const ServerReply& r, const char*) {
  // The reply's closing words in plain English match no token name, so they can be passed along
  // with the rest.
  modes_.types.take(r.rest.split(' ', Qt::SkipEmptyParts));
}

void NumericReplies::channelmodes(const ServerReply& r, const char*) {
  // The modes as they stand after a join: set without a line.
  if (r.params.size() < 2) return;
  // mid(1) drops the colon before the sender. The parameters after the channel are joined again
  // because splitmodes separates letters and arguments itself: "+ntk" and "key" become "+ntk key".
  modes_.processmode(r.prefix.mid(1), r.params.first(), r.params.mid(1).join(' '), true);
}

void NumericReplies::initialtopic(const ServerReply& r, const char*) {
  Tpickeritem* item = windows_.findchannelitem(firstword(r.text));
  if (!item || !item->channelstate) return;
  const QString topic = afterfirstword(r.text);
  // The stored topic and the event keep the control codes; only the window's title is stripped of
  // them.
  item->channelstate->topic = topic;
  chats_.settitle(*item, item->channel + ": " + stripcontrolcodes(topic));
  events_.fireevent(nullptr, "Initial TOPIC", {item->channel, topic});
}

// Names for a channel without an open window are passed to namesinquiry and touch no nick list.
void NumericReplies::names(const ServerReply& r, const char*) {
  QString channel, names;
  if (!namesreply(r.params, modes_.types.chantypes, channel, names)) return;
  Tpickeritem* item = windows_.findchannelitem(channel);
  if (!item || !item->channelstate) {
    namesinquiry(channel, names);
    return;
  }
  // The announced prefixes decide how a name is read, so the 005 replies have to be processed
  // before this one.
  const QStringList entries = modes_.types.namesentries(names);
  // An entry is one status character followed by the nick. A large channel is listed in several
  // 353 replies, and only the one that holds the own nick changes mystatus.
  for (const QString& entry : entries)
    if (sameText(entry.mid(1), link_.mynick())) item->channelstate->mystatus = statusofletter(entry.at(0));
  // One change of the list for the whole reply.
  item->channelstate->nicklist.addentries(entries);
}

// A MOTD asked for later also ends with 376; the test keeps the login steps from running a second
// time.
void NumericReplies::endofmotd(const ServerReply& r, const char*) {
  if (!link_.loggedin()) logincomplete(r);
}

void NumericReplies::nomotd(const ServerReply& r, const char* text) {
  status_.addstatusline(QString::fromLatin1(text));
  // A server without a MOTD ends the login here.
  if (!link_.loggedin()) logincomplete(r);
}

void NumericReplies::nickinuse(const ServerReply& r, const char* text) {
  ServerLink& link = link_;
  // During the login a nick in use moves on to the next own nick, and so does a nick not allowed
  // while the server has not registered one yet (the first reply was a notice). Otherwise a
  // refused nick change only reports.
  const bool rotate = r.command == QLatin1String("433") || !link.nickregistered();
  if (!link.loggedin() && rotate)
    rotatenick(r.param, false);
  else
    status_.addstatusline(QString::fromLatin1(text).arg(r.param));
}

void NumericReplies::ison(const ServerReply& r, const char*) {
  // The notify list marks who joined and who left IRC.
  if (NotifyList* notify = link_.notifylist()) notify->isonreply(r.text);
}

// For 403 with the parameter "#x" this shows "ERROR: #x does not exist on this IRC Network."
void NumericReplies::errorparam(const ServerReply& r, const char* text) {
  status_.addstatusline(QString::fromLatin1(text).arg(r.param));
}

// Puts in the whole rest of the reply instead of one parameter, so the server's own wording is
// shown.
void NumericReplies::errorrest(const ServerReply& r, const char* text) {
  status_.addstatusline(QString::fromLatin1(text).arg(r.rest));
}

void NumericReplies::errorplain(const ServerReply&, const char* text) {
  status_.addstatusline(QString::fromLatin1(text));
}

// Runs once per login, which the callers ensure by testing loggedin first. The nick is put right
// before anything else is sent, because the MODE line further down names it.
void NumericReplies::logincomplete(const ServerReply& r) {
  ServerLink& link = link_;
  const Settings& s = settings_;
  events_.fireevent(nullptr, "You Connecting to Server");
  // The server may have registered another nick than the wanted one, and NICK then asks for it
  // again. The comparison minds case, so a difference in case alone also sends it. "auth" is no
  // nick and is left out.
  if (r.target != link.mynick() && !sameText(r.target, QStringLiteral("auth")))
    link.sendtoserver("NICK " + link.mynick());
  status_.addstatusline("Ready.");
  // Servers ask for ident during the login only: the listener does not stay open for anyone.
  link.ident().close();
  recent_.addrecentserver();
  link.logincompleted();
  if (NotifyList* notify = link.notifylist()) notify->sendison();
  // The mode is sent in either case, so that it follows the setting even where the server sets +i
  // by itself.
  link.sendtoserver("MODE " + link.mynick() + (s.you.CheckBox10 ? " +i" : " -i"));
  // AWAY without a text ends an away state instead of starting one.
  link.sendtoserver(s.you.CheckBox8 ? "AWAY :" + convertedtextcodes(s.you.Edit14) : QStringLiteral("AWAY"));
  // The user's own commands come last, when the mode and away lines have already been sent.
  for (const QString& command : connectcommands(link.currentservercommand()))
    commands_.processcommand(nullptr, 0, command, QString());
}

// With 48 channels reported by 254 the gauge is 48; a count of 0, which an unreadable number also
// gives, turns into 60000.
void NumericReplies::chanliststart(const ServerReply&, const char*) {
  // A server that announced no channel count gets the gauge of a large network.
  if (channellist_) channellist_->chanliststart(totalchannels > 0 ? totalchannels : 60000);
}

// As in the other list handlers, the reply is dropped while no channel list is attached.
void NumericReplies::chanlistadd(const ServerReply& r, const char*) {
  if (channellist_) channellist_->chanlistadd(r.text);
}

void NumericReplies::chanlistend(const ServerReply&, const char*) {
  if (channellist_) channellist_->chanlistend();
}

void NumericReplies::chanlistfailed(const ServerReply&, const char*) {
  if (channellist_) channellist_->chanlistfailed();
}
