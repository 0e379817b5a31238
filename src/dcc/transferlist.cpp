#include "dcc/transferlist.h"

#include <cmath>

TransferList::TransferList(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), selection_(this) {}

quint64 TransferList::addrow(const QString& caption, const std::array<QString, 6>& cells) {
  const int row = count();
  beginInsertRows({}, row, row);
  rows_.push_back({nextkey_++, caption, cells});
  endInsertRows();
  return rows_.back().key;
}

int TransferList::rowof(quint64 key) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].key == key) return int(i);
  return -1;
}

void TransferList::setcell(quint64 key, Cell cell, const QString& text) {
  const int row = rowof(key);
  if (row < 0 || rows_[size_t(row)].cells[cell] == text) return;
  rows_[size_t(row)].cells[cell] = text;
  const QModelIndex at = index(row, int(cell) + 1);
  emit dataChanged(at, at, {Qt::DisplayRole});
}

QString TransferList::cell(quint64 key, Cell cell) const {
  const int row = rowof(key);
  return row < 0 ? QString() : rows_[size_t(row)].cells[cell];
}

void TransferList::removerowat(int row) {
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

void TransferList::removeselected(const std::function<void(quint64)>& end) {
  for (int row = 0; row < count();) {
    if (!isselected(row)) {
      ++row;
      continue;
    }
    if (!isdeadstatus(cellat(row, status))) end(keyat(row));
    removerowat(row);
    row = 0;
  }
}

void TransferList::removedead() {
  for (int row = 0; row < count();) {
    if (isdeadstatus(cellat(row, status))) {
      removerowat(row);
      row = 0;
    } else {
      ++row;
    }
  }
}

bool TransferList::isselected(int row) const { return selection_.isRowSelected(row, {}); }

void TransferList::select(int row, bool on) {
  selection_.select(index(row, 0), (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                       QItemSelectionModel::Rows);
}

int TransferList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int TransferList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant TransferList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= count()) return {};
  const Row& row = rows_[size_t(index.row())];
  return index.column() == 0 ? row.caption : row.cells[size_t(index.column() - 1)];
}

QVariant TransferList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return {};
  return headers_[section];
}

bool isdeadstatus(const QString& status) {
  return status.startsWith(QLatin1String("Done.")) || status.startsWith(QLatin1String("Timeout")) ||
         status.startsWith(QLatin1String("Transfer"));
}

QString percenttext(qint64 position, qint64 size) {
  if (size <= 0) return QStringLiteral("100%");
  return QString::number(qint64((long double)(position) / (long double)(size)*100.0L)) + '%';
}

QString ratetext(qint64 position, double now, double started) {
  const double seconds = (now - started) * 86400.0;
  const double rate = seconds > 0 ? double(position) / seconds * 0.001 : 0.0;
  return QString::number(rate, 'g', 15).left(4);
}

double elapsedseconds(double now, double since) { return std::round((now - since) * 86400000.0) / 1000.0; }
