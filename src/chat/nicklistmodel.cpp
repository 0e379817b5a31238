/*
 * Keeps two parallel vectors in one sorted order, the entries as shown and their lower-cased keys,
 * so that a nick is found by binary search on the keys. A single change finds its row, then
 * inserts or erases in both vectors between the model's begin and end calls; a new letter or nick
 * means removal and fresh insertion, since the sort position may move. A batch is sorted by itself
 * and merged in one pass. Mode bits that the letter cannot show wait in a side table under the
 * lower-cased nick.
 */
#include "chat/nicklistmodel.h"

#include <QSet>
#include <algorithm>
#include <numeric>

namespace {

constexpr QChar letters[] = {u'a', u'b', u'c'};
constexpr quint8 opbit = 1, voicebit = 2;

quint8 bitsof(QChar letter) { return letter == u'a' ? opbit : letter == u'b' ? voicebit : 0; }
// Operator wins over voice: bits 3 give "a", 2 gives "b", 0 gives "c". Only 3 does not survive the
// way back through bitsof, so it is the one value setmode ever stores in held_.
QChar letterof(quint8 bits) { return bits & opbit ? u'a' : bits & voicebit ? u'b' : u'c'; }

// Ignoring case first, then exact, so equal keys still have one order.
bool before(const QString& ka, const QString& a, const QString& kb, const QString& b) {
  const int c = ka.compare(kb);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

int NickListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }

QVariant NickListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= size() || role != Qt::DisplayRole) return {};
  return entries_[size_t(index.row())];
}

QStringList NickListModel::entries() const { return QStringList(entries_.begin(), entries_.end()); }

size_t NickListModel::lowerbound(const QString& key, const QString& entry) const {
  size_t lo = 0, hi = keys_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (before(keys_[mid], entries_[mid], key, entry))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

int NickListModel::findkey(const QString& key) const {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  return at != keys_.end() && *at == key ? int(at - keys_.begin()) : -1;
}

int NickListModel::findnick(const QString& nick) const {
  if (nick.isEmpty()) return -1;
  const QString lower = nick.toLower();
  // The letter leads the sort key, so a nick may stand in three places, and each takes its own
  // binary search.
  for (const QChar letter : letters) {
    const int row = findkey(letter + lower);
    if (row >= 0) return row;
  }
  return -1;
}

bool NickListModel::addentry(const QString& entry) {
  if (entry.size() < 2 || contains(entry.mid(1))) return false;
  const QString key = keyof(entry);
  const size_t at = lowerbound(key, entry);
  beginInsertRows({}, int(at), int(at));
  entries_.insert(entries_.begin() + qsizetype(at), entry);
  keys_.insert(keys_.begin() + qsizetype(at), key);
  endInsertRows();
  return true;
}

// The row must exist. held_ is left alone, so callers that take an entry out and put it back
// decide what becomes of the extra bits.
void NickListModel::removeat(int row) {
  beginRemoveRows({}, row, row);
  entries_.erase(entries_.begin() + row);
  keys_.erase(keys_.begin() + row);
  endRemoveRows();
}

bool NickListModel::removenick(const QString& nick) {
  const int row = findnick(nick);
  if (row < 0) return false;
  removeat(row);
  held_.remove(nick.toLower());
  return true;
}

bool NickListModel::renamenick(const QString& oldnick, const QString& newnick) {
  const int row = findnick(oldnick);
  if (row < 0 || newnick.isEmpty()) return false;
  const QString entry = entries_[size_t(row)].at(0) + newnick;
  // The old entry goes first: a rename that changes only case, "Bob" to "bob", would otherwise be
  // refused by addentry as already listed.
  removeat(row);
  addentry(entry);
  if (const auto bits = held_.take(oldnick.toLower())) held_.insert(newnick.toLower(), bits);
  return true;
}

bool NickListModel::setletter(const QString& nick, QChar letter) {
  const int row = findnick(nick);
  if (row < 0) return false;
  const QString entry = letter + entries_[size_t(row)].mid(1);
  removeat(row);
  addentry(entry);
  // From here on the letter alone tells the modes; a leftover 3 would be the starting point of the
  // next setmode.
  held_.remove(nick.toLower());
  return true;
}

bool NickListModel::setmode(const QString& nick, QChar mode, bool set) {
  const int row = findnick(nick);
  if (row < 0) return false;
  const QString key = nick.toLower();
  const QChar letter = entries_[size_t(row)].at(0);
  // An operator "aBob" given voice has 1 | 2 = 3, which still shows "a", so the row stays and 3 is
  // held. Losing operator then gives 3 & ~1 = 2: the entry becomes "bBob" and the held value is
  // dropped.
  quint8 bits = held_.value(key, bitsof(letter));
  const quint8 bit = mode == u'o' ? opbit : voicebit;
  bits = set ? bits | bit : bits & ~bit;
  const QChar shown = letterof(bits);
  if (shown != letter) {
    const QString entry = shown + entries_[size_t(row)].mid(1);
    removeat(row);
    addentry(entry);
  }
  if (bits == bitsof(shown))
    held_.remove(key);
  else
    held_.insert(key, bits);
  return true;
}

int NickListModel::addentries(const QStringList& entries) {
  std::vector<QString> added, addedkeys;
  QSet<QString> batch;
  for (const QString& e : entries) {
    if (e.size() < 2) continue;
    const QString nick = e.mid(1).toLower();
    if (batch.contains(nick) || contains(nick)) continue;
    batch.insert(nick);
    added.push_back(e);
    addedkeys.push_back(keyof(e));
  }
  // Nothing new means no reset, which would cost views their selection and scroll position.
  if (added.empty()) return 0;
  std::vector<size_t> order(added.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return before(addedkeys[a], added[a], addedkeys[b], added[b]); });
  // One merge of the two sorted runs, one change of the model.
  std::vector<QString> entries2, keys2;
  entries2.reserve(entries_.size() + added.size());
  keys2.reserve(entries2.capacity());
  size_t i = 0, j = 0;
  while (i < entries_.size() || j < order.size()) {
    const bool takenew =
        i == entries_.size() ||
        (j < order.size() && before(addedkeys[order[j]], added[order[j]], keys_[i], entries_[i]));
    if (takenew) {
      entries2.push_back(std::move(added[order[j]]));
      keys2.push_back(std::move(addedkeys[order[j]]));
      ++j;
    } else {
      entries2.push_back(std::move(entries_[i]));
      keys2.push_back(std::move(keys_[i]));
      ++i;
    }
  }
  beginResetModel();
  entries_ = std::move(entries2);
  keys_ = std::move(keys2);
  endResetModel();
  return int(order.size());
}

void NickListModel::clear() {
  beginResetModel();
  entries_.clear();
  keys_.clear();
  held_.clear();
  endResetModel();
}
