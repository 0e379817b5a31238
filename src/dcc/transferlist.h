#pragma once
// The rows of a transfer list ("Sending", "Receiving"): one row per transfer, kept after the
// transfer ends until the user removes it. A row holds the transfer's figures and state as values;
// the list writes them as the view's texts. An item model with its selection, so the views show it
// and the remove buttons work on the same selection.
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TransferList : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The texts of a row, after the caption (the nick).
  enum Cell { filename = 0, completed = 1, size = 2, progress = 3, rate = 4, status = 5 };
  enum class Direction { sending, receiving };
  // What the row's "Status" says.
  enum class Status {
    looking,         // "Looking..." + seconds left + " sec. to Timeout"
    cantopensocket,  // "Error: Can't Open Socket"
    connected,       // "Connected..."
    cantopenfile,    // "Error: Can't Open File"
    cantsendfile,    // "Error: Can't Send File"
    cantcreatefile,  // "Error: Can't Create File  " + path
    moving,          // "Sending..." or "Receiving..."
    shuttingdown,    // "Shutting Down..."
    done,            // "Done."
    timeout,         // "Timeout Error: Can't find " + nick
    timeoutgone,     // the same + " anymore."
    terminated,      // "Transfer Terminated by " + nick
    disconnected,    // "Transfer Ended by Disconnect": the server link went while it ran
  };
  // How far the figures (Completed, Sent or Received, K/sec.) are: "---" before the peer
  // connected, "0" from then until the first figures, then the figures.
  enum class Figures { none, zero, measured };

  struct Row {
    quint64 key = 0;
    QString nick;
    QString path;  // folder + file name
    qint64 size = 0;
    Figures figures = Figures::none;
    qint64 position = 0;
    double rate = 0;      // thousands of bytes a second
    bool ratena = false;  // the rate showed 0 when the transfer ended: "n/a"
    Status status = Status::looking;
    int secondsleft = 240;
  };

  // headers: the caption's column and the six cells' columns.
  TransferList(QStringList headers, Direction direction, QObject* parent = nullptr);

  // Adds the row of a new transfer at the end ("---" figures, 240 seconds to its time-out);
  // returns its key, which stays valid while the row exists.
  quint64 addrow(const QString& nick, const QString& path, qint64 size);
  // A key without a row changes nothing; a value that is already shown writes nothing.
  void setpath(quint64 key, const QString& path);
  void setstatus(quint64 key, Status status, int secondsleft = 0);
  // The peer connected: the figures read "0".
  void zerofigures(quint64 key);
  void setfigures(quint64 key, qint64 position, double rate);
  // The end of a transfer as its row shows it: a finished one shows its whole size at 100%, a
  // finished or terminated one "n/a" for a rate that showed 0; then the status.
  void finishrow(quint64 key, Status status);

  const Row* row(quint64 key) const;
  const Row& rowat(int row) const { return rows_[size_t(row)]; }
  // The texts the view shows.
  QString cell(quint64 key, Cell cell) const;
  QString cellat(int row, Cell cell) const;
  QString captionat(int row) const { return rows_[size_t(row)].nick; }
  quint64 keyat(int row) const { return rows_[size_t(row)].key; }
  int rowof(quint64 key) const;
  int count() const { return int(rows_.size()); }
  void removerowat(int row);
  // "Remove a File Transfer Task from List Below": every selected row goes; a live one first has
  // its transfer ended by end (given the row's key).
  void removeselected(const std::function<void(quint64 key)>& end);
  // "Remove All Dead File Transfers": every row of an ended transfer goes.
  void removedead();

  QItemSelectionModel& selection() { return selection_; }
  bool isselected(int row) const;
  void select(int row, bool on = true);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  Row* find(quint64 key);
  void changed(const Row& row);
  QString text(const Row& row, Cell cell) const;

  QStringList headers_;
  Direction direction_;
  std::vector<Row> rows_;
  quint64 nextkey_ = 1;
  QItemSelectionModel selection_;
};

// The row status of a transfer that the server link's end cuts off: done, killed by its peer, or
// ended by the disconnect.
TransferList::Status endstatus(bool done, bool killed);

// A row of an ended transfer: one the remove buttons count as dead.
bool isdead(TransferList::Status status);

// "Completed": the whole percentage of position in size, followed by "%" (an empty file is 100%).
QString percenttext(qint64 position, qint64 size);
// Thousands of bytes a second since started (days).
double transferrate(qint64 position, double now, double started);
// "K/sec.": the rate's general decimal text cut to four characters, its whole part kept in full.
QString ratetext(double rate);
// Seconds from since to now (day counts), to the millisecond, so whole seconds count as whole.
double elapsedseconds(double now, double since);

// The transfer of a list that is t itself, or whose row is key: nothing when it has gone.
template <class T>
T* findtransfer(const std::vector<std::unique_ptr<T>>& list, const T* t) {
  for (const auto& p : list)
    if (p.get() == t) return p.get();
  return nullptr;
}
template <class T>
T* transferofrow(const std::vector<std::unique_ptr<T>>& list, quint64 key) {
  for (const auto& p : list)
    if (p->listitem == key) return p.get();
  return nullptr;
}
template <class T>
void erasetransfer(std::vector<std::unique_ptr<T>>& list, const T* t) {
  std::erase_if(list, [t](const std::unique_ptr<T>& p) { return p.get() == t; });
}
