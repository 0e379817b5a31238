#pragma once
// The link to the one IRC server: host lookup, port choice, the TCP connection and its time-out,
// the login lines, the ident answer, the receive buffer and its line loop, the dispatcher, the one
// way out (sendtoserver) and the clean-up that ends every connection.
#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

#include "irc/ircline.h"
#include "irc/lineframing.h"
#include "platform/intervaltimer.h"

class AppDir;
class Events;
class Clock;
class Dialogs;
class IdentListener;
class NotifyList;
class NumericReplies;
class UserMessages;
class RawWindow;
class StatusList;
class WindowList;
class QTcpSocket;
struct Settings;

// Compared, never shown: the words are kept for where a text is wanted.
enum class Connectionstate { disconnected, connected };
// "disconnected" or "connected".
QString connectionstatetext(Connectionstate state);

class ServerLink : public QObject {
  Q_OBJECT
 public:
  ServerLink(const AppDir& dir, Clock& clock, const Settings& settings, Dialogs& dialogs, StatusList& status,
             WindowList& windows);
  ~ServerLink() override;

  // The start-up phase "constants and connection state".
  void reset();

  // The fields of the selected server's records that Connect works from. Until the server tree
  // exists, callers (and tests) give them directly.
  struct ServerRecord {
    QString address;
    QString ports;     // one port, or a comma-separated list
    QString password;  // empty: none
    QString commands;  // commands on connect
    QString title;     // the parent node's text, " - ", the server node's text
  };
  // Connect: the port choice, then the host lookup. The Connect button takes the record from the
  // selected node of the server tree and calls this.
  void connectToServer(const ServerRecord& server);
  // Disconnect: QUIT, then the clean-up.
  void connectbuttondisconnectClick();
  // The shutdown's QUIT: sent while connected, then the socket is closed.
  void quitonshutdown();

  // The only way a line reaches the server. Without its line end; nothing while not connected.
  void sendtoserver(const QString& line);
  // The clean-up that ends every connection.
  void serverdisconnected();
  // The dispatcher of one received line, as received and as decoded for display. The text form
  // takes its UTF-8 as the received bytes.
  void processserverline(const QByteArray& received, const QString& line);
  void processserverline(const QString& line);
  // The processor of the lines with the server's prefix; it attaches itself when it is created.
  void attachreplies(NumericReplies* replies) { replies_ = replies; }
  // The notify list, which attaches itself when it is created: the lag timer polls it and the
  // clean-up resets it.
  void attachnotify(NotifyList* notify) { notify_ = notify; }
  NotifyList* notifylist() const { return notify_; }
  // The events, which attach themselves when they are created.
  void attachevents(Events* events) { events_ = events; }
  // The processor of the lines with another user's prefix; it attaches itself when it is created.
  void attachusermessages(UserMessages* users) { users_ = users; }

  bool isconnected() const { return connectionstate_ == Connectionstate::connected; }
  // The received bytes held by the client and not yet handled: in the socket and the receive
  // buffer. The line loop reads a chunk at a time, so this stays small however fast the server
  // writes.
  qint64 receivebacklog() const;

  // How far ahead of the line loop the socket reads, and how much it takes at a time.
  static constexpr qint64 readbuffer = 64 * 1024;
  static constexpr qint64 readchunk = 16 * 1024;
  // Lines a server leaves unread beyond this (past what the system buffers) end the link.
  static constexpr qint64 sendbound = 1024 * 1024;
  // The line loop lets events run after this much time on lines.
  static constexpr qint64 yieldslice = 4'000'000;  // ns
  // The login is complete (the lag timer runs from the end of the MOTD to the clean-up).
  bool loggedin() const { return lagisontimer_.isEnabled(); }

  // Connection state.
  Connectionstate connectionstate() const { return connectionstate_; }
  bool connecting() const { return connecting_; }
  QString currentserverhost() const { return currentserverhost_; }
  int currentserverport() const { return currentserverport_; }
  // The port of currentserverport completed a login: the next attempt to the host reuses it.
  bool currentserverportworked() const { return currentserverportworked_; }
  QString currentservertitle() const { return currentservertitle_; }
  QString currentservercommand() const { return currentservercommand_; }
  // The server whose connection is being made, as the recent servers and tests name it.
  void setcurrentserver(const ServerRecord& server, int port);
  // The own address of the connection, which DCC offers name; a bench without a connection sets it.
  QString localaddress() const { return localaddress_; }
  void setlocaladdress(const QString& address) { localaddress_ = address; }
  // Line-level tests feed lines to a link that has no socket: it takes them as connected.
  void takelineswithoutsocket() { connectionstate_ = Connectionstate::connected; }
  bool linesplitguard() const { return linesplitguard_; }
  // The prefix of the server's first reply of this connection; empty until it came.
  QString servername() const { return servername_; }
  void setservername(const QString& name);
  QString pongreply() const { return pongreply_; }

