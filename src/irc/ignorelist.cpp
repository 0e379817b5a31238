/*
 * Keeps the ignored users as table rows sorted by nick and decides for an incoming line whether it
 * is dropped. gate() asks the rows first and then the flood records; a completed flood goes
 * through addignore() like a request by hand. ignoretimerTimer() counts the timed rows down and
 * passes expired ones to removeignore(). Rows, key counts and selection have to change together,
 * which insertrow(), erase() and Button4Click() see to. Script events fire in the middle of adding
 * and removing, so a row is found again by its id and not by its position.
 */
#include "irc/ignorelist.h"

#include <algorithm>

#include "base/settings.h"
#include "base/statuslist.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "scripts/events.h"

namespace {

// The minutes of each ComboBox1 item; 0 is "Permanent".
constexpr int choiceminutes[] = {1, 2, 5, 10, 20, 40, 60, 0};

QString timetext(int minutes) {
  if (minutes <= 0) return QStringLiteral("Permanent");
  return minutes == 1 ? QStringLiteral("1 minute") : QString::number(minutes) + " minutes";
}

// Counts the rows per key: two rows with the same address give 2, and removing one leaves 1, so
// the other is still found. Empty texts are not entered, as a missing address must not match.
void addkey(QHash<size_t, int>& keys, const QString& lower) {
  if (!lower.isEmpty()) ++keys[qHash(lower)];
}

void removekey(QHash<size_t, int>& keys, const QString& lower) {
  if (lower.isEmpty()) return;
  const auto it = keys.find(qHash(lower));
  if (it != keys.end() && --*it <= 0) keys.erase(it);
}

}  // namespace

// The order has to agree with choiceminutes, because the chosen item's index is looked up there.
const QStringList& IgnoreList::ignoretimes() {
  static const QStringList items = {"1 minute",   "2 minutes",  "5 minutes",  "10 minutes",
                                    "20 minutes", "40 minutes", "60 minutes", "Permanent"};
  return items;
}

IgnoreList::IgnoreList(Settings& settings, ServerLink& link, OwnNicks& nicks, StatusList& status, Events& events,
                       Clock& clock, QObject* parent)
    : QAbstractTableModel(parent),
      settings_(settings),
      link_(link),
      nicks_(nicks),
      status_(status),
      events_(events),
      clock_(clock) {
  ignoretimer.setHandler([this] { ignoretimerTimer(); });
}

int IgnoreList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }
int IgnoreList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columncount; }

QVariant IgnoreList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= size() || role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0:
      return nick(index.row());
    case 1:
      return address(index.row());
    default:
      return timeleft(index.row());
  }
}

QVariant IgnoreList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* captions[] = {"Nickname", "Address", "Time Left"};
  return section >= 0 && section < columncount ? QString::fromLatin1(captions[section]) : QVariant();
}

Qt::ItemFlags IgnoreList::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString IgnoreList::timeleft(int row) const { return timetext(rows_[size_t(row)].minutes); }

bool IgnoreList::isignored(const QString& nick, const QString& userhost) const {
  // Spares the lower-casing and hashing when there is nothing to match.
  if (rows_.empty()) return false;
  const QString n = nick.toLower();
  const QString a = userhost.toLower();
  return ignoredlower(n, qHash(n), a, qHash(a));
}

// Expects both texts in lower case and keys hashed from them, since the key tables hold hashes of
// lower-cased text. Most work ends at the two hash lookups; only a hit walks the rows, where the
// text comparison rules out an equal hash of a different name.
bool IgnoreList::ignoredlower(const QString& nicklower, size_t nickkey, const QString& userhost,
                              size_t addresskey) const {
  if (rows_.empty()) return false;
  // A row without an address (one loaded at start-up) matches by its nick alone.
  const bool nickhit = nickkeys_.contains(nickkey);
  const bool addresshit = !userhost.isEmpty() && addresskeys_.contains(addresskey);
  if (!nickhit && !addresshit) return false;
  return std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) {
    return (nickhit && r.nick.compare(nicklower, Qt::CaseInsensitive) == 0) ||
           (addresshit && !r.address.isEmpty() && r.address.compare(userhost, Qt::CaseInsensitive) == 0);
  });
}

