#pragma once
// Incoming DCC files: each accepted offer is a transfer that connects to the sender, writes what
// arrives into its save folder, answers every arrival with the position reached as four bytes, and
// is ended by the five-second timer. Also the resume records the client waits on, and the
// extension filters that choose a save folder.
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <memory>
#include <optional>
#include <vector>

#include "dcc/transferlist.h"
#include "platform/intervaltimer.h"

class Clock;
class StatusList;
class ServerLink;
class Events;
class FileServer;
struct Settings;
class tfileinsocket;

struct tfilein {
  enum class State { settingup, looking, connected, receiving, done, killed };

  QPointer<tfileinsocket> socket;
  QString nick;
  QString filename;
  QString folder;  // always ending in "/"
  qint64 size = 0;
  qint64 received = 0;  // the file position reached, resume offset included
  double started = 0;
  State status = State::settingup;
  quint64 listitem = 0;
  std::unique_ptr<QFile> stream;
  // Not yet done or killed: a new receive of the same file from the same nick waits for it.
  bool live() const { return status != State::done && status != State::killed; }
  double lastactivity = 0;
  qint64 resumepos = 0;
  QByteArray buffer;
  qint64 bufcount = 0;
  QElapsedTimer shown;  // since the row's figures were last written
};

// The state word of an incoming transfer.
QString statusword(tfilein::State state);

// The connection of one incoming file.
class tfileinsocket : public QTcpSocket {
  Q_OBJECT
 public:
  explicit tfileinsocket(QObject* parent = nullptr) : QTcpSocket(parent) {}
  tfilein* filein = nullptr;
  quint64 listitem = 0;
  bool complete = false;
};

// A DCC RESUME the client asked for, waiting for the peer's DCC ACCEPT.
struct tresumedat {
  QString nick;
  QString filename;
  QString folder;
  QString size;  // the size text of the offer
  QString address;
  QString port;  // the port text of the offer
  qint64 position = 0;
  double created = 0;
};

// A file name from a peer without any folder part (the text after its last "\", "/" or ":");
// empty when nothing usable is left ("", "." or "..").
QString receivedname(const QString& name);
// The acknowledgement of a position: its low 32 bits, most significant byte first.
QByteArray dccack(qint64 position);
// The name itself when no file of that name is in folder, else the first free "name(n).ext".
QString freefilename(const QString& folder, const QString& name);

class DccReceives : public QObject {
  Q_OBJECT
 public:
  DccReceives(Clock& clock, StatusList& status, ServerLink& server, Events& events, const Settings& settings,
              QString programfolder);
  ~DccReceives() override;

  // Why a transfer does not start; started when it did (a row that shows an error included).
  enum class Start { started, ownnick, noname, running };
  // Starts one incoming transfer. address: dotted; port: the port text of the offer.
  Start dccreceivefile(const QString& nick, const QString& filename, const QString& folder, qint64 size,
                       const QString& address, const QString& port, qint64 resumepos);
  // The folder a receive into folder writes to (the file server's upload folder while its ratio
  // and the server are on), ending in "/".
  QString savefolder(const QString& folder) const;
  // The folder of the first filter line for the extension (".wav") when that folder exists, else
  // "nofilter".
  QString filterfolder(const QString& extension) const;
  // The default save folder: the program folder's "Received Files".
  QString receivedfiles() const;

  // Resume records.
  void addresume(tresumedat record) { resumes.push_back(std::move(record)); }
  // The first record for this port text from this nick, taken out of the list.
  std::optional<tresumedat> takeresume(const QString& nick, const QString& port);
  // Drops every record older than 240 seconds.
  void sweepresumes();
  std::vector<tresumedat> resumes;

  // Ends every transfer and drops every resume record; the rows stay.
  void freeallreceives();

  void dccfileintimerTimer();
  IntervalTimer dccfileintimer{5000};

  // "Remove a File Transfer Task from List Below", "Remove All Dead File Transfers", "Open
  // Selected File" (also a double click on the list).
  void ToolButton45Click();
  void ToolButton47Click();
  void ToolButton80Click();
  // The path "Open Selected File" opens: the first selected row that is exactly "Done.".
  QString selectedfile() const;

  // The file server credits every finished incoming file.
  void attachfileserver(FileServer* server) { fileserver_ = server; }

  TransferList& inboundfilelist() { return inboundfilelist_; }
  const std::vector<std::unique_ptr<tfilein>>& dccfileins() const { return dccfileins_; }

  // The save folder of the current offer.
  QString filesavefolder;
  // The list row's figures are written at most this often while a file comes in (real time).
  int rowintervalms = 250;

 signals:
  // A received file to open with the desktop's handler.
  void openfile(const QString& path);

 private:
  FileServer* fileserver_ = nullptr;
  void dccreceiveconnect(tfilein* t);
  void dccreceivedata(tfilein* t);
  void dccreceivedisconnect(tfilein* t);
  // The sender went before the whole file arrived: the file is closed, the row shows what it holds.
  void kill(tfilein* t);
  bool openstream(tfilein* t);
  void sendack(tfilein* t);
  void showprogress(tfilein* t);
  void finish(tfilein* t);
  void endtransfer(tfilein* t);
  tfilein* find(const tfilein* t) const;
  tfilein* byrow(quint64 key) const;
  void fire(const QString& event, const tfilein* t);
  void setstatus(tfilein* t, TransferList::Status status);

  Clock& clock_;
  StatusList& status_;
  ServerLink& server_;
  Events& events_;
  const Settings& settings_;
  QString programfolder_;
  TransferList inboundfilelist_;
  std::vector<std::unique_ptr<tfilein>> dccfileins_;
};
