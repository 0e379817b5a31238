#include "irc/numericreplies.h"

#include <algorithm>

#include "app/client.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "irc/identlistener.h"
#include "irc/ownnicks.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"

namespace {

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The sender of the channel-mode line built from 324, so the mode handling sets the modes without
// showing a line. Fixed words that no server hands out as a nick.
const QString silentnick = QStringLiteral("velmarsilentmodesetter");
const QString silentuser = QStringLiteral("velmar");
const QString silenthost = QStringLiteral("silent.mode");

// A command of three digits; -1 otherwise.
int numericof(const QString& command) {
  if (command.size() != 3) return -1;
  for (const QChar c : command)
    if (c < '0' || c > '9') return -1;
  return command.toInt();
}

}  // namespace

bool parsereply(const QString& line, ServerReply& out) {
  const qsizetype b1 = line.indexOf(' ');
  if (b1 < 0) return false;
  const qsizetype b2 = line.indexOf(' ', b1 + 1);
  if (b2 < 0) return false;
  const qsizetype b3 = line.indexOf(' ', b2 + 1);
  out.prefix = line.left(b1);
  out.command = line.mid(b1 + 1, b2 - b1 - 1);
  out.target = b3 < 0 ? line.mid(b2 + 1) : line.mid(b2 + 1, b3 - b2 - 1);
  if (out.command.isEmpty() || out.target.isEmpty()) return false;
  out.rest = b3 < 0 ? QString() : line.mid(b3 + 1);
  out.text = out.rest.startsWith(':') ? out.rest.mid(1) : out.rest;
  const qsizetype b4 = out.rest.indexOf(' ');
  out.resthasblank = b4 >= 0;
  out.param = b4 < 0 ? out.rest : out.rest.left(b4);
  return true;
}

QString removecolons(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool removed = false;
  for (const QChar c : text) {
    if (c == ':' && !removed) {
      removed = true;
      continue;
    }
    removed = false;
    out.append(c);
  }
  return out;
}

QStringList namesentries(const QString& names) {
  QStringList out;
  for (const QString& name : names.split(' ', Qt::SkipEmptyParts)) {
    if (name.startsWith('@'))
      out.append('a' + name.mid(1));
    else if (name.startsWith('+'))
      out.append('b' + name.mid(1));
    else
      out.append('c' + name);
  }
  return out;
}

QStringList connectcommands(const QString& currentservercommand) {
  QString rest = currentservercommand.trimmed();
  if (!rest.startsWith('/')) return {};
  rest = rest.mid(1) + QStringLiteral(" /");
  QStringList out;
  for (qsizetype slash = rest.indexOf('/'); slash >= 0; slash = rest.indexOf('/')) {
    out.append('/' + rest.left(std::max<qsizetype>(0, slash - 1)).trimmed());
    rest.remove(0, slash + 1);
  }
  return out;
}

NumericReplies::NumericReplies(Client& client) : client_(client) {}

