/*
 * Acts on CTCP messages: requests are answered, shown or passed to the DCC side, and replies are
 * matched to the client's own inquiries. Both entry points unwrap the body, classify it and return
 * whether the message was consumed, which tells the caller whether to treat it as ordinary text.
 * VERSION, TIME and PING share one answer gate, so answers to one kind count with the others. DCC
 * offers go nowhere until attachdcc has been called.
 */
#include "irc/ctcpintake.h"

#include <QLocale>

#include "base/settings.h"
#include "base/textcodes.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/chatrequests.h"
#include "irc/ctcp.h"
#include "irc/dccrequests.h"
#include "irc/inquiries.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"

namespace {
// The answers' texts may hold typed text codes: they go out as control characters.
QString withcodes(QString text) {
  // converttextcodes changes its argument in place, so the text is taken by value and the stored
  // setting stays as typed.
  converttextcodes(text);
  return text;
}
}  // namespace

CtcpIntake::CtcpIntake(const Context& context) : c_(context) {}

bool CtcpIntake::ischannel(const QString& target) { return target.startsWith('#') || target.startsWith('&'); }

bool CtcpIntake::processrequest(const Usermessage& m) {
  const std::optional<QString> body = ctcp::body(m.text);
  if (!body) return false;
  const Sender s{m.nick, m.nicklower, m.userhost, m.target};
  // Malformed offers (a word missing) are dropped here without a message.
  const DccSender from{m.nick, m.nicklower, m.userhost};
  switch (ctcp::requestkind(*body)) {
    case ctcp::Request::sound:
      sound(s, *body);
      break;
    case ctcp::Request::version:
      version(s);
      break;
    case ctcp::Request::time:
      time(s);
      break;
    case ctcp::Request::ping:
      ping(s, *body);
      break;
    case ctcp::Request::action:
      action(s, *body);
      break;
    case ctcp::Request::dccsend:
      if (auto offer = ctcp::parsesend(*body); offer && dcc_) dcc_->dccsendoffer(from, *offer);
      break;
    case ctcp::Request::dccaccept:
      if (auto answer = ctcp::parseaccept(*body); answer && dcc_) dcc_->dccacceptanswer(from, *answer);
      break;
    case ctcp::Request::dccchat:
      if (auto offer = ctcp::parsechat(*body); offer && dcc_) dcc_->dccchatoffer(from, *offer);
      break;
    case ctcp::Request::dccresume:
      if (auto request = ctcp::parseresume(*body); request && dcc_) dcc_->dccresumerequest(from, *request);
      break;
    case ctcp::Request::unknown:
      break;
  }
  // True even for an unknown request or a dropped offer, so a CTCP text is not handled again as a
  // plain message.
  return true;
}

bool CtcpIntake::processreply(const Usermessage& m) {
  const std::optional<QString> body = ctcp::body(m.text);
  if (!body) return false;
  const QString trimmed = body->trimmed();
  const ctcp::Reply kind = ctcp::replykind(trimmed);
  // False hands the notice back to the caller to be shown.
  if (kind == ctcp::Reply::other) return false;
  answer(m, kind, trimmed);
  return true;
}

// Stores a reply in the inquiry it belongs to, completes that inquiry and fires the event. The
// event gets the reply's text as received, so for PING it carries the returned value and not the
// computed lag.
void CtcpIntake::answer(const Usermessage& m, ctcp::Reply kind, const QString& trimmedbody) {
  Inquiries& inquiries = c_.inquiries;
  const QString text = ctcp::replytext(kind, trimmedbody);
  const char* name = kind == ctcp::Reply::version ? "version" : kind == ctcp::Reply::time ? "time" : "ping";
  QString field = text;
  if (kind == ctcp::Reply::ping) {
    const std::optional<qint64> lag = ctcp::pinglag(text, inquiries.ctcppingstamp());
    // A PING value that cannot be the client's own is dropped before any inquiry is looked up, so
    // the inquiry stays open.
    if (!lag) return;
    field = QString::number(*lag) + " secs.";
  }
  // Without an inquiry of the client's own the reply is ignored.
  const int index = inquiries.findinquiry(QString::fromLatin1(name), m.nicklower);
  if (index < 0) return;
  // The field is filled before completeinquiry, so the result is in place when the inquiry is
  // completed.
  Tinquiryitem& r = *inquiries.at(index);
  (kind == ctcp::Reply::version ? r.versiontext
   : kind == ctcp::Reply::time  ? r.timetext
                                : r.pingtext) = field;
  inquiries.completeinquiry(index);
  const char* event = kind == ctcp::Reply::version ? "Response to my VERSION"
                      : kind == ctcp::Reply::time  ? "Response to my TIME"
                                                   : "Response to my PING";
  c_.events.fireevent(nullptr, event, {m.nick, m.userhost, text});
}

