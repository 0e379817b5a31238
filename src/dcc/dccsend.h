#pragma once
// Outgoing DCC files: every offer is a transfer with its own listener and a row in the "Sending"
// list; the peer connects, the file goes out in blocks of 4096 bytes, each read only when the one
// before has left the write buffer, and the five-second timer ends each transfer and reports it.
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "dcc/transferlist.h"
#include "platform/intervaltimer.h"

class Clock;
class StatusList;
class ServerLink;
class Events;
class DccChats;
class FileServer;
class tfileoutsocket;

struct tfileout {
  enum class State { settingup, looking, connected, sending, done, killed };

  QPointer<tfileoutsocket> socket;
  QString nick;
  QString filename;  // as the caller passed it, without folder
  QString folder;    // always ending in "/"
  qint64 size = 0;
  qint64 sent = 0;  // the file position reached
  double started = 0;
  State status = State::settingup;
  quint64 listitem = 0;
  int port = 0;
  std::unique_ptr<QFile> stream;
  double lastactivity = 0;
  qint64 resumepos = 0;
  QByteArray buffer;
  qint64 bufcount = 0;

  // The peer's connection, and the position it acknowledged (its four bytes carry the low 32
  // bits; counted on across 4 GiB).
  QPointer<QTcpSocket> connection;
  QByteArray ackbytes;
  qint64 acked = 0;
  bool acks = false;  // the peer acknowledges what it received
  // The peer acknowledged every byte, or does not acknowledge at all.
  bool allacked() const { return !acks || acked >= size; }
  // Not yet done or killed: a new offer of the same file to the same nick waits for it.
  bool live() const { return status != State::done && status != State::killed; }
  bool pumping = false;
  bool pumpqueued = false;
  QElapsedTimer shown;  // since the row's figures were last written
};

// The state word of an outgoing transfer.
QString statusword(tfileout::State state);

// The listener of one outgoing file. It serves one peer: after the first connection it stops
// listening, and its port stays the transfer's.
class tfileoutsocket : public QTcpServer {
  Q_OBJECT
 public:
  explicit tfileoutsocket(QObject* parent = nullptr) : QTcpServer(parent) { setMaxPendingConnections(1); }
  tfileout* fileout = nullptr;
  quint64 listitem = 0;

 protected:
  // The peer's connection writes each block straight to the system; what the system does not
  // take at once waits in the connection's write buffer.
  void incomingConnection(qintptr handle) override;
};

class DccSends : public QObject {
  Q_OBJECT
 public:
  // Attaches itself to the chats, whose listeners share the free ports.
  DccSends(Clock& clock, StatusList& status, ServerLink& server, Events& events, DccChats& chats);
  ~DccSends() override;

  // Offers folder + filename to nick. theme: a theme file from the chat menu. True when the offer
  // went out.
  bool dccsendfile(const QString& nick, const QString& filename, bool theme, const QString& folder);
  // A DCC RESUME from nick for the transfer listening on port (as text): true when it was taken
  // (the caller then sends the DCC ACCEPT).
  bool resume(const QString& nick, const QString& port, const QString& position);
  // Ends every transfer; the rows stay.
  void freeallsends();

  // The five-second timer.
  void dccfileouttimerTimer();
  IntervalTimer dccfileouttimer{5000};

  // "Remove a File Transfer Task from List Below" and "Remove All Dead File Transfers".
  void ToolButton28Click();
  void ToolButton11Click();

  // The file server keeps the best rate any transfer showed.
  void attachfileserver(FileServer* server) { fileserver_ = server; }

  TransferList& outboundfilelist() { return outboundfilelist_; }
  const TransferList& outboundfilelist() const { return outboundfilelist_; }
  const std::vector<std::unique_ptr<tfileout>>& dccfileouts() const { return dccfileouts_; }
  QList<int> ports() const;
  // The lowest free listening port above the floor (the transfers' and the DCC chat listeners'
  // ports counted), as decimal text.
  QString findfreeport() const;
  // Listens on the lowest free port the system accepts (port: the one taken); false after
  // listentries refusals.
  bool listenfree(QTcpServer* listener, int& port);
  // The port below the first DCC listening port. Tests that run side by side move it apart.
  int dccportfloor = 1059;

  // The list row's figures are written at most this often while a file goes out (real time).
  int rowintervalms = 250;
  // Blocks sent in one go before other events get their turn.
  int blocksperturn = 128;
  // Blocks read from the file (4096 bytes each) that go into the connection in one write.
  int blocksperwrite = 16;
  // Ports tried for one listener before the offer gives up: the system may refuse a free one.
  static constexpr int listentries = 16;

 private:
  void dccsendaccept(tfileoutsocket* listener);
  void dccsendwriteempty(tfileout* t);
  void dccsendread(tfileout* t);
  void dccsenddisconnect(tfileout* t);
  void pump(tfileout* t);
  void queuepump(tfileout* t);
  bool sendblocks(tfileout* t, int blocks);
  void kill(tfileout* t);
  void closeifacked(tfileout* t);

  void showprogress(tfileout* t);
  void failaccept(tfileout* t, TransferList::Status status);
  void endtransfer(tfileout* t);
  tfileout* find(const tfileout* t) const;
  tfileout* byrow(quint64 key) const;
  void fire(const QString& event, const tfileout* t);
  void setstatus(tfileout* t, TransferList::Status status);

  Clock& clock_;
  StatusList& status_;
  ServerLink& server_;
  Events& events_;
  DccChats& chats_;
  FileServer* fileserver_ = nullptr;
  TransferList outboundfilelist_;
  std::vector<std::unique_ptr<tfileout>> dccfileouts_;
};
