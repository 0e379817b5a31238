#pragma once
// The file server: other users who write the trigger get a DCC chat in which they browse the
// shared folder ("dir", "ls", "cd"), fetch files ("get") under the gets limit or their credit,
// and leave ("quit"). Around the chats: the master switch, the three-second heartbeat (closing
// finished chats, the idle kick, the statistics labels), the timed message, the slot check with
// its notices, and the statistics.
//
// Strangers read the user's disk through it, so every name is resolved on real paths and kept
// inside the shared root, only regular files are offered, nothing is opened that could block, and
// a peer is bounded: its commands are rate-limited and what waits to be written to it is capped.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "chat/windowlist.h"
#include "dcc/fileservermessages.h"
#include "platform/intervaltimer.h"

class Clock;
class StatusList;
class ServerLink;
class ChatWindows;
class AppDir;
class DccChats;
class DccSends;
class DccReceives;
struct Settings;
struct Tpickeritem;

class FileServer : public QObject, public WindowClosing {
  Q_OBJECT
 public:
  struct Context {
    Clock& clock;
    StatusList& status;
    ServerLink& server;
    WindowList& windows;
    ChatWindows& chatwindows;
    Settings& settings;
    const AppDir& dir;
    DccChats& chats;
    DccSends& sends;
    DccReceives& receives;
  };
  // Attaches itself to the DCC chats, sends and receives and to the window list.
  explicit FileServer(Context context);
  ~FileServer() override;

  // The master switch ("On", "Off") and "Enable Timed Message", after the value was set.
  void RadioButton1Click() { fsstart(); }
  void RadioButton2Click() { fsstop(); }
  void CheckBox12Click();
  // Only once the login is complete: both timers start.
  void fsstart();
  void fsstop();
  // The server link finished its registration: with the switch on, the server starts.
  void registrationcomplete();
  // The disconnect clean-up: timers stopped, queue emptied, statistics zeroed, switch off.
  void serverdisconnected();

  // The slot check before a file-server chat is offered: false when every slot is used.
  bool slotcheck(const QString& nick);
  // A peer connected to a file-server offer: the window becomes a file-server chat.
  void chatstart(Tpickeritem& window);
  bool isfileserverchat(const Tpickeritem& window) const;
  // Something arrived on the chat (or it closed).
  void activity(const Tpickeritem& window);
  // One complete line from the user.
  void fsprocesscommand(const QString& line, Tpickeritem& window);
  // The user closed the connection: the window is closed by the next heartbeat.
  void chatended(const Tpickeritem& window);
  // A finished incoming file: with ratio and server on, it earns credit.
  void fsonupload(const QString& nick, qint64 bytes);
  // The rate an outgoing transfer shows (thousands of bytes a second).
  void bestrate(double rate);

  void fsheartbeat();
  void fstimedmessage();
  void fscountslots();
  // A message file sent as NOTICE lines to nick.
  void fssendnoticefile(const QString& nick, const QString& name);
  QString fsexpandplaceholders(const QString& nick, const QString& line) const;

  IntervalTimer fsheart{3000};
  IntervalTimer fileservetimer{60000};

  struct Statistics {
    qint64 fsbytessent = 0;
    qint64 fsbytesgot = 0;
    double fsbestrate = 0;
    int fsslotsused = 0;
    qint64 fstotalgets = 0;
    qint64 fsfailedconnects = 0;
    int fstimedmsgcount = 0;
  };
  const Statistics& statistics() const { return stats_; }

  // The statistics labels' captions, as the heartbeat last wrote them.
  struct Labels {
    QString Label25 = QStringLiteral("Busy Signals");
    QString Label33 = QStringLiteral("Slots Left");
    QString Label35 = QStringLiteral("Slots Used");
    QString Label38 = QStringLiteral("Bytes Sent");
    QString Label36 = QStringLiteral("Best Rate");
    QString Label26 = QStringLiteral("Files Sent");
    QString Label37 = QStringLiteral("Bytes Received");
  };
  const Labels& labels() const { return labels_; }

  // The file-server fields of a chat, kept here by the chat's window id.
  struct Fsession {
    QString nick;
    double lastactivity = 0;
    int fsgets = 0;
    QString fsroot;      // the root when the chat began, as set, ending in "/"
    QString realroot;    // its real path
    QStringList folder;  // the current folder: its parts below the root, real spelling
    double tokens = 0;   // commands the peer may still send at once
    double refilled = 0;
    bool cut = false;  // it stopped reading: nothing more is written to it
  };
  const Fsession* session(const Tpickeritem& window) const;
  QString fsfolder(const Fsession& s) const;

  // The peer's commands: a burst of this many, then this many a second.
  int commandburst = 20;
  double commandspersecond = 4;
  // Bytes that may wait to be written to one chat; past it the chat is closed.
  qint64 maxunsent = 8 * 1024 * 1024;

 signals:
  void labelschanged();
  // The program changed the credit list or the master switch.
  void creditschanged();
  void switchchanged();

 private:
  void windowclosing(const Tpickeritem& window) override;
  Fsession* find(const Tpickeritem& window);
  bool admit(Fsession& s);
  // Replies: each line goes out with its LF and is echoed in the window as the user's own text.
  void reply(Tpickeritem& window, const QString& text);
  void reply(Tpickeritem& window, const QStringList& lines);
  void queueclose(const Tpickeritem& window, const QString& nick);
  void fslistlong(Tpickeritem& window, const QStringList& folder);
  void fslistwide(Tpickeritem& window, const QStringList& folder);
  void creditreply(Tpickeritem& window, const Fsession& s);
  void cd(Tpickeritem& window, Fsession& s, const QString& line);
  void cdup(Tpickeritem& window, Fsession& s);
  void get(Tpickeritem& window, const QString& line);
  void greet(Tpickeritem& window, const QString& nick);
  // The "Size" text of the Sending tab's row for path, or empty.
  QString sendingsize(const QString& path) const;
  bool ratioon() const;
  bool running() const;

  Context c_;
  Statistics stats_;
  Labels labels_;
  std::map<quint64, Fsession> sessions_;
  struct Queued {
    quint64 window;
    QString nick;
  };
  std::vector<Queued> fsterminatequeue;
};