  // The own nick; a change is signalled.
  const QString& mynick() const { return mynick_; }
  void setmynick(const QString& nick);
  // The nick of the login's NICK line, and the one the rotation tries now.
  QString firstnick() const { return firstnick_; }
  QString trynick() const { return trynick_; }
  // The server named the nick it registered in this login.
  bool nickregistered() const { return nickregistered_; }
  // The server registered the user under this nick.
  void registernick(const QString& nick);
  // This login tried the nick already (the rotation tries each own nick once).
  bool nicktried(const QString& nick) const { return nick == firstnick_ || triednicks_.contains(nick); }
  // The rotation moves on to the next own nick: NICK goes out; adopt: it is the own nick from now.
  void trynextnick(const QString& nick, bool adopt);
  // Where the rotation stands, as a test sets it up: the first nick and the ones tried after it.
  void setnickrotation(const QString& first, const QStringList& tried);
  // The login is complete: the controls of a connection, the lag timer, the port worked.
  void logincompleted();

  // The timers, which tests fire by hand.
  IntervalTimer& lagisontimer() { return lagisontimer_; }
  // The 60-second limit of a TCP connect.
  IntervalTimer& connecttimeout() { return connecttimeout_; }

  // Where the ident listener listens; the standard port unless a test moves it.
  void setidentplace(const QHostAddress& address, quint16 port) {
    identaddress_ = address;
    identport_ = port;
  }
  IdentListener& ident() { return *ident_; }
  // The raw window and raw log.
  RawWindow& raw() { return *raw_; }

  // Enabled states of the controls the connection switches.
  struct Controls {
    bool connectbuttonconnect = true;      // "Connect to selected Server"
    bool recentconnect = true;             // "Recent"
    bool connectbuttondisconnect = false;  // "Disconnect from Server"
    bool rawinput = false;                 // the raw window's input line
    bool ToolButton9 = false;              // "Join Selected Channel"
    bool ToolButton8 = false;              // "Get Channel List"
    bool smutcheck = false;                // "Remove Adult Topics"
  };
  const Controls& controls() const { return controls_; }
  // "Disconnect from Server" follows whether a connection is made or being made.
  void updatedisconnectbutton();

 signals:
  void controlsChanged();
  void nickchanged(const QString& nick);
  // The clean-up ends the pending inquiries, DCC set-ups, transfers and queued offers here.
  void connectionended();
  // The lag timer's every second tick: the inquiries' sweep, then the DCC sweeps.
  void lagsweep();
  // The login is complete (the lag timer runs from now on).
  void registrationcomplete();

 private slots:
  void lookupAsyncComplete(const QHostInfo& info);

 private:
  void setbuttons(bool connected);
  // QUIT, with the quit message when the user set one.
  QString quitline() const;
  void lagisontimerTimer();
  void connectserver(const QString& address, int port);
  void ircsocketConnect();
  void ircsocketRead();
  void ircsocketDisconnect();
  void ircsocketError();
  void ircsocketTimeOut();
  void queuesplitlines();
  // Moves at most one chunk from the socket into the receive buffer; false when none waited.
  bool fillreceivebuffer();
  void splitlines();
  void dropsocket();
  // Writes one line as it is, without re-encoding: answers that echo received bytes.
  void sendbytes(const QByteArray& line);
  // A server that reads nothing of what is sent ends the link once the unsent lines pass the
  // bound.
  void checksendbound();

  // The dispatch table's handlers: true when the line was handled.
  using Handler = bool (ServerLink::*)(const IrcLine& line, const QByteArray& received);
  struct CommandRow {
    std::string_view command;
    Handler handler;
  };
  static const CommandRow* findcommand(const QString& command);
  bool pingline(const IrcLine& line, const QByteArray& received);
  bool errorline(const IrcLine& line, const QByteArray& received);

  Connectionstate connectionstate_ = Connectionstate::disconnected;
  bool connecting_ = false;
  QString currentserverhost_;
  int currentserverport_ = 0;
  bool currentserverportworked_ = false;
  QString currentservertitle_;
  QString serverpassword_;
  QString currentservercommand_;
  QString localaddress_;
  QString receivedline_;
  bool linesplitguard_ = false;
  QString servername_;
  QString pongreply_;
  QString mynick_;
  QString firstnick_;
  QString trynick_;
  bool nickregistered_ = false;
  QStringList triednicks_;
  int lagcount_ = 0;
  IntervalTimer lagisontimer_{60000};
  IntervalTimer connecttimeout_{60000};
  QHostAddress identaddress_ = QHostAddress::Any;
  quint16 identport_ = 113;
  Controls controls_;

  const Settings& settings_;
  Dialogs& dialogs_;
  StatusList& status_;
  WindowList& windows_;
  NumericReplies* replies_ = nullptr;
  NotifyList* notify_ = nullptr;
  Events* events_ = nullptr;
  UserMessages* users_ = nullptr;
  // Shutdown began: the socket's disconnect is the shutdown's own, not a lost link.
  bool closing_ = false;
  IdentListener* ident_ = nullptr;
  RawWindow* raw_ = nullptr;
  QPointer<QTcpSocket> ircsocket_;
  LineFramer receivebuffer_;
  int lookupid_ = -1;
  // Counts connections; a line loop stops when the connection it served has ended.
  quint64 session_ = 0;
  // A server line is being processed: a read event then comes from a nested loop that the line
  // opened (a dialog), and must process lines itself, or the link would stall.
  bool inline_ = false;
  bool splitqueued_ = false;
  // The server closed the link; the clean-up waits until the lines it sent before are handled.
  bool remoteclosed_ = false;
  // The server stopped reading: nothing more is written, the clean-up is on its way.
  bool sendoverflow_ = false;
};
