#include "irc/ctcpintake.h"

#include <QFileInfo>
#include <QLocale>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "dcc/dccaddress.h"
#include "dcc/dccchat.h"
#include "dcc/dccdialogs.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "irc/chatrequests.h"
#include "irc/ctcp.h"
#include "irc/inquiries.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"

CtcpIntake::CtcpIntake(const Context& context) : c_(context) {}

void CtcpIntake::reset() {
  dccsendqueue.clear();
  dccchatqueue.clear();
  rfileresult = 0;
  chatrequestresult = 0;
}

bool CtcpIntake::ischannel(const QString& target) { return target.startsWith('#') || target.startsWith('&'); }

bool CtcpIntake::processrequest(const Usermessage& m) {
  const std::optional<QString> body = ctcp::body(m.text);
  if (!body) return false;
  const Sender s{m.nick, m.nicklower, m.userhost, m.target};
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
      dccsend(m, s, *body);
      break;
    case ctcp::Request::dccaccept:
      dccaccept(s, *body);
      break;
    case ctcp::Request::dccchat:
      dccchat(m, s, *body);
      break;
    case ctcp::Request::dccresume:
      dccresume(s, *body);
      break;
    case ctcp::Request::unknown:
      break;
  }
  return true;
}

bool CtcpIntake::processreply(const Usermessage& m) {
  const std::optional<QString> body = ctcp::body(m.text);
  if (!body) return false;
  const QString trimmed = body->trimmed();
  const ctcp::Reply kind = ctcp::replykind(trimmed);
  if (kind == ctcp::Reply::other) return false;
  answer(m, kind, trimmed);
  return true;
}

void CtcpIntake::answer(const Usermessage& m, ctcp::Reply kind, const QString& trimmedbody) {
  Inquiries& inquiries = c_.inquiries;
  const QString text = ctcp::replytext(kind, trimmedbody);
  const char* name = kind == ctcp::Reply::version ? "version" : kind == ctcp::Reply::time ? "time" : "ping";
  QString field = text;
  if (kind == ctcp::Reply::ping) {
    const std::optional<qint64> lag = ctcp::pinglag(text, inquiries.ctcppingstamp());
    if (!lag) return;
    field = QString::number(*lag) + " secs.";
  }
  // Without an inquiry of the client's own the reply is ignored.
  const int index = inquiries.findinquiry(QString::fromLatin1(name), m.nicklower);
  if (index < 0) return;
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
  const QString file = body.mid(6);
  const bool inside = !file.contains('\\') && !file.contains('/') && !file.contains(':') &&
                      !file.contains(QLatin1String(".."));
  // Played when its player is free; the name is compared in lower case and found ignoring case.
  if (inside) c_.sounds.playsoundfilefolded(1, c_.sounds.soundfolderfile(file.trimmed()));
  Tpickeritem* window =
      ischannel(s.target) ? c_.windows.findchannelitem(s.target) : c_.windows.findprivateitem(s.nick);
  if (!window) return;
  c_.chatwindows.addline(*window, "*" + s.nick + " Plays " + file, 1);
  c_.events.fireevent(nullptr, "Inbound SOUND", {s.nick, window->host, file});
}

void CtcpIntake::version(const Sender& s) {
  const QString text = c_.settings.you.Edit11.trimmed();
  if (!c_.settings.you.CheckBox4 || text.isEmpty()) return;
  // Typed text codes become control characters with the input line's converttextcodes.
  c_.server.sendtoserver(ctcp::reply(s.lower, "VERSION " + text));
  c_.events.fireevent(nullptr, "Inbound VERSION", {s.nick, s.userhost});
}

void CtcpIntake::time(const Sender& s) {
  const QDateTime now = fromDayCount(c_.clock.now());
  const QLocale locale = QLocale::system();
  const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                        locale.toString(now.time(), QLocale::LongFormat);
  c_.server.sendtoserver(ctcp::reply(s.lower, "TIME " + stamp));
  if (c_.settings.you.CheckBox5) c_.server.sendtoserver("PRIVMSG " + s.lower + " :" + c_.settings.you.Edit12);
  c_.events.fireevent(nullptr, "Inbound TIME", {s.nick, s.userhost});
}

