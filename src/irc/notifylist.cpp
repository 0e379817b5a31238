/*
 * Holds the watched nicks as a table model sorted by nick, compares the server's ISON replies with
 * the marks of the rows, and carries out the page's buttons on the selected row. sendison asks
 * about the nicks, and isonreply reports only those whose mark changes, with a status line and an
 * event. Insertions, removals and resets are wrapped in Qt's begin and end calls, without which an
 * attached view would lose track of the rows. After a change of rows or selection
 * notifylistviewChange copies the nicks to the settings and works out the buttons again, so
 * selected_ has to be right before it runs.
 */
#include "irc/notifylist.h"

#include <algorithm>

#include "base/settings.h"
#include "base/statuslist.h"
#include "irc/chatrequests.h"
#include "irc/dialogfields.h"
#include "irc/serverlink.h"
#include "platform/dialogs.h"
#include "scripts/events.h"

namespace {

const QString nickprompt = QStringLiteral(
    "Most Servers allow a max of 9 characters for Nicknames.  Do not use any of these characters : "
    "',.+<>!@#$%*:;");

// button names the settings flag that shows the column, so columnbuttonClick flips the same value
// that columnshown reads.
struct Column {
  const char* caption;
  int minimum;
  bool Settings::Notify::*button;  // null: always shown
};
// The position is the column number, and column c finds its text in subitems[c - 1]. An entry left
// out would still compile and leave a null caption at the end.
constexpr Column columns[NotifyList::columncount] = {
    {"NickName", 100, nullptr},
    {"Name", 25, &Settings::Notify::namebutton},
    {"Address", 35, &Settings::Notify::addressbutton},
    {"Server", 30, &Settings::Notify::serverbutton},
    {"Idle", 20, &Settings::Notify::idlebutton},
    {"Ping", 25, &Settings::Notify::pingbutton},
    {"Time", 25, &Settings::Notify::timebutton},
    {"Version", 35, &Settings::Notify::versionbutton},
    {"Channels", 45, &Settings::Notify::channelsbutton},
};

// The insert positions are searched with this order, so rows kept in another order would make
// upper_bound return a wrong place.
bool nickbefore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

}  // namespace

// The other objects are held by reference and have to outlive the list.
NotifyList::NotifyList(ServerLink& link, Settings& settings, Dialogs& dialogs, StatusList& status,
                       Events& events, TextMeasurer& measurer, ChatRequests& chatrequests, QObject* parent)
    : QAbstractTableModel(parent),
      link_(link),
      settings_(settings),
      dialogs_(dialogs),
      status_(status),
      events_(events),
      measurer_(measurer),
      chatrequests_(chatrequests) {}

// Qt asks for the children of a cell with a valid parent; a table has none, hence 0.
int NotifyList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }

int NotifyList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columncount; }

// The image index belongs to the row and is the same in whichever column it is asked for.
QVariant NotifyList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= size()) return {};
  const Row& r = rows_[size_t(index.row())];
  if (role == imagerole) return r.imageindex;
  if (role != Qt::DisplayRole) return {};
  return index.column() == 0 ? r.nick : r.subitems[size_t(index.column() - 1)];
}

QVariant NotifyList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columncount)
    return {};
  return QString::fromLatin1(columns[section].caption);
}

Qt::ItemFlags NotifyList::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QStringList NotifyList::nicks() const {
  QStringList out;
  for (const Row& r : rows_) out << r.nick;
  return out;
}

// A row outside the list, such as the -1 of a view without a current row, means no selection.
void NotifyList::setselected(int row) {
  selected_ = row >= 0 && row < size() ? row : -1;
  notifylistviewChange();
}

// The stored nicks in the settings are emptied as well, through notifylistviewChange.
void NotifyList::clearnotifylist() {
  beginResetModel();
  rows_.clear();
  selected_ = -1;
  endResetModel();
  notifylistviewChange();
}

// With "Bob" and "dave" listed, "carl" becomes row 1, between them. maxrows is not checked here
// but in ToolButton5Click, so a stored list that is longer still loads in full.
int NotifyList::addnotifynick(const QString& nick) {
  // The rows stay sorted by nick; a nick listed already goes after its equals.
  const auto at = std::upper_bound(rows_.begin(), rows_.end(), nick,
                                   [](const QString& n, const Row& r) { return nickbefore(n, r.nick); });
  const int row = int(at - rows_.begin());
  beginInsertRows({}, row, row);
  Row added;
  added.nick = nick;
  // The position was found before beginInsertRows, so nothing that reacts to that call may change
  // rows_.
  rows_.insert(at, std::move(added));
  endInsertRows();
  selected_ = row;
  notifylistviewChange();
  emit rowFocused(row);
  return row;
}

