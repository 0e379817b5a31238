/*
 * Tracks open questions to the server, to other users and to the name service, and acts on the
 * answers. The request methods add a record and send the matching line; the reply code finds that
 * record by kind and target, fills its result fields and calls completeinquiry(), which carries
 * out the chosen action. A finished action removes the record, so references into the list die
 * there. A DNS question uses two records in turn, one for USERHOST and one for the host lookup.
 * The lag sweep drops old records, and the end of the connection drops them all.
 */
#include "irc/inquiries.h"

#include <QHostAddress>
#include <cmath>

#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/ctcp.h"
#include "irc/dialogfields.h"
#include "irc/ignorelist.h"
#include "irc/notifylist.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "scripts/events.h"

namespace {

constexpr QChar ctcpdelimiter(1);
// The day count of 1 January 1970, midnight.
constexpr qint64 epochdays = 25569;

// The entries of a text where each ends with byte 1; a last one without it is dropped.
QStringList delimited(const QString& text) {
  // Splitting gives one entry more than there are delimiters, so there is a last one to remove
  // even for an empty text. With D for byte 1, "aDbD" splits into "a", "b" and "", and the result
  // is "a" and "b".
  QStringList out = text.split(ctcpdelimiter);
  out.removeLast();
  return out;
}

// The notify list's columns.
enum class Notifycolumn { name = 1, address, server, idle, ping, time, version, channels };
int column(Notifycolumn c) { return int(c); }

QString orelse(const QString& text, const char* fallback) {
  return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

}  // namespace

Inquiries::Inquiries(Context c) : c_(c) {
  // The sweep comes before the DCC sweeps of the same tick: the inquiries are created first.
  connect(&c_.link, &ServerLink::lagsweep, this, &Inquiries::expireinquiries);
  connect(&c_.link, &ServerLink::connectionended, this, &Inquiries::clearinquiries);
  connect(&c_.notify, &NotifyList::radarrefreshasked, this, &Inquiries::radarrefresh);
  // Held in a member so that it can be replaced. With this object as the context, Qt drops the
  // callback if the object is destroyed first.
  startlookup = [this](const QString& host) {
    return QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
      QString address;
      // The first IPv4 address wins wherever it stands; a host without one gets its first address
      // of another family.
      for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
          address = a.toString();
          break;
        }
      if (address.isEmpty() && !info.addresses().isEmpty()) address = info.addresses().first().toString();
      dnslookupAsyncComplete(info.lookupId(), address);
    });
  };
}

Inquiries::~Inquiries() {
  for (auto it = lookups_.cbegin(); it != lookups_.cend(); ++it) QHostInfo::abortHostLookup(it.key());
}

void Inquiries::addinquiry(const QString& kind, const QString& action, const QString& target,
                           Tpickeritem* window, const QString& extra) {
  auto r = std::make_unique<Tinquiryitem>();
  r->kind = kind;
  r->action = action;
  r->window = window;
  r->target = target;
  r->extra = extra;
  r->created = c_.clock.now();
  inquiries_.insert(inquiries_.begin(), std::move(r));
}

int Inquiries::findinquiry(const QString& kind, const QString& target) const {
  const QString lower = target.toLower();
  for (int i = 0; i < size(); ++i)
    if (at(i)->kind == kind && at(i)->target.toLower() == lower) return i;
  return -1;
}

// Destroys the record, so references to it are dead afterwards, and later records move down one
// index. The index must be valid.
void Inquiries::remove(int index) { inquiries_.erase(inquiries_.begin() + index); }

