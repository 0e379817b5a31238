#include "irc/floodrecords.h"

void FloodRecords::sweep(qint64 now) {
  // The oldest records go while they are out of the window, or while the records are full; an
  // entry whose record a flood freed already is passed over.
  while (!order_.empty()) {
    const Entry& e = order_.front();
    const auto it = records_.constFind(e.userhost);
    if (it != records_.constEnd() && it->id == e.id) {
      if (now - e.firstline < window && records_.size() < maxrecords) break;
      records_.erase(it);
    }
    order_.pop_front();
  }
}

bool FloodRecords::countline(const QString& userhost, const QString& nick, qint64 now, int limit) {
  sweep(now);
  const auto it = records_.find(userhost);
  if (it == records_.end()) {
    const quint64 id = ++nextid_;
    records_.insert(userhost, Record{nick, 0, now, id});
    order_.push_back({now, userhost, id});
    return false;
  }
  ++it->count;
  it->nick = nick;
  if (it->count < limit || now - it->firstline >= window) return false;
  records_.erase(it);
  return true;
}

void FloodRecords::clear() {
  records_.clear();
  order_.clear();
}

QString FloodRecords::nick(const QString& userhost) const { return records_.value(userhost).nick; }