void NotifyList::loadnicks(const QStringList& list) {
  // The list may be the stored one, which every added row rewrites.
  const QStringList stored = list;
  for (const QString& n : stored) addnotifynick(n);
  // Adding a nick does not fit the columns, so it is done once for the whole list.
  notifycolumnsfit();
  // A loaded list starts at its first row, whichever row was added last.
  if (size() > 0) {
    selected_ = 0;
    notifylistviewChange();
    emit rowFocused(0);
  }
  // With an empty list nothing above has updated the buttons.
  notifybuttonsupdate();
}

void NotifyList::sendison() {
  const QString all = nicks().join(' ');
  if (!all.isEmpty()) link_.sendtoserver("ISON " + all);
}

void NotifyList::notifylistreset() {
  for (Row& r : rows_) {
    r.imageindex = offline;
    r.subitems.fill(QString());
  }
  // One change for the whole list, however long.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(size() - 1, columncount - 1));
  notifycolumnsfit();
  notifylistviewChange();
}

// The mark has to be set first: clearsubitems announces the whole row as changed, which brings the
// new mark to the view as well.
void NotifyList::setstate(int row, int imageindex) {
  rows_[size_t(row)].imageindex = imageindex;
  clearsubitems(row);
}

void NotifyList::clearsubitems(int row) {
  rows_[size_t(row)].subitems.fill(QString());
  emit dataChanged(index(row, 0), index(row, columncount - 1));
}

void NotifyList::isonreply(const QString& nicklist) {
  // The blanks on both sides make only whole nicks match: " ann bob " contains " ann " but not "
  // an ".
  const QString padded = ' ' + nicklist.toLower() + ' ';
  // Read once before the loop, so that all arrivals of one reply are worded alike even if Tag
  // changes meanwhile.
  const bool first = Tag;
  // The status lines and events may run scripts that change the list: its size is read each step.
  for (int row = 0; row < size(); ++row) {
    // A copy, since the row may be gone by the time the nick is used for the event or the signal.
    const QString n = nick(row);
    const bool there = padded.contains(' ' + n.toLower() + ' ');
    if (!there && isonline(row)) {
      // The mark changes before the line and the event go out, so whatever they set off finds the
      // new state.
      setstate(row, offline);
      status_.addstatusline(n + " has Left IRC.");
      events_.fireevent(nullptr, "a user on your notify list as left irc", {n});
    } else if (there && !isonline(row)) {
      setstate(row, online);
      status_.addstatusline(n + (first ? " is on IRC." : " has joined IRC."));
      events_.fireevent(nullptr, "a user on your notify list has joined irc", {n});
      emit radarrefreshasked(n);
    }
  }
  Tag = false;
  notifylistviewChange();
}

// Column 0 is answered before the table is read, because its button pointer is null. Columns
// outside the table count as hidden.
bool NotifyList::columnshown(int column) const {
  if (column <= 0 || column >= columncount) return column == 0;
  return settings_.notify.*columns[column].button;
}

// For the Idle column with its minimum of 20, a widest text of 32 gives 32 + 15 = 47, and texts of
// at most 20 give 35.
void NotifyList::notifycolumnsfit() {
  for (int c = 0; c < columncount; ++c) {
    int need = columns[c].minimum;
    for (int row = 0; row < size(); ++row)
      need = std::max(need, measurer_.width(c == 0 ? nick(row) : subitem(row, c), font));
    widths_[size_t(c)] = columnshown(c) ? need + 15 : 0;
  }
  emit columnsFitted();
}

void NotifyList::notifybuttonsupdate() {
  Buttons b;
  // Checked before isonline is asked, which would otherwise index rows_ with -1.
  const bool any = selected_ >= 0 && selected_ < size();
  b.ToolButton5 = size() < maxrows;
  b.ToolButton18 = b.ToolButton19 = any;
  b.ToolButton23 = b.ToolButton24 = b.ToolButton26 = any && isonline(selected_);
  // The signal is sent only when a state differs, so calling this often costs the page nothing.
  if (b == buttons_) return;
  buttons_ = b;
  emit buttonsChanged();
}