// An index out of range, such as the -1 of findinquiry(), is ignored. The reference r points into
// the list, so each branch uses it before removing the record. A record whose action is unknown or
// could not be done stays listed until it expires or the list is cleared.
void Inquiries::completeinquiry(int index) {
  if (index < 0 || index >= size()) return;
  const Tinquiryitem& r = *at(index);
  const QString& action = r.action;
  static const QList<std::pair<QString, int>> timed = {
      {QStringLiteral("ignore5"), 5},
      {QStringLiteral("ignore10"), 10},
      {QStringLiteral("ignore30"), 30},
      {QStringLiteral("ignore60"), 60},
  };
  for (const auto& [name, minutes] : timed) {
    if (action != name) continue;
    c_.ignore.addignore(r.target, r.userhost, minutes);
    c_.status.addstatusline("Now Ignoring " + r.target + " (" + r.userhost + ") for " +
                            QString::number(minutes) + " minutes.");
    remove(index);
    return;
  }
  if (action == QLatin1String("ignorep")) {
    c_.ignore.addignore(r.target, r.userhost, 0);
    c_.status.addstatusline("Now Ignoring " + r.target + " (" + r.userhost + ") Permanently.");
    remove(index);
  } else if (action == QLatin1String("kickban") || action == QLatin1String("ban")) {
    if (ban(r, action == QLatin1String("kickban"))) remove(index);
  } else if (action == QLatin1String("getbanlist")) {
    // The modal window lets other lines in, which may change the list: the record leaves it first.
    const Tinquiryitem record = r;
    remove(index);
    getbanlist(record);
  } else if (action == QLatin1String("display")) {
    display(index);
  } else if (action == QLatin1String("radar")) {
    radar(index);
  }
}

bool Inquiries::ban(const Tinquiryitem& r, bool kick) {
  const qsizetype at = r.userhost.indexOf('@');
  // Without a host nothing is banned; without a channel there is nothing to ban from.
  if (at < 0 || r.extra.isEmpty()) return false;
  // For "joe@host" the "@" is at 3 and mid() keeps it, so the mask becomes "*!*@host", which
  // covers every nick and user name on that host. The ban is sent ahead of the kick, so the server
  // handles it first.
  c_.link.sendtoserver("MODE " + r.extra + " +b *!*" + r.userhost.mid(at));
  if (kick) c_.link.sendtoserver("KICK " + r.extra + " :" + r.target);
  return true;
}

void Inquiries::getbanlist(const Tinquiryitem& r) {
  TbanwindowFields f;
  f.channelvar = r.target;
  f.caption = "Ban List for " + r.target;
  f.ListBox1 = delimited(r.banmasks);
  unbanlist.clear();
  // The field starts out empty, so a window that adds no masks causes no MODE line.
  f.unbanlist = unbanlist;
  c_.dialogs.execDialog(f);
  unbanlist = f.unbanlist;
  for (const QString& mask : delimited(unbanlist)) c_.link.sendtoserver("MODE " + r.extra + " -b " + mask);
}

// The window may have closed since the question was asked, so the pointer is looked up among the
// open windows before it is used.
Tpickeritem* Inquiries::openwindow(const Tinquiryitem& r) const {
  return r.window && c_.windows.indexOf(r.window) >= 0 ? r.window : nullptr;
}

void Inquiries::write(const Tinquiryitem& r, const QString& line) {
  if (Tpickeritem* window = openwindow(r)) c_.chats.addline(*window, line, 0);
}

// Removes the record after writing, even if its window has closed and nothing was shown. A kind
// not handled here returns early and stays listed.
void Inquiries::display(int index) {
  const Tinquiryitem& r = *at(index);
  const QString& kind = r.kind;
  if (kind == QLatin1String("dnsuserhost")) {
    displayuserhost(index);
    return;
  }
  if (kind == QLatin1String("dns")) {
    write(r, "- " + r.target + " is at " + r.hostaddress);
  } else if (kind == QLatin1String("version")) {
    write(r, "*** " + r.target + " is using " + r.versiontext);
  } else if (kind == QLatin1String("ping")) {
    write(r, "*** " + r.target + " Ping is " + r.pingtext);
  } else if (kind == QLatin1String("time")) {
    write(r, "*** " + r.target + " Time is " + r.timetext);
  } else if (kind == QLatin1String("names")) {
    write(r, "--- Names list for " + r.target + "...");
    write(r, "- " + r.namelist.trimmed());
    write(r, QStringLiteral("--- End of Names List."));
  } else if (kind == QLatin1String("whois")) {
    displaywhois(r);
  } else {
    return;
  }
  remove(index);
}

