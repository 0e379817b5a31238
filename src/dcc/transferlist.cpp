/*
 * Holds the transfers as rows of a table model and turns their state into the text shown. Callers
 * keep the key from addrow; setters look the row up by it, ignore a key that is gone, and emit
 * dataChanged after a change. Cell texts are not stored but built from the row when asked for, so
 * a setter only has to update the fields. Removal goes by position and shifts the later rows,
 * which is why positions must not be kept across it.
 */
#include "dcc/transferlist.h"

#include <cmath>

TransferList::TransferList(QStringList headers, Direction direction, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), direction_(direction), selection_(this) {}

quint64 TransferList::addrow(const QString& nick, const QString& path, qint64 size) {
  const int at = count();
  // The model must announce the insertion before rows_ grows and close it afterwards, or attached
  // views and the selection lose track of the rows.
  beginInsertRows({}, at, at);
  Row r;
  r.key = nextkey_++;
  r.nick = nick;
  r.path = path;
  r.size = size;
  rows_.push_back(std::move(r));
  endInsertRows();
  return rows_.back().key;
}

int TransferList::rowof(quint64 key) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].key == key) return int(i);
  return -1;
}

// The pointer leads into rows_ and is good only until a row is added or removed.
TransferList::Row* TransferList::find(quint64 key) {
  const int at = rowof(key);
  return at < 0 ? nullptr : &rows_[size_t(at)];
}

const TransferList::Row* TransferList::row(quint64 key) const {
  const int at = rowof(key);
  return at < 0 ? nullptr : &rows_[size_t(at)];
}

void TransferList::changed(const Row& r) {
  // The position comes from the address, so r must be the element inside rows_, not a copy.
  const int at = int(&r - rows_.data());
  emit dataChanged(index(at, 0), index(at, columnCount() - 1), {Qt::DisplayRole});
}

void TransferList::setpath(quint64 key, const QString& path) {
  Row* r = find(key);
  if (!r || r->path == path) return;
  r->path = path;
  changed(*r);
}

void TransferList::setstatus(quint64 key, Status status, int secondsleft) {
  Row* r = find(key);
  // The seconds are compared too, so a countdown refreshes while the status stays the same.
  if (!r || (r->status == status && r->secondsleft == secondsleft)) return;
  r->status = status;
  r->secondsleft = secondsleft;
  changed(*r);
}

void TransferList::zerofigures(quint64 key) {
  Row* r = find(key);
  if (!r || r->figures == Figures::zero) return;
  // The zero state shows a plain "0"; measured figures would read "0%", or "100%" for an empty
  // file.
  r->figures = Figures::zero;
  r->position = 0;
  r->rate = 0;
  changed(*r);
}

void TransferList::setfigures(quint64 key, qint64 position, double rate) {
  Row* r = find(key);
  if (!r) return;
  // Written only when what is shown differs.
  const Row before = *r;
  r->figures = Figures::measured;
  r->position = position;
  r->rate = rate;
  // Rates are compared as they are shown: 12.341 and 12.349 both read "12.3", so that change alone
  // emits nothing.
  if (before.figures != r->figures || before.position != position || ratetext(before.rate) != ratetext(rate))
    changed(*r);
}

void TransferList::finishrow(quint64 key, Status status) {
  Row* r = find(key);
  if (!r) return;
  if (status == Status::done) {
    r->figures = Figures::measured;
    // A finished transfer shows its full size even if the last measured position was lower.
    r->position = r->size;
  }
  // This follows the step above, so a done row always has figures here; a rate still at 0 then
  // shows "n/a" instead of "0".
  if ((status == Status::done || status == Status::terminated) && r->figures != Figures::none && r->rate == 0)
    r->ratena = true;
  r->status = status;
  r->secondsleft = 0;
  changed(*r);
}

