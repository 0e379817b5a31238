#pragma once
// DCC chats: offering one (we listen on a free port and tell the peer where), accepting a peer's
// offer (we connect), the set-ups that have not connected yet and their expiry, and the lines of
// text in both directions, each ending in one LF.
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <vector>

class Clock;
class StatusList;
class ServerLink;
class WindowList;
class ChatWindows;
class DccSends;
class Events;
class EventSounds;
class FileServer;
struct Tpickeritem;

// The connection we open to a peer's offer.
class tdccchatoutsocket : public QTcpSocket {
  Q_OBJECT
 public:
  explicit tdccchatoutsocket(QObject* parent = nullptr) : QTcpSocket(parent) {}
  QString nick;
};

// The listener of a chat we offer; the connection it accepts carries the chat. It stays open for
// the life of the window.
class tdccchatinsocket : public QTcpServer {
  Q_OBJECT
 public:
  explicit tdccchatinsocket(QObject* parent = nullptr) : QTcpServer(parent) { setMaxPendingConnections(1); }
  QString nick;
  bool fileserver = false;
  int port = 0;  // kept after the listener stopped listening, so the port stays taken
};

class DccChats : public QObject {
  Q_OBJECT
 public:
  struct Context {
    Clock& clock;
    StatusList& status;
    ServerLink& server;
    WindowList& windows;
    ChatWindows& chatwindows;  // the DCC chat windows' builders and addline
    Events& events;
    EventSounds& sounds;
  };
  explicit DccChats(Context context);
  ~DccChats() override;

  // Offers a chat to nick; fileserver only for the file server's trigger.
  void offerdccchat(const QString& nick, bool fileserver);
  // Connects to a peer's offer: address dotted, port the port text.
  void acceptdccchat(const QString& nick, const QString& address, const QString& port);
  // The sends, created after the chats, count the listening ports of both (findfreeport).
  void attachsends(DccSends* sends) { sends_ = sends; }

  // The "Do" button of "Start a DCC Chat with".
  void Button14Click(const QString& Edit19) { offerdccchat(Edit19, false); }

  // A chat set-up not connected yet: "0" a connection we open, "1" a listener of our offer.
  struct Pending {
    char kind;
    double created;
    QPointer<QObject> socket;
  };
  const std::vector<Pending>& dccchats() const { return dccchats_; }
  void removependingchat(const QObject* socket);
  // Ends every set-up older than 0.004 day.
  void dccchattimeouts();
  // Closes and frees every set-up (disconnect and shutdown).
  void freeallchats();

  // The first window whose chatout or chatclient is the socket.
  Tpickeritem* findpickeritembysocket(const QObject* socket) const;
  // The listening ports of our offers, waiting or in a window.
  QList<int> listeningports() const;
  // What a line received in a DCC chat window shows: the peer's line, an action, or a sound
  // request played.
  QString formatdccchatline(const Tpickeritem& window, const QString& line);
  // Text (with its line ends) to the chat connection of a window. False without a connection.
  bool write(const Tpickeritem& window, const QString& text);
  // Bytes written to the window's chat connection that have not left yet.
  qint64 unsent(const Tpickeritem& window) const;

  // The file server, above the chats, attaches itself: it checks the slots of its offers and
  // takes the chats its listeners accept.
  void attachfileserver(FileServer* server) { fileserver_ = server; }

 private:
  void dccchatoutconnect(tdccchatoutsocket* socket);
  void dccchatinclientconnect(tdccchatinsocket* listener);
  void chatdisconnect(QTcpSocket* connection, bool accepted);
  void watch(QTcpSocket* connection, bool accepted);
  void drain(QTcpSocket* connection);
  // whole: the line ended with its LF.
  void showline(QTcpSocket* connection, bool accepted, const QByteArray& line, bool whole);
  void closesocket(QObject* socket);

  // What arrived on a chat connection, shown in order: a nested event loop between two lines may
  // bring the next arrival, which then waits its turn.
  struct Arrival {
    QByteArray text;
    bool end = false;  // the peer closed
  };
  struct Stream {
    bool accepted = false;
    bool busy = false;
    std::vector<Arrival> arrivals;
  };
  std::map<const QObject*, Stream> streams_;

  Context c_;
  FileServer* fileserver_ = nullptr;
  DccSends* sends_ = nullptr;
  std::vector<Pending> dccchats_;
};
