#pragma once
// What the server's lines ask of the DCC areas, which sit above the IRC side and attach
// themselves: the four DCC offers of CTCP, split into their words by the CTCP intake, and the two
// plain messages that start a DCC (a sound request, the file server's trigger). The DCC side owns
// everything that follows: the settings' rule, the prompts, the queues, the save folder and the
// resumes.
#include <QString>

#include "irc/ctcp.h"

// Who sent an offer.
struct DccSender {
  QString nick;
  QString lower;     // the nick in lower case: replies go there
  QString userhost;  // user@host, lower case
};

class DccRequests {
 public:
  virtual ~DccRequests() = default;
  // DCC SEND: a peer offers a file.
  virtual void dccsendoffer(const DccSender& from, const ctcp::SendOffer& offer) = 0;
  // DCC CHAT: a peer offers a chat.
  virtual void dccchatoffer(const DccSender& from, const ctcp::ChatOffer& offer) = 0;
  // DCC RESUME: a peer resumes a file the client offered.
  virtual void dccresumerequest(const DccSender& from, const ctcp::ResumeFields& request) = 0;
  // DCC ACCEPT: a peer agrees to a resume the client asked for.
  virtual void dccacceptanswer(const DccSender& from, const ctcp::ResumeFields& answer) = 0;
  // A file of the sound folder that another user asked for (a plain name, checked to exist).
  virtual void sendsoundfile(const QString& nick, const QString& file, const QString& folder) = 0;
  // The file server's trigger: a file-server chat is offered to nick.
  virtual void offerfileserverchat(const QString& nick) = 0;
};
