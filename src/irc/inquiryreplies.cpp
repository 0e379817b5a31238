// The numerics that answer the client's inquiries: USERHOST, the pieces of a WHOIS, NAMES for a
// channel without a window and a channel's ban list.
#include "irc/inquiries.h"
#include "irc/modechanges.h"
#include "irc/numericreplies.h"
#include "scripts/events.h"

namespace {

QStringList words(const QString& text) { return text.split(' ', Qt::SkipEmptyParts); }

// The record of the kind for the reply's first word, or none.
Tinquiryitem* record(Inquiries& inquiries, const char* kind, const QString& target) {
  const int index = inquiries.findinquiry(QString::fromLatin1(kind), target);
  return index < 0 ? nullptr : inquiries.at(index);
}

// Completes the record if it is still listed: an event's script lines may have added records.
void complete(Inquiries& inquiries, const Tinquiryitem* r) {
  for (int i = 0; i < inquiries.size(); ++i)
    if (inquiries.at(i) == r) {
      inquiries.completeinquiry(i);
      return;
    }
}

}  // namespace

void NumericReplies::userhostreply(const ServerReply& r, const char*) {
  const qsizetype equals = r.text.indexOf('=');
  const qsizetype at = r.text.indexOf('@');
  if (equals < 0 || at < 0) return;
  QString nick = r.text.left(equals).trimmed();
  // An IRC operator's nick comes with a "*" after it.
  if (nick.endsWith('*')) nick.chop(1);
  const int index = inquiries_.findinquiry(QStringLiteral("dnsuserhost"), nick);
  if (index < 0) return;
  inquiries_.at(index)->hostaddress = r.text.mid(at + 1).trimmed();
  inquiries_.completeinquiry(index);
}

void NumericReplies::whoisuser(const ServerReply& r, const char*) {
  const QStringList w = words(r.text);
  if (w.size() < 3) return;
  Tinquiryitem* item = record(inquiries_, "whois", w[0]);
  if (!item) return;
  item->userhost = w[1] + "@" + w[2];
  // The real name follows the first ":" after the user's host.
  const QString rest = r.text.section(' ', 3, -1, QString::SectionSkipEmpty);
  const qsizetype colon = rest.indexOf(':');
  item->whoisname = colon < 0 ? QString() : rest.mid(colon + 1).trimmed();
}

void NumericReplies::whoisserver(const ServerReply& r, const char*) {
  Tinquiryitem* item = record(inquiries_, "whois", firstword(r.text).trimmed());
  // The server and its description, as parameters: the colon of the trailing one is no text.
  if (item && r.params.size() > 1) item->whoisserver = r.params.mid(1).join(' ').trimmed();
}

void NumericReplies::whoisoperator(const ServerReply& r, const char*) {
  if (Tinquiryitem* item = record(inquiries_, "whois", firstword(r.text).trimmed()))
    item->ircoperator = QStringLiteral("yes");
}

void NumericReplies::whoisidle(const ServerReply& r, const char*) {
  const QStringList w = words(r.text);
  if (w.size() < 3) return;
  Tinquiryitem* item = record(inquiries_, "whois", w[0]);
  if (!item) return;
  item->idletext = w[1] + " secs.";
  item->signontext = w[2];
}

void NumericReplies::whoischannels(const ServerReply& r, const char*) {
  Tinquiryitem* item = record(inquiries_, "whois", firstword(r.text).trimmed());
  const qsizetype colon = r.text.indexOf(':');
  if (!item || colon < 0) return;
  item->whoischannels = (item->whoischannels + " " + r.text.mid(colon + 1)).trimmed();
}

void NumericReplies::endofwhois(const ServerReply& r, const char*) {
  const Tinquiryitem* item = record(inquiries_, "whois", firstword(r.text).trimmed());
  if (!item) return;
  events_.fireevent(nullptr, "Response to my WHOIS",
                    {item->target, item->userhost, item->whoisname, item->whoisserver, item->ircoperator,
                     item->idletext, item->signontext, item->whoischannels});
  complete(inquiries_, item);
}

void NumericReplies::namesinquiry(const QString& channel, const QString& names) {
  if (Tinquiryitem* item = record(inquiries_, "names", channel)) item->namelist += " " + names;
}

void NumericReplies::endofnames(const ServerReply& r, const char*) {
  QString channel, names;
  if (!namesreply(r.params, modes_.types.chantypes, channel, names)) return;
  const int index = inquiries_.findinquiry(QStringLiteral("names"), channel);
  if (index >= 0) inquiries_.completeinquiry(index);
}

void NumericReplies::banlistentry(const ServerReply& r, const char*) {
  const QStringList w = words(r.text);
  if (w.size() < 3) return;
  if (Tinquiryitem* item = record(inquiries_, "banlist", w[0])) item->banmasks += w[1] + QChar(1);
}

void NumericReplies::endofbanlist(const ServerReply& r, const char*) {
  const QString channel = firstword(r.text).trimmed();
  const Tinquiryitem* item = record(inquiries_, "banlist", channel);
  if (!item) return;
  events_.fireevent(nullptr, "Received Banlist", {channel});
  complete(inquiries_, item);
}
