/*
 * Recognises CTCP texts and cuts them into fields without keeping any state. A caller first takes
 * the body from between the delimiters, then asks for its kind, and then calls the parser for that
 * kind. The parsers skip a fixed number of characters, so each relies on the kind having been
 * established first. A missing word gives nullopt, but the last field may come back empty.
 */
#include "irc/ctcp.h"

#include <array>

namespace ctcp {
namespace {

const QChar delimiter(1);

// keyword compares the first word, whole the entire body, prefix just the beginning. So "sound
// a.wav" is a sound request and "soundtrack" is not, while "version 2" is unknown because version
// must stand alone.
enum class Match { keyword, whole, prefix };

struct RequestRow {
  const char* text;
  Match match;
  Request kind;
};

// Tested in this order; the first row that matches handles the request.
constexpr std::array<RequestRow, 9> requestrows{{
    {"sound", Match::keyword, Request::sound},
    {"version", Match::whole, Request::version},
    {"time", Match::whole, Request::time},
    {"ping", Match::prefix, Request::ping},
    {"action", Match::prefix, Request::action},
    {"dcc send ", Match::prefix, Request::dccsend},
    {"dcc accept ", Match::prefix, Request::dccaccept},
    {"dcc chat chat", Match::prefix, Request::dccchat},
    {"dcc resume", Match::prefix, Request::dccresume},
}};

bool matches(const RequestRow& row, const QString& body) {
  const QLatin1String text(row.text);
  switch (row.match) {
    case Match::keyword: {
      const qsizetype blank = body.indexOf(' ');
      return QStringView(body).left(blank < 0 ? body.size() : blank).compare(text, Qt::CaseInsensitive) == 0;
    }
    case Match::whole:
      return body.compare(text, Qt::CaseInsensitive) == 0;
    case Match::prefix:
      return body.startsWith(text, Qt::CaseInsensitive);
  }
  return false;
}

// The text up to the next blank, taken off the front of rest; nothing when there is no blank.
std::optional<QString> takeword(QString& rest) {
  const qsizetype blank = rest.indexOf(' ');
  // A word counts only when a blank follows it, so the last word of a text is never returned here;
  // callers take it from rest. Two blanks in a row yield an empty word.
  if (blank < 0) return std::nullopt;
  QString word = rest.left(blank);
  rest.remove(0, blank + 1);
  return word;
}

std::optional<ResumeFields> parsenameportposition(const QString& body, qsizetype skip) {
  QString rest = body.mid(skip);
  ResumeFields f;
  auto name = takeword(rest);
  if (!name) return std::nullopt;
  auto port = takeword(rest);
  if (!port) return std::nullopt;
  f.name = *name;
  f.port = *port;
  f.position = rest.trimmed();
  return f;
}

}  // namespace

std::optional<QString> body(const QString& text) {
  // The size test comes first because a single byte 1 would be both front and back. Two delimiters
  // with nothing between them give an empty body, not nullopt.
  if (text.size() < 2 || text.front() != delimiter || text.back() != delimiter) return std::nullopt;
  return text.mid(1, text.size() - 2);
}

Request requestkind(const QString& body) {
  for (const RequestRow& row : requestrows)
    if (matches(row, body)) return row.kind;
  return Request::unknown;
}

Reply replykind(const QString& trimmedbody) {
  if (trimmedbody.startsWith(QLatin1String("version"), Qt::CaseInsensitive)) return Reply::version;
  if (trimmedbody.startsWith(QLatin1String("time"), Qt::CaseInsensitive)) return Reply::time;
  if (trimmedbody.startsWith(QLatin1String("ping"), Qt::CaseInsensitive)) return Reply::ping;
  return Reply::other;
}

// The offsets are the keyword's length plus one blank: 8 for "version ", 5 for "time " and "ping
// ". A reply that is only the keyword gives an empty text.
QString replytext(Reply kind, const QString& trimmedbody) {
  switch (kind) {
    case Reply::version:
      return trimmedbody.mid(8);
    case Reply::time:
    case Reply::ping:
      return trimmedbody.mid(5);
    case Reply::other:
      break;
  }
  return trimmedbody;
}

std::optional<qint64> pinglag(const QString& value, qint64 stamp) {
  if (value.startsWith('-') || (value.size() <= 10 && value.startsWith('2'))) return std::nullopt;
  bool ok = false;
  const qint64 sent = value.toLongLong(&ok);
  // Text that is no whole number, or one too large for 64 bits, ends here. Otherwise a stamp of
  // 1705 and a value of 1700 give a lag of 5.
  if (!ok) return std::nullopt;
  return stamp - sent;
}

std::optional<SendOffer> parsesend(const QString& body) {
  // Skips "dcc send ", nine characters.
  QString rest = body.mid(9);
  SendOffer offer;
  if (rest.contains('"')) {
    rest.remove(0, 1);
    const qsizetype quote = rest.indexOf('"');
    if (quote < 0) return std::nullopt;
    offer.name = rest.left(quote);
    // Drops the closing quote and the blank after it: from "a b.txt" in quotes followed by 10 20
    // 30, the name is a b.txt and "10 20 30" is left for the words below.
    rest.remove(0, quote + 2);
  } else {
    auto name = takeword(rest);
    if (!name) return std::nullopt;
    offer.name = *name;
  }
  auto number = takeword(rest);
  if (!number) return std::nullopt;
  // The port needs a blank after it, so an offer that ends with the port and has no size is
  // refused.
  auto port = takeword(rest);
  if (!port) return std::nullopt;
  offer.number = *number;
  offer.port = *port;
  offer.size = rest.trimmed();
  return offer;
}

std::optional<ChatOffer> parsechat(const QString& body) {
  // "dcc chat chat " is 14 characters; a body that stops before the number leaves rest empty and
  // is refused.
  QString rest = body.mid(14);
  auto number = takeword(rest);
  if (!number) return std::nullopt;
  return ChatOffer{*number, rest.trimmed()};
}

// "dcc resume " and "dcc accept " are both 11 characters long, so the two parsers share one skip
// and one field order.
std::optional<ResumeFields> parseresume(const QString& body) { return parsenameportposition(body, 11); }

std::optional<ResumeFields> parseaccept(const QString& body) { return parsenameportposition(body, 11); }

bool isplainfilename(const QString& name) {
  return !name.isEmpty() && !name.contains('\\') && !name.contains('/') && !name.contains(':') &&
         name != QLatin1String("..");
}

QString request(const QString& nick, const QString& body) {
  return "PRIVMSG " + nick + " :" + delimiter + body + delimiter;
}

QString reply(const QString& nick, const QString& body) {
  return "NOTICE " + nick + " :" + delimiter + body + delimiter;
}

}  // namespace ctcp