bool IgnoreList::gate(const QString& target, const QString& nick, const QString& nicklower,
                      const QString& userhost) {
  // The user@host is hashed once for both the list and the flood records.
  const size_t addresskey = qHash(userhost);
  // A sender already ignored is dropped here and does not reach the flood count.
  if (!rows_.empty() && ignoredlower(nicklower, qHash(nicklower), userhost, addresskey)) return true;
  return settings_.ignore.CheckBox3 && floodcheck(target, nick, userhost, addresskey);
}

void IgnoreList::insertrow(Row row) {
  // The list is sorted by nick; a new row goes after those that sort equal.
  auto at = std::upper_bound(rows_.begin(), rows_.end(), row, [](const Row& a, const Row& b) {
    return a.nick.compare(b.nick, Qt::CaseInsensitive) < 0;
  });
  const int index = int(at - rows_.begin());
  beginInsertRows({}, index, index);
  // The keys are taken before the row is moved into the vector, which leaves its strings
  // unspecified.
  addkey(nickkeys_, row.nick.toLower());
  addkey(addresskeys_, row.address.toLower());
  rows_.insert(at, std::move(row));
  endInsertRows();
  if (selected_ >= index) ++selected_;
}

void IgnoreList::erase(int row) {
  beginRemoveRows({}, row, row);
  // The keys are read from the row, so they must go before it does.
  removekey(nickkeys_, rows_[size_t(row)].nick.toLower());
  removekey(addresskeys_, rows_[size_t(row)].address.toLower());
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
  // Removing the selected row leaves no selection; removing one above it shifts the index down,
  // from 3 to 2 for example.
  if (selected_ == row)
    selected_ = -1;
  else if (selected_ > row)
    --selected_;
}

void IgnoreList::setbuttons(bool on) {
  if (buttons_ == on) return;
  buttons_ = on;
  emit buttonsChanged();
}

void IgnoreList::focusfirst() {
  selected_ = rows_.empty() ? -1 : 0;
  if (selected_ == 0) emit rowFocused(0);
}

void IgnoreList::storepermanent() {
  QStringList nicks;
  // Only nicks are kept, so a permanent row comes back through loadignores() without its address.
  for (const Row& r : rows_)
    if (r.minutes == 0) nicks.append(r.nick);
  settings_.ignore.permanent = nicks;
}

void IgnoreList::addignore(const QString& nick, const QString& userhost, int minutes) {
  // Loading skips the row limit and the duplicate test, and further down the notice and the event.
  if (!loadingignores_) {
    if (size() >= maxrows) return;
    if (isignored(nick, userhost)) {
      status_.addstatusline("Already ignoring " + userhost + " (" + nick + ").");
      return;
    }
  }
  if (minutes < 0) {
    // No choice made stands for the last item, "Permanent".
    const int choice = settings_.ignore.ComboBox1;
    // Item 3 gives 10 minutes; -1 or an index past the end gives 0, which is permanent.
    minutes = choice >= 0 && choice < int(std::size(choiceminutes)) ? choiceminutes[choice] : 0;
  }
  // Ids count up and are not given out again, so an id held across an event cannot point to a
  // newer row.
  insertrow({nick, userhost, minutes, ++nextid_});
  storepermanent();
  if (loadingignores_) return;
  // Switched on for a permanent row too; the first tick that finds no timed row switches it off.
  ignoretimer.setEnabled(true);
  setbuttons(true);
  focusfirst();
  status_.addstatusline("Now Ignoring " + nick + " " + userhost);
  events_.fireevent(nullptr, "Ignoring User", {nick, userhost});
}

void IgnoreList::loadignores(const QStringList& nicks) {
  // A copy: the stored nicks follow the rows as they are added.
  const QStringList stored = nicks;
  loadingignores_ = true;
  for (const QString& nick : stored) addignore(nick, QString(), 0);
  loadingignores_ = false;
}

