/*
 * Takes incoming DCC offers from the check of their fields to a receive, a chat or a prompt, and
 * handles both sides of the resume exchange. dccsendoffer and dccchatoffer each have their own
 * prompting flag and queue: with prompts switched on, an offer that arrives during a prompt waits
 * there until the call that opened the prompt takes it. Choosing Resume sends a request and leaves
 * a record with the receives, and dccacceptanswer starts the transfer when the peer agrees.
 * dccresumerequest answers such a request for a file we send.
 */
#include "dcc/dccoffers.h"

#include <QFileInfo>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/windowlist.h"
#include "dcc/dccaddress.h"
#include "dcc/dccchat.h"
#include "dcc/dccdialogs.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "irc/ignorelist.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

DccOffers::DccOffers(const Context& context) : c_(context) {
  connect(&c_.server, &ServerLink::connectionended, this, &DccOffers::reset);
}

// The prompting flags are left alone: a dialog may still be open, and promptfile or promptchat
// clears its flag when the dialog returns.
void DccOffers::reset() {
  dccsendqueue.clear();
  dccchatqueue.clear();
  droppedsends_ = 0;
  droppedchats_ = 0;
  rfileresult = 0;
  chatrequestresult = 0;
}

std::optional<DccOffers::Endpoint> DccOffers::endpoint(const DccSender& from, const QString& number,
                                                       const QString& port) {
  const QString address = ipnumbertodotted(number);
  if (address == QLatin1String("-1")) return std::nullopt;
  bool ok = false;
  const uint portnumber = port.toUInt(&ok);
  if (!ok || portnumber > 65535) return std::nullopt;
  // Passive offers (no address or no port, for a connection the other way) are not taken.
  if (address == QLatin1String("0.0.0.0") || portnumber == 0) {
    c_.status.addstatusline("Refused a DCC offer from " + from.nick + " that names no address or port.");
    return std::nullopt;
  }
  return Endpoint{address, portnumber};
}

void DccOffers::dccsendoffer(const DccSender& from, const ctcp::SendOffer& offer) {
  // The flag is set only while execDialog runs, so this call comes from inside the dialog's event
  // loop. The offer is left to the loop of the outer call; beyond maxqueued it is merely counted,
  // for one summary line after the prompts.
  if (dccsendprompting && c_.settings.dcc.RadioButton3) {
    if (dccsendqueue.size() < maxqueued)
      dccsendqueue << QueuedSend{from, offer};
    else
      ++droppedsends_;
    return;
  }
  takesend(from, offer);
  // After a prompt, the offers that waited are taken one at a time; one that is dropped makes way
  // for the next at once.
  while (!dccsendprompting && !dccsendqueue.isEmpty()) {
    const QueuedSend next = dccsendqueue.takeFirst();
    // The sender may have been ignored while the offer waited (by the prompt's answer, too).
    if (c_.ignore.isignored(next.from.nick, next.from.userhost)) continue;
    takesend(next.from, next.offer);
  }
  if (!dccsendprompting) reportdropped(droppedsends_);
}

// Clears the counter it is given, so a dropped offer is reported once; sends and chats each pass
// their own.
void DccOffers::reportdropped(int& dropped) {
  if (dropped == 0) return;
  c_.status.addstatusline("Dropped " + QString::number(dropped) +
                          " DCC offers that arrived while too many waited for a prompt.");
  dropped = 0;
}

void DccOffers::takesend(const DccSender& from, const ctcp::SendOffer& offer) {
  const Settings& set = c_.settings;
  // RadioButton4 turns away every send in silence, before its fields are even read.
  if (set.dcc.RadioButton4) return;
  const std::optional<Endpoint> peer = endpoint(from, offer.number, offer.port);
  if (!peer) return;
  bool ok = false;
  const qint64 size = offer.size.toLongLong(&ok);
  if (!ok || size < 0) return;
  // Only the last part of a name from a peer is ever used: the file lands in its save folder.
  QString name = receivedname(offer.name);
  if (name.isEmpty()) return;
  // No file name is longer than this: a longer one could only fill the prompt.
  if (name.toUtf8().size() > maxnamebytes) {
    c_.status.addstatusline("Refused a DCC offer from " + from.nick + " whose file name is too long.");
    return;
  }
  const QString suffix = QFileInfo(name).suffix();
  // The filter sees the name with its "zzz" mark still on: "blue.vtfzzz" is looked up as ".vtfzzz"
  // and only afterwards becomes "blue.vtf".
  const QString filtered = c_.receives.filterfolder(suffix.isEmpty() ? QString() : '.' + suffix);
  c_.receives.filesavefolder = filtered == QLatin1String("nofilter") ? c_.receives.receivedfiles() : filtered;
  const bool theme = name.endsWith(QLatin1String("zzz"));
  if (theme) name.chop(3);
  // A name of nothing but "zzz" passed the earlier test and is empty only now.
  if (name.isEmpty()) return;
  // A file from a port below 1024 is never taken unasked.
  if (set.dcc.RadioButton3 || peer->port < 1024) {
    // The size goes along both as a number, for the receive, and as the sender's text, for the
    // dialog and the resume record.
    promptfile(from, name, theme, size, offer.size, peer->address, offer.port);
    return;
  }
  c_.receives.dccreceivefile(from.nick, name, c_.receives.filesavefolder, size, peer->address, offer.port, 0);
}

