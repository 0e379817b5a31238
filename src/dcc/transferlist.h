#pragma once
// The rows of a transfer list ("Sending", "Receiving"): the caption (the nick) and six cells, one
// row per transfer, kept after the transfer ends until the user removes it. An item model with its
// selection, so the views show it and the remove buttons work on the same selection.
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TransferList : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The sub-items of a row, after the caption.
  enum Cell { filename = 0, completed = 1, size = 2, progress = 3, rate = 4, status = 5 };

  // headers: the caption's column and the six cells' columns.
  explicit TransferList(QStringList headers, QObject* parent = nullptr);

  // Adds a row at the end; returns its key, which stays valid while the row exists.
  quint64 addrow(const QString& caption, const std::array<QString, 6>& cells);
  // The row's cell; written only when the text differs. A key without a row changes nothing.
  void setcell(quint64 key, Cell cell, const QString& text);
  QString cell(quint64 key, Cell cell) const;
  QString cellat(int row, Cell cell) const { return rows_[size_t(row)].cells[cell]; }
  QString captionat(int row) const { return rows_[size_t(row)].caption; }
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
  struct Row {
    quint64 key;
    QString caption;
    std::array<QString, 6> cells;
  };
  QStringList headers_;
  std::vector<Row> rows_;
  quint64 nextkey_ = 1;
  QItemSelectionModel selection_;
};

// A row status of an ended transfer: one the remove buttons count as dead.
bool isdeadstatus(const QString& status);

// "Completed": the whole percentage of position in size, followed by "%" (an empty file is 100%).
QString percenttext(qint64 position, qint64 size);
// "K/sec.": thousands of bytes per second since started (days), its general decimal text cut to
// four characters.
QString ratetext(qint64 position, double now, double started);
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