void Inquiries::displaywhois(const Tinquiryitem& r) {
  const QString& t = r.target;
  write(r, "********  Who Is Response For " + t + "  ********");
  write(r, "*** " + t + " is " + r.userhost);
  write(r, "*** " + t + "'s Name is " + r.whoisname + ".");
  write(r, "*** " + t + " is connected to " + r.whoisserver + ".");
  if (r.ircoperator == QLatin1String("yes")) write(r, "*** " + t + " is an IRC Operator.");
  if (!r.idletext.isEmpty()) write(r, "*** " + t + " has been idle for " + r.idletext);
  if (!r.whoischannels.isEmpty()) write(r, "*** " + t + " is on: " + r.whoischannels);
  write(r, QString(31, '*'));
}

// Second step of a DNS question: the USERHOST reply has supplied the host, which is either shown
// at once or looked up under a new "dns" record.
void Inquiries::displayuserhost(int index) {
  // A copy, because the record is destroyed next and its fields are still needed.
  const Tinquiryitem r = *at(index);
  remove(index);
  const QString& host = r.hostaddress;
  // A host ending in a digit is taken as a numeric address and needs no lookup. isDigit() also
  // accepts digits of other scripts, which the limit of 128 keeps out.
  if (!host.isEmpty() && host.back().isDigit() && host.back().unicode() < 128) {
    write(r, "- " + r.target + " is at " + host);
    lookuphost.clear();
    return;
  }
  addinquiry(QStringLiteral("dns"), QStringLiteral("display"), r.target, r.window, QString());
  lookuphost = r.target;
  const int id = lookup(host.left(255));
  // The id is stored after the call returns, so startlookup must deliver its answer later, not
  // from within the call. Without a lookup function the id is -1 and nothing is stored.
  if (id >= 0) lookups_.insert(id, r.target);
}

int Inquiries::lookup(const QString& host) { return startlookup ? startlookup(host) : -1; }

void Inquiries::dnslookupAsyncComplete(int id, const QString& address) {
  // take() gives an empty target for an unknown id, such as one from before clearinquiries().
  const QString target = lookups_.take(id);
  lookuphost.clear();
  // A look-up that found nothing leaves the inquiry to expire rather than show an empty address.
  if (target.isEmpty() || address.isEmpty()) return;
  const int index = findinquiry(QStringLiteral("dns"), target);
  if (index < 0) return;
  Tinquiryitem* r = at(index);
  r->hostaddress = address;
  c_.events.fireevent(nullptr, "Response to my dns", {r->target, address, address});
  // The event's script lines may have changed the list: the record is found again.
  for (int i = 0; i < size(); ++i)
    if (at(i) == r) {
      completeinquiry(i);
      break;
    }
}

// The kind decides the notify list columns: version, time and ping fill one each, a WHOIS fills
// five, with a placeholder for each empty part. Other kinds leave the record listed.
void Inquiries::radar(int index) {
  const Tinquiryitem& r = *at(index);
  QList<std::pair<int, QString>> columns;
  if (r.kind == QLatin1String("version")) {
    columns = {{column(Notifycolumn::version), r.versiontext}};
  } else if (r.kind == QLatin1String("time")) {
    columns = {{column(Notifycolumn::time), r.timetext}};
  } else if (r.kind == QLatin1String("ping")) {
    columns = {{column(Notifycolumn::ping), r.pingtext}};
  } else if (r.kind == QLatin1String("whois")) {
    columns = {{column(Notifycolumn::name), orelse(r.whoisname, "N/A")},
               {column(Notifycolumn::address), orelse(r.userhost, "N/A")},
               {column(Notifycolumn::server), orelse(r.whoisserver, "N/A")},
               {column(Notifycolumn::idle), orelse(r.idletext, "N/A")},
               {column(Notifycolumn::channels), orelse(r.whoischannels, "None")}};
  } else {
    return;
  }
  NotifyList& notify = c_.notify;
  bool listed = false;
  for (int row = 0; row < notify.size() && !listed; ++row)
    listed = notify.nick(row).compare(r.target, Qt::CaseInsensitive) == 0;
  // No row for the nick: the record waits until it expires.
  if (!listed) return;
  for (const auto& [column, text] : columns) notify.setsubitem(r.target, column, text);
  remove(index);
  notify.notifycolumnsfit();
}