void CtcpIntake::sound(const Sender& s, const QString& body) {
  // Skips "sound " to reach the file name.
  const QString file = body.mid(6);
  // A name with a separator, a colon or ".." anywhere is not played, but the line below still
  // shows it.
  const bool inside = !file.contains('\\') && !file.contains('/') && !file.contains(':') &&
                      !file.contains(QLatin1String(".."));
  // Played when its player is free; the name is compared in lower case and found ignoring case.
  if (inside) c_.sounds.playsoundfilefolded(1, c_.sounds.soundfolderfile(file.trimmed()));
  // A channel sound belongs in the channel's window, a private one in the sender's chat. Without
  // such a window there is neither a line nor an event, and none is opened, though the sound may
  // already have played.
  Tpickeritem* window =
      ischannel(s.target) ? c_.windows.findchannelitem(s.target) : c_.windows.findprivateitem(s.nick);
  if (!window) return;
  c_.chatwindows.addline(*window, "*" + s.nick + " Plays " + file, 1);
  c_.events.fireevent(nullptr, "Inbound SOUND", {s.nick, window->host, file});
}

bool CtcpIntake::mayanswer() {
  // The clock counts in days, while the gate is given seconds.
  return answers_.mayanswer(c_.clock.now() * secondsPerDay);
}

void CtcpIntake::version(const Sender& s) {
  const QString text = c_.settings.you.Edit11.trimmed();
  // The gate is asked last, so a request that goes unanswered because the answer is switched off
  // or blank does not reach it.
  if (!c_.settings.you.CheckBox4 || text.isEmpty() || !mayanswer()) return;
  c_.server.sendtoserver(ctcp::reply(s.lower, "VERSION " + withcodes(text)));
  c_.events.fireevent(nullptr, "Inbound VERSION", {s.nick, s.userhost});
}

void CtcpIntake::time(const Sender& s) {
  if (!mayanswer()) return;
  const QDateTime now = fromDayCount(c_.clock.now());
  const QLocale locale = QLocale::system();
  const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                        locale.toString(now.time(), QLocale::LongFormat);
  c_.server.sendtoserver(ctcp::reply(s.lower, "TIME " + stamp));
  // The extra message goes out under the same gate decision as the reply, so one request can send
  // two lines.
  if (c_.settings.you.CheckBox5)
    c_.server.sendtoserver("PRIVMSG " + s.lower + " :" + withcodes(c_.settings.you.Edit12));
  c_.events.fireevent(nullptr, "Inbound TIME", {s.nick, s.userhost});
}

void CtcpIntake::ping(const Sender& s, const QString& body) {
  if (!mayanswer()) return;
  // The body goes back unchanged, because the sender works out the lag from the value it sent.
  c_.server.sendtoserver(ctcp::reply(s.lower, body));
  if (c_.settings.you.CheckBox9)
    c_.server.sendtoserver("PRIVMSG " + s.lower + " :" + withcodes(c_.settings.you.Edit15));
  c_.events.fireevent(nullptr, "Inbound PING", {s.nick, s.userhost});
}

void CtcpIntake::action(const Sender& s, const QString& body) {
  // Skips "action ", so "ACTION waves" from Ann becomes "*Ann waves".
  const QString text = "*" + s.nick + " " + body.mid(7);
  if (!ischannel(s.target)) {
    // Private actions take the same path as private messages, so they can follow a nick change,
    // open a chat or be refused there.
    c_.requests.privatemessagein(s.nick, s.userhost, text);
    return;
  }
  Tpickeritem* window = c_.windows.findchannelitem(s.target);
  if (!window) return;
  c_.chatwindows.addline(*window, text, 1);
  c_.events.fireevent(window, "Inbound Action", {s.nick, body.mid(7)});
}