QString TransferList::text(const Row& r, Cell c) const {
  const bool none = r.figures == Figures::none;
  const bool zero = r.figures == Figures::zero;
  switch (c) {
    case filename:
      return r.path;
    case completed:
      return none ? QStringLiteral("---") : zero ? QStringLiteral("0") : percenttext(r.position, r.size);
    case size:
      return QString::number(r.size);
    case progress:
      return none ? QStringLiteral("---") : zero ? QStringLiteral("0") : QString::number(r.position);
    case rate:
      if (none) return QStringLiteral("---");
      if (r.ratena) return QStringLiteral("n/a");
      return zero ? QStringLiteral("0") : ratetext(r.rate);
    case status:
      switch (r.status) {
        case Status::looking:
          return "Looking..." + QString::number(r.secondsleft) + " sec. to Timeout";
        case Status::cantopensocket:
          return QStringLiteral("Error: Can't Open Socket");
        case Status::connected:
          return QStringLiteral("Connected...");
        case Status::cantopenfile:
          return QStringLiteral("Error: Can't Open File");
        case Status::cantsendfile:
          return QStringLiteral("Error: Can't Send File");
        case Status::cantcreatefile:
          return "Error: Can't Create File  " + r.path;
        case Status::moving:
          return direction_ == Direction::sending ? QStringLiteral("Sending...")
                                                  : QStringLiteral("Receiving...");
        case Status::shuttingdown:
          return QStringLiteral("Shutting Down...");
        case Status::done:
          return QStringLiteral("Done.");
        case Status::timeout:
          return "Timeout Error: Can't find " + r.nick;
        case Status::timeoutgone:
          return "Timeout Error: Can't find " + r.nick + " anymore.";
        case Status::terminated:
          return "Transfer Terminated by " + r.nick;
        case Status::disconnected:
          return QStringLiteral("Transfer Ended by Disconnect");
      }
  }
  return {};
}

QString TransferList::cell(quint64 key, Cell c) const {
  const Row* r = row(key);
  return r ? text(*r, c) : QString();
}

// Unlike cell, this does not check its argument: at must be an existing row.
QString TransferList::cellat(int at, Cell c) const { return text(rows_[size_t(at)], c); }

void TransferList::removerowat(int at) {
  beginRemoveRows({}, at, at);
  rows_.erase(rows_.begin() + at);
  endRemoveRows();
}

void TransferList::removeselected(const std::function<void(quint64)>& end) {
  for (int at = 0; at < count();) {
    if (!isselected(at)) {
      ++at;
      continue;
    }
    // A live transfer is ended while its row still exists, so end can look it up by key. It must
    // leave the row in place, because the next line removes whatever stands at this position.
    if (!isdead(rowat(at).status)) end(keyat(at));
    removerowat(at);
    at = 0;
  }
}

void TransferList::removedead() {
  for (int at = 0; at < count();) {
    if (isdead(rowat(at).status)) {
      removerowat(at);
      at = 0;
    } else {
      ++at;
    }
  }
}

bool TransferList::isselected(int at) const { return selection_.isRowSelected(at, {}); }

void TransferList::select(int at, bool on) {
  // The Rows flag widens the selection from column 0 to the whole row, which isRowSelected
  // requires.
  selection_.select(index(at, 0), (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                      QItemSelectionModel::Rows);
}

int TransferList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

// The nick and six cells; a valid parent has no columns because the table is flat.
int TransferList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant TransferList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= count()) return {};
  const Row& r = rows_[size_t(index.row())];
  // Column 0 is the nick, so column 1 maps to Cell 0, and the Cell values must follow the column
  // order.
  return index.column() == 0 ? r.nick : text(r, Cell(index.column() - 1));
}

QVariant TransferList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return {};
  return headers_[section];
}

TransferList::Status endstatus(bool done, bool killed) {
  using S = TransferList::Status;
  // done wins when both flags are set.
  return done ? S::done : killed ? S::terminated : S::disconnected;
}

bool isdead(TransferList::Status status) {
  using S = TransferList::Status;
  // The "Can't" errors and shuttingdown do not count as dead: removedead keeps those rows, and
  // removeselected calls end for them.
  return status == S::done || status == S::timeout || status == S::timeoutgone || status == S::terminated ||
         status == S::disconnected;
}

QString percenttext(qint64 position, qint64 size) {
  if (size <= 0) return QStringLiteral("100%");
  // The percentage is cut, not rounded: 999 of 1000 bytes reads "99%". The size check above keeps
  // an empty file from dividing by zero.
  return QString::number(qint64((long double)(position) / (long double)(size)*100.0L)) + '%';
}

double transferrate(qint64 position, double now, double started) {
  // Times are in days, hence 86400; 5,000,000 bytes in 10 seconds give 500. A span of zero or less
  // gives 0 instead of a division.
  const double seconds = (now - started) * 86400.0;
  return seconds > 0 ? double(position) / seconds * 0.001 : 0.0;
}

QString ratetext(double rate) {
  // The general decimal text cut to four characters, but never into the whole part: 352,000
  // thousands of bytes a second read "352000", not "3520".
  const QString text = QString::number(rate, 'g', 15);
  // For 12345.6 the point is at 5, so "12345" stays whole, while 1.2345 is cut to "1.23".
  const qsizetype whole = text.contains('e') ? -1 : text.indexOf('.') < 0 ? text.size() : text.indexOf('.');
  return whole > 4 ? text.left(whole) : text.left(4);
}

// Days become whole milliseconds before the division, so 1.23456 seconds give 1.235.
double elapsedseconds(double now, double since) { return std::round((now - since) * 86400000.0) / 1000.0; }