void NotifyList::notifylistviewChange() {
  // NOTIFY/notifies follows the rows, in list order.
  settings_.notify.notifies = nicks();
  notifybuttonsupdate();
}

// Case is ignored and gaps are not filled: with "newnick0" and "NewNick3" listed the proposal is
// "NewNick4", and with no such nick it is "NewNick1". The search ends at 100, so the number never
// exceeds 101.
QString NotifyList::proposednick() const {
  int largest = 0;
  for (int n = 0; n <= 100; ++n) {
    const QString wanted = QStringLiteral("newnick") + QString::number(n);
    for (const Row& r : rows_)
      if (r.nick.toLower() == wanted) largest = n;
  }
  return QStringLiteral("NewNick") + QString::number(largest + 1);
}

// The dialog writes its answer into fields. Callers take an empty result as a sign to leave the
// list alone.
QString NotifyList::asknick(const QString& caption, const QString& nick) {
  TnickformFields fields{.caption = caption, .Label1 = nickprompt, .Edit1 = nick};
  dialogs_.execDialog(fields);
  return fields.nickformresult;
}

void NotifyList::ToolButton5Click() {
  // The button is off at the limit; a click that still comes (a script, a queued event) adds
  // nothing beyond it.
  if (size() >= maxrows) return;
  const QString n = asknick(QStringLiteral("Add Nickname"), proposednick());
  // The size is tested again because rows may have been added while the dialog was open.
  if (!n.isEmpty() && size() < maxrows) addnotifynick(n);
}

void NotifyList::ToolButton18Click() {
  if (selected_ < 0) return;
  const QString old = nick(selected_);
  const QString n = asknick(QStringLiteral("Edit Nickname"), old);
  // The list may have changed while the dialog was open.
  if (n.isEmpty() || selected_ < 0 || nick(selected_) != old) return;
  // The row is copied before it is removed, so its mark and columns move with it to the sorted
  // place of the new nick.
  Row r = rows_[size_t(selected_)];
  r.nick = n;
  removerow(selected_);
  const auto at = std::upper_bound(rows_.begin(), rows_.end(), n,
                                   [](const QString& a, const Row& b) { return nickbefore(a, b.nick); });
  const int row = int(at - rows_.begin());
  beginInsertRows({}, row, row);
  rows_.insert(at, std::move(r));
  endInsertRows();
  // Set only after the insertion, since a view may have moved selected_ during the removal.
  selected_ = row;
  notifylistviewChange();
  emit rowFocused(row);
}

void NotifyList::removerow(int row) {
  // A view that follows the list moves its selection while the row goes, which sets selected_.
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

void NotifyList::ToolButton19Click() {
  if (selected_ < 0) return;
  removerow(selected_);
  // The selection goes to the last row, not to a neighbour of the deleted one. For a list now
  // empty this gives -1, which means none.
  selected_ = size() - 1;
  if (selected_ >= 0) emit rowFocused(selected_);
  notifylistviewChange();
}

void NotifyList::ToolButton23Click() {
  if (selected_ < 0) return;
  const QString n = nick(selected_);
  emit radarrefreshasked(n);
  // The refresh may have changed the list: the row is found again.
  for (int row = 0; row < size(); ++row)
    if (nick(row) == n) {
      clearsubitems(row);
      break;
    }
}

void NotifyList::ToolButton24Click() {
  if (selected_ >= 0) emit dccchatasked(nick(selected_));
}

void NotifyList::ToolButton26Click() {
  if (selected_ >= 0) chatrequests_.openprivatechat(nick(selected_));
}

// Column 0 has no flag to flip; refusing it keeps the null pointer in its entry from being used.
void NotifyList::columnbuttonClick(int column) {
  if (column < 1 || column >= columncount) return;
  bool& down = settings_.notify.*columns[column].button;
  down = !down;
  notifycolumnsfit();
}

// An answer for a nick no longer listed changes nothing. The widths stay as they are until the
// next notifycolumnsfit.
void NotifyList::setsubitem(const QString& nick, int column, const QString& text) {
  if (column < 1 || column >= columncount) return;
  for (int row = 0; row < size(); ++row) {
    if (rows_[size_t(row)].nick.compare(nick, Qt::CaseInsensitive) != 0) continue;
    rows_[size_t(row)].subitems[size_t(column - 1)] = text;
    emit dataChanged(index(row, column), index(row, column));
  }
}
