#pragma once
// The questions the client asks and whose answers come later and in pieces: WHOIS, USERHOST,
// NAMES and ban lists from the server, CTCP VERSION, TIME and PING from other users, and host-name
// lookups. Each is a record of what was asked, about whom, what to do with the answer and where to
// show it; the reply handlers fill it and complete it. Records nobody answers expire.
#include <QHash>
#include <QHostInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ChatWindows;
class Clock;
class Dialogs;
class Events;
class IgnoreList;
class NotifyList;
class ServerLink;
class StatusList;
class WindowList;
struct Tpickeritem;

// A plain record; the list owns it. A new record has all result fields empty.
struct Tinquiryitem {
  QString kind;    // "whois", "version", "time", "ping", "names", "dnsuserhost", "dns", "banlist"
  QString action;  // "display", "radar", "ignore5" .. "ignore60", "ignorep", "kickban", "ban", "getbanlist"
  Tpickeritem* window = nullptr;  // where "display" writes; checked against the window list first
  QString target;                 // the nick; the channel for "names" and "banlist"
  QString extra;                  // the channel a ban acts on; a WHOIS window's channel
  double created = 0;             // day count
  QString pingtext;
  QString versiontext;
  QString timetext;
  QString userhost;
  QString whoisname;
  QString whoisserver;
  QString ircoperator;  // "yes" for an IRC operator
  QString idletext;
  QString signontext;
  QString whoischannels;
  QString hostaddress;
  QString namelist;
  QString banmasks;  // each mask followed by byte 1
};

class Inquiries : public QObject {
  Q_OBJECT
 public:
  struct Context {
    ServerLink& link;
    WindowList& windows;
    ChatWindows& chats;
    StatusList& status;
    Events& events;
    Dialogs& dialogs;
    Clock& clock;
    NotifyList& notify;
    IgnoreList& ignore;
  };
  explicit Inquiries(Context c);
  ~Inquiries() override;

  // Records older than this many seconds are dropped by the sweep.
  static constexpr int lifetime = 600;

  void addinquiry(const QString& kind, const QString& action, const QString& target, Tpickeritem* window,
                  const QString& extra);
  // The newest record of the kind (exactly) for the target (ignoring case); -1 when none.
  int findinquiry(const QString& kind, const QString& target) const;
  Tinquiryitem* at(int index) const { return inquiries_[size_t(index)].get(); }
  int size() const { return int(inquiries_.size()); }
  // Carries out the record's action; most actions remove it.
  void completeinquiry(int index);
  void expireinquiries();
  void clearinquiries();

  // Each records its inquiry, then asks (a line dropped while not connected).
  void requestwhois(const QString& nick, const QString& action, Tpickeritem* window);
  void requestversion(const QString& nick, const QString& action, Tpickeritem* window);
  void requesttime(const QString& nick, const QString& action, Tpickeritem* window);
  void requestping(const QString& nick, const QString& action, Tpickeritem* window);
  void requestnames(const QString& channel, const QString& action, Tpickeritem* window);
  void requestuserhost(const QString& nick, const QString& action, Tpickeritem* window);
  // The notify columns of one nick: the pressed column buttons' CTCPs, then a WHOIS.
  void radarrefresh(const QString& nick);

  // Whole seconds since 1 January 1970, both as local time.
  qint64 ctcppingstamp() const;

  // The target of the DNS lookup in flight; empty when none.
  QString lookuphost;
  bool dnspending() const { return !lookuphost.isEmpty(); }
  // The ban window's result: the masks to remove, each followed by byte 1.
  QString unbanlist;

  // How host names are looked up; returns the lookup's id. Tests answer through
  // dnslookupAsyncComplete themselves.
  std::function<int(const QString& host)> startlookup;
  void dnslookupAsyncComplete(int id, const QString& address);

 private:
  void remove(int index);
  // The record's window when it is still open.
  Tpickeritem* openwindow(const Tinquiryitem& r) const;
  void write(const Tinquiryitem& r, const QString& line);
  bool ban(const Tinquiryitem& r, bool kick);
  void getbanlist(const Tinquiryitem& r);
  void display(int index);
  void displaywhois(const Tinquiryitem& r);
  void displayuserhost(int index);
  void radar(int index);
  int lookup(const QString& host);

  Context c_;
  // Newest first.
  std::vector<std::unique_ptr<Tinquiryitem>> inquiries_;
  // The lookups in flight by id, each with the target it answers, so that every address reaches
  // its own record however many run at once.
  QHash<int, QString> lookups_;
};