void IgnoreList::removeignore(int row) {
  if (row < 0 || row >= size()) return;
  // A copy, since the event's handlers may change rows_ and a reference could dangle. The row is
  // still listed while they run, so for them the user counts as ignored.
  const Row r = rows_[size_t(row)];
  events_.fireevent(nullptr, "User UnIgnored", {r.nick, r.address});
  status_.addstatusline(r.nick + " is now off the Ignore List");
  // The event's handlers may have changed the list: the row is found again by its id.
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& x) { return x.id == r.id; });
  if (it != rows_.end()) erase(int(it - rows_.begin()));
  storepermanent();
  if (rows_.empty()) {
    ignoretimer.setEnabled(false);
    setbuttons(false);
  } else {
    setbuttons(true);
    focusfirst();
  }
}

void IgnoreList::Button10Click() {
  if (selected_ >= 0) removeignore(selected_);
}

// Empties everything in one reset, without an event or status line per row. The timer is left to
// stop itself at its next tick.
void IgnoreList::Button4Click() {
  beginResetModel();
  rows_.clear();
  nickkeys_.clear();
  addresskeys_.clear();
  selected_ = -1;
  endResetModel();
  storepermanent();
}

void IgnoreList::ignoretimerTimer() {
  // Each timed row once, by its id: removing one (and the event that fires) moves the others.
  std::vector<quint64> timed;
  for (const Row& r : rows_)
    if (r.minutes > 0) timed.push_back(r.id);
  for (const quint64 id : timed) {
    const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& x) { return x.id == id; });
    // An event fired for an earlier row may already have taken this one away.
    if (it == rows_.end()) continue;
    const int row = int(it - rows_.begin());
    // A row with 1 minute left goes at this tick, one with 2 at the next.
    if (--it->minutes <= 0)
      removeignore(row);
    else
      emit dataChanged(index(row, 2), index(row, 2));
  }
  // Judged by the rows timed when the tick began, so after the last one expires beside permanent
  // rows the timer runs one more tick.
  if (timed.empty()) ignoretimer.setEnabled(false);
}

bool IgnoreList::floodcheck(const QString& target, const QString& nick, const QString& userhost) {
  return floodcheck(target, nick, userhost, qHash(userhost));
}

bool IgnoreList::floodcheck(const QString& target, const QString& nick, const QString& userhost, size_t key) {
  const qint64 now = clock_.monotonicms();
  // With a limit of 5 the first line opens the record and the next five raise its count to 5, so
  // the sixth line within the window is the flood.
  if (!flood_.countline(key, now, settings_.ignore.SpinEdit2)) return false;
  status_.addstatusline("WARNING!  " + nick + " is Flooding you and has been placed on the Ignore List.");
  // -1 takes the time chosen in ComboBox1. Even when the list is full and no row is added, the
  // flooding line is still dropped, as every path from here returns true.
  addignore(nick, userhost, -1);
  events_.fireevent(nullptr, "You are being Flooded", {nick, userhost});
  // A flood in a channel ends here; only one sent to the own nick goes on to change it.
  if (target.startsWith('#')) return true;
  // A private flood moves the own nick on; several flooders in a row do not drive a loop of
  // NICK lines.
  if (nickchanged_ && now - lastnickchange_ < nickchangeinterval) return true;
  const QString next = nicks_.nextnickname(link_.mynick());
  // Without a different nick to move to, nothing is recorded, so the next private flood may try
  // again at once.
  if (next.isEmpty() || next == link_.mynick()) return true;
  // The flag is needed beside the time: lastnickchange_ starts at 0, and at a clock reading of
  // 30000 ms the first change would look as if it came too soon after another.
  nickchanged_ = true;
  lastnickchange_ = now;
  status_.addstatusline("WARNING!  Due to Flooding, your Nickname is being changed to " + next + ".");
  nicks_.usenickname(next);
  return true;
}

void IgnoreList::SpinEdit2Change() { clearflooditems(); }