void CtcpIntake::ping(const Sender& s, const QString& body) {
  c_.server.sendtoserver(ctcp::reply(s.lower, body));
  if (c_.settings.you.CheckBox9) c_.server.sendtoserver("PRIVMSG " + s.lower + " :" + c_.settings.you.Edit15);
  c_.events.fireevent(nullptr, "Inbound PING", {s.nick, s.userhost});
}

void CtcpIntake::action(const Sender& s, const QString& body) {
  const QString text = "*" + s.nick + " " + body.mid(7);
  if (!ischannel(s.target)) {
    c_.requests.privatemessagein(s.nick, s.userhost, text);
    return;
  }
  Tpickeritem* window = c_.windows.findchannelitem(s.target);
  if (!window) return;
  c_.chatwindows.addline(*window, text, 1);
  c_.events.fireevent(window, "Inbound Action", {s.nick, body.mid(7)});
}

std::optional<CtcpIntake::Endpoint> CtcpIntake::endpoint(const Sender& s, const QString& number,
                                                         const QString& port) {
  const QString address = ipnumbertodotted(number);
  if (address == QLatin1String("-1")) return std::nullopt;
  bool ok = false;
  const uint portnumber = port.toUInt(&ok);
  if (!ok || portnumber > 65535) return std::nullopt;
  // Passive offers (no address or no port, for a connection the other way) are not taken.
  if (address == QLatin1String("0.0.0.0") || portnumber == 0) {
    c_.status.addstatusline("Refused a DCC offer from " + s.nick + " that names no address or port.");
    return std::nullopt;
  }
  return Endpoint{address, portnumber};
}

void CtcpIntake::dccsend(const Usermessage& m, const Sender& s, const QString& body) {
  const Settings& set = c_.settings;
  if (set.dcc.RadioButton4) return;
  if (dccsendprompting && set.dcc.RadioButton3) {
    dccsendqueue << m;
    return;
  }
  const std::optional<ctcp::SendOffer> offer = ctcp::parsesend(body);
  if (!offer) return;
  const std::optional<Endpoint> peer = endpoint(s, offer->number, offer->port);
  if (!peer) return;
  const QString& address = peer->address;
  const uint port = peer->port;
  bool ok = false;
  const qint64 size = offer->size.toLongLong(&ok);
  if (!ok || size < 0) return;
  // Only the last part of a name from a peer is ever used: the file lands in its save folder.
  QString name = receivedname(offer->name);
  if (name.isEmpty()) return;
  const QString suffix = QFileInfo(name).suffix();
  const QString filtered = c_.receives.filterfolder(suffix.isEmpty() ? QString() : '.' + suffix);
  c_.receives.filesavefolder = filtered == QLatin1String("nofilter") ? c_.receives.receivedfiles() : filtered;
  const bool theme = name.endsWith(QLatin1String("zzz"));
  if (theme) name.chop(3);
  if (name.isEmpty()) return;
  // A file from a port below 1024 is never taken unasked.
  if (set.dcc.RadioButton3 || port < 1024) {
    promptfile(s, name, theme, size, offer->size, address, offer->port);
    return;
  }
  c_.receives.dccreceivefile(s.nick, name, c_.receives.filesavefolder, size, address, offer->port, 0);
}

