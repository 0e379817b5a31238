#pragma once
// The DCC offers that arrive from the server, after the CTCP intake split them: refused, prompted
// or accepted at once by the settings, with the offers that arrive while their prompt is open
// queued until it closes; the save folder of each file offer; the resume requests the client
// sends and the peers' resumes of files it offers.
#include <QList>
#include <QObject>
#include <optional>

#include "irc/dccrequests.h"

class Clock;
class Dialogs;
class StatusList;
class ServerLink;
class WindowList;
class DccSends;
class DccReceives;
class DccChats;
class IgnoreList;
struct Settings;

class DccOffers : public QObject, public DccRequests {
  Q_OBJECT
 public:
  struct Context {
    ServerLink& server;
    StatusList& status;
    const Settings& settings;
    Dialogs& dialogs;
    Clock& clock;
    WindowList& windows;
    DccSends& sends;
    DccReceives& receives;
    DccChats& chats;
    IgnoreList& ignore;
  };
  explicit DccOffers(const Context& context);

  void dccsendoffer(const DccSender& from, const ctcp::SendOffer& offer) override;
  void dccchatoffer(const DccSender& from, const ctcp::ChatOffer& offer) override;
  void dccresumerequest(const DccSender& from, const ctcp::ResumeFields& request) override;
  void dccacceptanswer(const DccSender& from, const ctcp::ResumeFields& answer) override;
  void sendsoundfile(const QString& nick, const QString& file, const QString& folder) override;
  void offerfileserverchat(const QString& nick) override;

  // The disconnect clean-up: both queues emptied, both results 0.
  void reset();

  bool dccsendprompting = false;
  bool dccchatprompting = false;
  // Offers that arrived while their prompt was open, handled again from the start after it closes.
  struct QueuedSend {
    DccSender from;
    ctcp::SendOffer offer;
  };
  struct QueuedChat {
    DccSender from;
    ctcp::ChatOffer offer;
  };
  QList<QueuedSend> dccsendqueue;
  QList<QueuedChat> dccchatqueue;
  int rfileresult = 0;
  int chatrequestresult = 0;
  // Offers of one kind that wait for a prompt at most; the others are dropped, and the status
  // list says so once the queue has been taken.
  static constexpr int maxqueued = 10;
  // The longest file name an offer may carry, in bytes.
  static constexpr int maxnamebytes = 255;


 private:
  struct Endpoint {
    QString address;  // dotted
    uint port;
  };
  // The peer's address and port of an offer; nothing when they are malformed or passive.
  std::optional<Endpoint> endpoint(const DccSender& from, const QString& number, const QString& port);
  void promptfile(const DccSender& from, const QString& name, bool theme, qint64 size,
                  const QString& sizetext, const QString& address, const QString& port);
  void promptchat(const DccSender& from, const Endpoint& peer, const QString& port);
  // An offer handled from the start, without the queue.
  void takesend(const DccSender& from, const ctcp::SendOffer& offer);
  void takechat(const DccSender& from, const ctcp::ChatOffer& offer);
  // After a queue was taken: how many offers it had no room for.
  void reportdropped(int& dropped);
  int droppedsends_ = 0;
  int droppedchats_ = 0;

  Context c_;
};