void DccOffers::promptfile(const DccSender& from, const QString& name, bool theme, qint64 size,
                           const QString& sizetext, const QString& address, const QString& port) {
  TreceivefileformFields f;
  f.Label1 = from.nick + " wants to send you";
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
  // Reject and Ignore leave the folder that takesend chose, and so does an answer that names none.
  if ((rfileresult == 1 || rfileresult == 2) && !f.filesavefolder.isEmpty())
    c_.receives.filesavefolder = f.filesavefolder;
  const QString folder = c_.receives.filesavefolder;
  switch (rfileresult) {
    case 1:
      c_.receives.dccreceivefile(from.nick, name, folder, size, address, port, 0);
      break;
    case 2: {
      // The offset comes from the file the receive will write to.
      const QFileInfo existing(c_.receives.savefolder(folder) + name);
      const qint64 position = existing.isFile() ? existing.size() : 0;
      // The port identifies the transfer, which is why a fixed name will do here; dccresumerequest
      // likewise looks the send up by nick and port, not by name.
      c_.server.sendtoserver(
          ctcp::request(from.lower, "DCC RESUME file.ext " + port + ' ' + QString::number(position)));
      // Nothing is received yet. The record keeps what is needed to start until the peer's answer
      // reaches dccacceptanswer.
      c_.receives.addresume({from.nick, name, folder, sizetext, address, port, position, c_.clock.now()});
      break;
    }
    case 3:
      // For the time chosen on the Ignore page.
      c_.ignore.addignore(from.nick, from.userhost, -1);
      break;
    default:
      break;
  }
}

void DccOffers::dccacceptanswer(const DccSender& from, const ctcp::ResumeFields& answer) {
  const std::optional<tresumedat> record = c_.receives.takeresume(from.nick, answer.port);
  // An answer that matches no request of ours starts nothing.
  if (!record) return;
  // Everything comes from the record; the position in the peer's answer is not used, so the
  // receive continues at the offset we asked for.
  const DccReceives::Start start =
      c_.receives.dccreceivefile(record->nick, record->filename, record->folder, record->size.toLongLong(),
                                 record->address, record->port, record->position);
  // The resume record is used up: a resume that does not start says why.
  const QString head = "Can't resume " + record->filename + " from " + record->nick + ": ";
  if (start == DccReceives::Start::running)
    c_.status.addstatusline(head + "that file is still coming in.");
  else if (start != DccReceives::Start::started)
    c_.status.addstatusline(head + "no file can be received under that name.");
}

void DccOffers::dccchatoffer(const DccSender& from, const ctcp::ChatOffer& offer) {
  // Works as dccsendoffer does, but with a flag and queue of its own, so a file prompt does not
  // hold up chat offers.
  if (dccchatprompting && c_.settings.dcc.RadioButton8) {
    if (dccchatqueue.size() < maxqueued)
      dccchatqueue << QueuedChat{from, offer};
    else
      ++droppedchats_;
    return;
  }
  takechat(from, offer);
  while (!dccchatprompting && !dccchatqueue.isEmpty()) {
    const QueuedChat next = dccchatqueue.takeFirst();
    if (c_.ignore.isignored(next.from.nick, next.from.userhost)) continue;
    takechat(next.from, next.offer);
  }
  if (!dccchatprompting) reportdropped(droppedchats_);
}

void DccOffers::takechat(const DccSender& from, const ctcp::ChatOffer& offer) {
  const Settings& set = c_.settings;
  if (set.dcc.RadioButton7) return;
  const std::optional<Endpoint> peer = endpoint(from, offer.number, offer.port);
  if (!peer) return;
  // An offer from a nick that already has a chat window is dropped before any prompt appears.
  for (int i = 0; i < c_.windows.size(); ++i) {
    const Tpickeritem* item = c_.windows.at(i);
    if (item->kind == windowkinds::dccchat && item->nick.compare(from.nick, Qt::CaseInsensitive) == 0) return;
  }
  // A chat to a port below 1024 is never accepted unasked.
  if (!set.dcc.RadioButton8 && peer->port >= 1024) {
    c_.chats.acceptdccchat(from.nick, peer->address, offer.port);
    return;
  }
  promptchat(from, *peer, offer.port);
}

void DccOffers::promptchat(const DccSender& from, const Endpoint& peer, const QString& port) {
  TchatrequestformFields f;
  f.Label1 = from.nick + " has requested a DCC Chat";
  dccchatprompting = true;
  c_.dialogs.execDialog(f);
  dccchatprompting = false;
  chatrequestresult = f.chatrequestresult;
  // Result 0 does nothing further, so the peer is not told of a rejection.
  if (chatrequestresult == 1)
    c_.chats.acceptdccchat(from.nick, peer.address, port);
  else if (chatrequestresult == 2)
    c_.ignore.addignore(from.nick, from.userhost, -1);
}

void DccOffers::dccresumerequest(const DccSender& from, const ctcp::ResumeFields& request) {
  // Only a send that accepts the new position is confirmed; the name and position then go back
  // just as the peer wrote them.
  if (!c_.sends.resume(from.nick, request.port, request.position)) return;
  c_.server.sendtoserver(
      ctcp::request(from.lower, "DCC ACCEPT " + request.name + ' ' + request.port + ' ' + request.position));
}

void DccOffers::sendsoundfile(const QString& nick, const QString& file, const QString& folder) {
  c_.sends.dccsendfile(nick, file, false, folder);
}

// The flag makes offerdccchat ask the file server for a slot first and hand it the chat once the
// peer connects.
void DccOffers::offerfileserverchat(const QString& nick) { c_.chats.offerdccchat(nick, true); }