void CtcpIntake::promptfile(const Sender& s, const QString& name, bool theme, qint64 size,
                            const QString& sizetext, const QString& address, const QString& port) {
  TreceivefileformFields f;
  f.Label1 = s.nick + " wants to send you";
  f.DirectoryListBox1 = c_.receives.filesavefolder;
  f.Label4 = "Size: " + sizetext;
  f.Label6 = theme;
  f.Label3 = "Filename: " + name;
  f.rfilename = name;
  f.rfilesize = sizetext;
  dccsendprompting = true;
  c_.dialogs.execDialog(f);
  dccsendprompting = false;
  rfileresult = f.rfileresult;
  if ((rfileresult == 1 || rfileresult == 2) && !f.filesavefolder.isEmpty())
    c_.receives.filesavefolder = f.filesavefolder;
  const QString folder = c_.receives.filesavefolder;
  switch (rfileresult) {
    case 1:
      c_.receives.dccreceivefile(s.nick, name, folder, size, address, port, 0);
      break;
    case 2: {
      // The offset comes from the file the receive will write to.
      const QFileInfo existing(c_.receives.savefolder(folder) + name);
      const qint64 position = existing.isFile() ? existing.size() : 0;
      c_.server.sendtoserver(
          ctcp::request(s.lower, "DCC RESUME file.ext " + port + ' ' + QString::number(position)));
      c_.receives.addresume({s.nick, name, folder, sizetext, address, port, position, c_.clock.now()});
      break;
    }
    case 3:
      if (hooks.addignore) hooks.addignore(s.nick, s.userhost);
      break;
    default:
      break;
  }
  nextqueued(dccsendqueue);
}

void CtcpIntake::nextqueued(QList<Usermessage>& queue) {
  if (queue.isEmpty()) return;
  const Usermessage next = queue.takeFirst();
  // The ignore and flood gates of the user messages come first: built with the ignore list.
  processrequest(next);
}

void CtcpIntake::dccaccept(const Sender& s, const QString& body) {
  const std::optional<ctcp::ResumeFields> answer = ctcp::parseaccept(body);
  if (!answer) return;
  const std::optional<tresumedat> record = c_.receives.takeresume(s.nick, answer->port);
  if (!record) return;
  c_.receives.dccreceivefile(record->nick, record->filename, record->folder, record->size.toLongLong(),
                             record->address, record->port, record->position);
}

void CtcpIntake::dccchat(const Usermessage& m, const Sender& s, const QString& body) {
  const Settings& set = c_.settings;
  if (set.dcc.RadioButton7) return;
  if (dccchatprompting && set.dcc.RadioButton8) {
    dccchatqueue << m;
    return;
  }
  const std::optional<ctcp::ChatOffer> offer = ctcp::parsechat(body);
  if (!offer) return;
  const std::optional<Endpoint> peer = endpoint(s, offer->number, offer->port);
  if (!peer) return;
  const QString& address = peer->address;
  const uint port = peer->port;
  for (int i = 0; i < c_.windows.size(); ++i) {
    const Tpickeritem* item = c_.windows.at(i);
    if (item->kind == windowkinds::dccchat && item->nick.compare(s.nick, Qt::CaseInsensitive) == 0) return;
  }
  // A chat to a port below 1024 is never accepted unasked.
  if (!set.dcc.RadioButton8 && port >= 1024) {
    c_.chats.acceptdccchat(s.nick, address, offer->port);
    return;
  }
  TchatrequestformFields f;
  f.Label1 = s.nick + " has requested a DCC Chat";
  dccchatprompting = true;
  c_.dialogs.execDialog(f);
  dccchatprompting = false;
  chatrequestresult = f.chatrequestresult;
  if (chatrequestresult == 1)
    c_.chats.acceptdccchat(s.nick, address, offer->port);
  else if (chatrequestresult == 2 && hooks.addignore)
    hooks.addignore(s.nick, s.userhost);
  nextqueued(dccchatqueue);
}

void CtcpIntake::dccresume(const Sender& s, const QString& body) {
  const std::optional<ctcp::ResumeFields> request = ctcp::parseresume(body);
  if (!request) return;
  if (!c_.sends.resume(s.nick, request->port, request->position)) return;
  c_.server.sendtoserver(
      ctcp::request(s.lower, "DCC ACCEPT " + request->name + ' ' + request->port + ' ' + request->position));
}