void Inquiries::expireinquiries() {
  const double now = c_.clock.now();
  // The index advances only past records that stay, since a removal brings the next one to the
  // same index.
  for (int i = 0; i < size();) {
    const Tinquiryitem& r = *at(i);
    // A hair above the seconds keeps a whole-second age from truncating to the one below.
    const qint64 age = qint64(std::floor((now - r.created) * secondsPerDay + 1e-6));
    // A record aged 600.9 seconds counts as 600 and stays; from 601 on it goes.
    if (age <= lifetime) {
      ++i;
      continue;
    }
    // With its record gone the lookup no longer counts as pending. A late answer is dropped unless
    // a newer "dns" record has the same target.
    if (r.kind == QLatin1String("dns")) lookuphost.clear();
    remove(i);
  }
}

void Inquiries::clearinquiries() {
  inquiries_.clear();
  // Host lookups do not depend on the server connection, so they have to be stopped here, while
  // their ids are still known.
  for (auto it = lookups_.cbegin(); it != lookups_.cend(); ++it) QHostInfo::abortHostLookup(it.key());
  lookups_.clear();
  lookuphost.clear();
}

void Inquiries::requestwhois(const QString& nick, const QString& action, Tpickeritem* window) {
  // The window's channel goes into extra, where ban() reads it for a ban or kickban. Without a
  // window it is empty and ban() sends nothing.
  addinquiry(QStringLiteral("whois"), action, nick, window, window ? window->channel : QString());
  c_.link.sendtoserver("WHOIS " + nick);
}

void Inquiries::requestversion(const QString& nick, const QString& action, Tpickeritem* window) {
  addinquiry(QStringLiteral("version"), action, nick, window, QString());
  c_.link.sendtoserver(ctcp::request(nick, QStringLiteral("VERSION")));
}

void Inquiries::requesttime(const QString& nick, const QString& action, Tpickeritem* window) {
  addinquiry(QStringLiteral("time"), action, nick, window, QString());
  c_.link.sendtoserver(ctcp::request(nick, QStringLiteral("TIME")));
}

void Inquiries::requestping(const QString& nick, const QString& action, Tpickeritem* window) {
  addinquiry(QStringLiteral("ping"), action, nick, window, QString());
  // A CTCP PING reply echoes its argument, so the sending time comes back with the answer.
  c_.link.sendtoserver(ctcp::request(nick, "PING " + QString::number(ctcppingstamp())));
}

void Inquiries::requestnames(const QString& channel, const QString& action, Tpickeritem* window) {
  addinquiry(QStringLiteral("names"), action, channel, window, QString());
  c_.link.sendtoserver("NAMES " + channel);
}

void Inquiries::requestuserhost(const QString& nick, const QString& action, Tpickeritem* window) {
  addinquiry(QStringLiteral("dnsuserhost"), action, nick, window, QString());
  c_.link.sendtoserver("USERHOST " + nick);
}

// Each question gets its own record, told apart by kind. The window is null because the answers go
// into the notify list's columns.
void Inquiries::radarrefresh(const QString& nick) {
  const QString radar = QStringLiteral("radar");
  // The Ping, Time and Version columns, each asked only while its button is down.
  const NotifyList& notify = c_.notify;
  if (notify.columnshown(column(Notifycolumn::ping))) requestping(nick, radar, nullptr);
  if (notify.columnshown(column(Notifycolumn::version))) requestversion(nick, radar, nullptr);
  if (notify.columnshown(column(Notifycolumn::time))) requesttime(nick, radar, nullptr);
  requestwhois(nick, radar, nullptr);
}

qint64 Inquiries::ctcppingstamp() const {
  // Whole seconds: the fraction is dropped before the epoch is taken off.
  const qint64 seconds = qint64(std::floor(c_.clock.now() * secondsPerDay + 1e-6));
  // Noon on 2 January 1970 is day 25570.5, which gives 1.5 days or 129600 seconds.
  return seconds - epochdays * qint64(secondsPerDay);
}