const NumericReplies::Row* NumericReplies::findrow(int numeric) {
  using N = NumericReplies;
  // In numeric order. A null handler: the reply belongs to an area not built yet.
  static const Row rows[] = {
      {1, &N::welcome, nullptr},
      {2, &N::servertext, nullptr},
      {3, &N::servertext, nullptr},
      {4, &N::servertext, nullptr},
      {251, &N::userstats, nullptr},
      {252, &N::userstats, nullptr},
      {254, &N::userstats, nullptr},
      {255, &N::servertext, nullptr},
      {265, &N::servertext, nullptr},
      {266, &N::servertext, nullptr},
      {301, &N::away, nullptr},
      // 302 USERHOST: the newest "dnsuserhost" inquiry for the nick gets the host and completes.
      // 303 ISON: the notify list marks who joined and who left IRC.
      // 311, 312, 313, 317, 319 WHOIS: the pieces go to the nick's "whois" inquiry, and 318 fires
      // "Response to my WHOIS" and completes it. All built with the inquiries and the notify list.
      {302, nullptr, nullptr},
      {303, nullptr, nullptr},
      {311, nullptr, nullptr},
      {312, nullptr, nullptr},
      {313, nullptr, nullptr},
      {317, nullptr, nullptr},
      {318, nullptr, nullptr},
      {319, nullptr, nullptr},
      // 321, 322, 323, 334: start, entry, end and failure of the channel list; built with it.
      {321, nullptr, nullptr},
      {322, nullptr, nullptr},
      {323, nullptr, nullptr},
      {324, &N::channelmodes, nullptr},
      {332, &N::initialtopic, nullptr},
      {334, nullptr, nullptr},
      {353, &N::names, nullptr},
      // 366: the channel's "names" inquiry completes; built with the inquiries.
      {366, nullptr, nullptr},
      // 367, 368: the ban masks go to the channel's "banlist" inquiry, which the end completes
      // with the event "Received Banlist"; built with the inquiries.
      {367, nullptr, nullptr},
      {368, nullptr, nullptr},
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
  const auto end = std::end(rows);
  const auto at =
      std::lower_bound(std::begin(rows), end, numeric, [](const Row& r, int n) { return r.numeric < n; });
  return at != end && at->numeric == numeric ? at : nullptr;
}

void NumericReplies::processserverreply(const QString& line) {
  ServerLink& link = client_.serverlink();
  const qsizetype blank = line.indexOf(' ');
  if (blank < 0) return;
  const bool first = link.servername.isEmpty();
  if (first) {
    link.servername = line.left(blank);
    link.servernamelen = int(blank);
  }
  ServerReply r;
  if (!parsereply(line, r)) return;
  if (first && firstreply(r)) return;
  if (r.command == QLatin1String("NOTICE")) {
    addservertext(r.text);
    return;
  }
  const int numeric = numericof(r.command);
  const Row* row = numeric < 0 ? nullptr : findrow(numeric);
  if (!row || !row->handler) return;
  if (numeric >= 401 && numeric <= 482 && !r.resthasblank) return;
  (this->*row->handler)(r, row->text);
}

bool NumericReplies::firstreply(const ServerReply& r) {
  ServerLink& link = client_.serverlink();
  const bool unnamed = r.target == QLatin1String("*");
  if (unnamed && (r.command == QLatin1String("433") || r.command == QLatin1String("432"))) {
    link.servername.clear();
    link.servernamelen = 0;
    rotatenick(link.trynick, true);
    return true;
  }
  // Before the server knows the nick it addresses "*" or "auth": such a reply is handled as any
  // other, and the nick comes with 001.
  if (unnamed || sameText(r.target, QStringLiteral("auth"))) return false;
  // The nick under which the server registered the user; the reply itself is not shown.
  takenick(r.target);
  return true;
}

void NumericReplies::takenick(const QString& nick) {
  ServerLink& link = client_.serverlink();
  link.mynick = nick;
  link.nickregistered = true;
  client_.addstatusline("You are now " + link.mynick + ".");
  client_.ownnicks().showmynick(link.mynick);
}

void NumericReplies::rotatenick(const QString& refused, bool firstreply) {
  ServerLink& link = client_.serverlink();
  const QString next = client_.ownnicks().nextnickname(refused);
  // Each own nick is tried once per login; a nick the list does not hold ends the rotation too.
  if (next.isEmpty() || next == link.firstnick || link.triednicks.contains(next)) {
    client_.addstatusline(QString(firstreply ? "" : "ERROR: ") +
                          "All your Nicknames are in use by other users.  Please create a new Nickname.");
    link.serverdisconnected();
    return;
  }
  client_.addstatusline(refused + " is already in use, trying " + next + " instead...");
  link.sendtoserver("NICK " + next);
  link.triednicks.append(next);
  link.trynick = next;
  if (!firstreply) link.mynick = next;
}

void NumericReplies::addservertext(const QString& text) {
  if (Tchattext* view = client_.servermsgview()) view->addline(1, text);
  WindowList& windows = client_.windows();
  if (windows.size() < 2) return;
  Tpickeritem* row = windows.at(1);
  if (row->state == 2 || row->shown || row->unseen) return;
  row->unseen = true;
  if (windows.hooks.repaintpicker) windows.hooks.repaintpicker();
}

void NumericReplies::servertext(const ServerReply& r, const char*) { addservertext(r.text); }

void NumericReplies::welcome(const ServerReply& r, const char*) {
  ServerLink& link = client_.serverlink();
  // The first reply was a notice to "*" or "auth": the nick of the login comes from 001.
  if (!link.nickregistered && !link.loggedin()) takenick(r.target);
  addservertext(r.text);
}

void NumericReplies::userstats(const ServerReply& r, const char*) {
  const QString text = removecolons(r.text);
  if (r.command == QLatin1String("251")) {
    lusertext = text;
  } else if (r.command == QLatin1String("252")) {
    lusertext += ", " + text;
    client_.addstatusline(lusertext);
  } else {
    const qsizetype blank = text.indexOf(' ');
    totalchannels = blank < 0 ? 60000 : text.left(blank).trimmed().toInt();
    client_.addstatusline(text);
  }
  addservertext(text);
}

void NumericReplies::away(const ServerReply& r, const char*) {
  const qsizetype blank = r.text.indexOf(' ');
  const QString nick = (blank < 0 ? r.text : r.text.left(blank)).trimmed();
  const QString message = blank < 0 ? QString() : r.text.mid(blank + 2);
  client_.addstatusline(nick + " is AWAY (" + message + ")");
}

void NumericReplies::channelmodes(const ServerReply& r, const char*) {
  ServerLink& link = client_.serverlink();
  if (link.hooks.processusermessage)
    link.hooks.processusermessage(':' + silentnick + '!' + silentuser + '@' + silenthost + " MODE " + r.text);
}

void NumericReplies::initialtopic(const ServerReply& r, const char*) {
  const qsizetype blank = r.text.indexOf(' ');
  const QString channel = blank < 0 ? r.text : r.text.left(blank);
  Tpickeritem* item = client_.windows().findchannelitem(channel);
  if (!item) return;
  item->topic = blank < 0 ? QString() : r.text.mid(blank + 2);
  // The title bar shows the channel and the topic without control codes, and the event
  // "Initial TOPIC" fires: built with the window's title bar, the user messages and the events.
}

void NumericReplies::names(const ServerReply& r, const char*) {
  QString text = r.text.trimmed();
  const qsizetype hash = text.indexOf('#');
  if (hash < 0) return;
  text = text.mid(hash);
  const qsizetype colon = text.indexOf(QLatin1String(" :"));
  if (colon < 0) return;
  const QString channel = text.left(colon).trimmed();
  const QString names = text.mid(colon + 2);
  Tpickeritem* item = client_.windows().findchannelitem(channel);
  // No window: the names go to the channel's "names" inquiry; built with the inquiries.
  if (!item) return;
  // The entries go into the window's nick list in one batch: built with the nick list.
  const QString mynick = client_.serverlink().mynick;
  for (const QString& entry : namesentries(names)) {
    if (sameText(entry.mid(1), mynick)) {
      const QChar kind = entry.at(0);
      item->mystatus = kind == 'a'   ? QStringLiteral("op")
                       : kind == 'b' ? QStringLiteral("voice")
                                     : QStringLiteral("slime");
    }
  }
}

void NumericReplies::endofmotd(const ServerReply& r, const char*) {
  if (!client_.serverlink().loggedin()) logincomplete(r);
}

void NumericReplies::nomotd(const ServerReply& r, const char* text) {
  client_.addstatusline(QString::fromLatin1(text));
  // A server without a MOTD ends the login here.
  if (!client_.serverlink().loggedin()) logincomplete(r);
}

void NumericReplies::nickinuse(const ServerReply& r, const char* text) {
  ServerLink& link = client_.serverlink();
  // During the login a nick in use moves on to the next own nick, and so does a nick not allowed
  // while the server has not registered one yet (the first reply was a notice). Otherwise a
  // refused nick change only reports.
  const bool rotate = r.command == QLatin1String("433") || !link.nickregistered;
  if (!link.loggedin() && rotate)
    rotatenick(r.param, false);
  else
    client_.addstatusline(QString::fromLatin1(text).arg(r.param));
}

void NumericReplies::errorparam(const ServerReply& r, const char* text) {
  client_.addstatusline(QString::fromLatin1(text).arg(r.param));
}

void NumericReplies::errorrest(const ServerReply& r, const char* text) {
  client_.addstatusline(QString::fromLatin1(text).arg(r.rest));
}

void NumericReplies::errorplain(const ServerReply&, const char* text) {
  client_.addstatusline(QString::fromLatin1(text));
}

void NumericReplies::logincomplete(const ServerReply& r) {
  ServerLink& link = client_.serverlink();
  const Settings& s = client_.settings();
  link.controls.ToolButton9 = true;
  // The event "You Connecting to Server": built with the events.
  link.connectionstate = QStringLiteral("connected");
  if (r.target != link.mynick && !sameText(r.target, QStringLiteral("auth")))
    link.sendtoserver("NICK " + link.mynick);
  client_.addstatusline("Ready.");
  // Servers ask for ident during the login only: the listener does not stay open for anyone.
  link.ident().close();
  client_.recentservers().addrecentserver();
  link.lagcount = 0;
  // The ISON poll of the notify list is sent: built with the notify list.
  link.lagisontimer.setEnabled(true);
  link.currentserverportworked = true;
  link.controls.ToolButton8 = true;
  link.controls.smutcheck = true;
  emit link.controlsChanged();
  link.sendtoserver("MODE " + link.mynick + (s.CheckBox10 ? " +i" : " -i"));
  // Typed codes of the away text become control characters: built with the input line.
  link.sendtoserver(s.CheckBox8 ? "AWAY :" + s.Edit14 : QStringLiteral("AWAY"));
  // With the file server on, its timers start and "FileServer is On." is shown: built with the
  // file server.
  for (const QString& command : connectcommands(link.currentservercommand))
    if (link.hooks.processcommand) link.hooks.processcommand(command);
}
