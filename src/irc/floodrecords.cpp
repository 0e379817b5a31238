#include "irc/floodrecords.h"

void FloodRecords::sweep(qint64 now) {
  // The oldest records go while they are out of the window, or while the records are full; an
  // entry whose record a flood freed already is passed over.
  while (!order_.empty()) {
    const Entry& e = order_.front();
    if (now - e.firstline < window && records_.size() < maxrecords) break;
    const auto it = records_.constFind(e.key);
    if (it != records_.constEnd() && it->id == e.id) records_.erase(it);
    order_.pop_front();
  }
}

bool FloodRecords::countline(size_t key, qint64 now, int limit) {
  sweep(now);
  const auto it = records_.find(key);
  if (it == records_.end()) {
    const quint32 id = ++nextid_;
    records_.insert(key, Record{now, id, 0});
    order_.push_back({now, key, id});
    return false;
  }
  ++it->count;
  if (it->count < limit || now - it->firstline >= window) return false;
  records_.erase(it);
  return true;
}

void FloodRecords::clear() {
  records_.clear();
  order_.clear();
}

int FloodRecords::count(const QString& userhost) const {
  const auto it = records_.constFind(qHash(userhost));
  return it != records_.constEnd() ? it->count : -1;
}
