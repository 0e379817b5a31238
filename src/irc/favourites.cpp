/*
 * Backs a table view with the favourite rows held in the settings, so a change made here is at
 * once a change to what the settings hold. Added, edited and loaded rows pass through storable(),
 * which strips the characters the stored form cannot carry. The button handlers change the rows or
 * hand a request to the link, the join requests or the browser. They share selected_, a row index
 * or -1, which has to be adjusted whenever rows move. setfavoritebuttons() then derives the button
 * states from the selection, the rows and the login. loaded() has to run after the settings are
 * read.
 */
#include "irc/favourites.h"

#include "base/statuslist.h"
#include "base/wwwdde.h"
#include "irc/chatrequests.h"
#include "irc/serverlink.h"
#include "platform/dialogs.h"

namespace {

// Strictly greater, so equal channels do not count as "after": a backward scan stops behind them
// and a new row lands last among its equals.
bool sortsafter(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; }

Settings::Favorite storable(Settings::Favorite f) {
  for (QString* s : {&f.channel, &f.description, &f.password, &f.website, &f.commands}) *s = favoritefield(*s);
  return f;
}

}  // namespace

QString favoritefield(const QString& text) {
  QString out = text;
  out.removeIf([](QChar c) { return c.unicode() == 0x82 || c.unicode() == 1 || c == '\r' || c == '\n'; });
  return out;
}

QString cuttext(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  // Example: "a" followed by one surrogate pair has size 3. With n = 2 the cut would fall inside
  // the pair, so n drops to 1 and "a" is returned. The n > 0 test keeps at(-1) from being read.
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return text.left(n);
}

Favourites::Favourites(Settings& settings, ServerLink& link, Dialogs& dialogs, StatusList& status,
                       ChatRequests& requests, TWwwDde& www, QObject* parent)
    : QAbstractTableModel(parent),
      settings_(settings),
      link_(link),
      dialogs_(dialogs),
      status_(status),
      requests_(requests),
      www_(www) {
  // Join follows the login.
  connect(&link_, &ServerLink::controlsChanged, this, &Favourites::setfavoritebuttons);
}

int Favourites::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }
int Favourites::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columncount; }

QVariant Favourites::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= size() || role != Qt::DisplayRole) return {};
  const Settings::Favorite& f = at(index.row());
  switch (index.column()) {
    case 0:
      return f.channel;
    case 1:
      return f.description;
    case 2:
      // Counting UCS-4 code points gives a surrogate pair one star instead of two.
      return QString(f.password.toUcs4().size(), '*');
    case 3:
      return f.website;
    default:
      return f.commands;
  }
}

QVariant Favourites::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* captions[] = {"Channel", "Description", "Password", "Website",
                                   "Commands to Perform on Joining"};
  return section >= 0 && section < columncount ? QString::fromLatin1(captions[section]) : QVariant();
}

Qt::ItemFlags Favourites::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void Favourites::loaded() {
  // Each stored row is sorted in as it is read: equal channels keep their stored order.
  beginResetModel();
  // A copy, because rows() is emptied next and then refilled from it.
  QList<Settings::Favorite> read = rows();
  rows().clear();
  for (const Settings::Favorite& f : read) {
    // Insertion from the end: stored #b, #A, #a become #A, #a, #b. Rows that are already in order
    // need one comparison each.
    qsizetype at = rows().size();
    while (at > 0 && sortsafter(rows()[at - 1].channel, f.channel)) --at;
    rows().insert(at, storable(f));
  }
  selected_ = size() > 0 ? 0 : -1;
  endResetModel();
  setfavoritebuttons();
}

void Favourites::setselected(int row) {
  // A row out of range clears the selection, but while the list has rows setfavoritebuttons() at
  // once moves it to the last one and emits rowFocused.
  selected_ = row >= 0 && row < size() ? row : -1;
  setfavoritebuttons();
}

void Favourites::focusrow(int row) {
  // Set before the signal, so a slot that asks selected() gets the new row.
  selected_ = row;
  emit rowFocused(row);
}

int Favourites::addfavorite(const Settings::Favorite& row) {
  const Settings::Favorite f = storable(row);
  int at = size();
  while (at > 0 && sortsafter(rows()[at - 1].channel, f.channel)) --at;
  beginInsertRows({}, at, at);
  rows().insert(at, f);
  endInsertRows();
  // Keeps the selection on the same favourite: with row 1 selected, an insert at 1 pushes that
  // favourite to 2. No selection (-1) is below any insert position and stays.
  if (selected_ >= at) ++selected_;
  return at;
}

void Favourites::setfavoritebuttons() {
  if (selected_ < 0 && size() > 0) focusrow(size() - 1);
  Buttons b;
  b.ToolButton48 = selected_ >= 0 && !at(selected_).website.isEmpty();
  const bool rowchosen = size() > 0 && selected_ >= 0;
  b.ToolButton9 = b.ToolButton22 = b.ToolButton32 = rowchosen;
  b.ToolButton31 = true;
  if (!link_.loggedin()) b.ToolButton9 = false;
  // The signal goes out only on a real change, so this may be called after every action.
  if (b == buttons_) return;
  buttons_ = b;
  emit buttonsChanged();
}

void Favourites::ToolButton31Click() {
  TfavformzFields f;
  f.caption = QStringLiteral("Add Channel to Favorites List");
  dialogs_.execDialog(f);
  // The empty test comes before the "#" is added; afterwards an empty name would pass as "#".
  if (f.favresult != 1 || f.favchannel.isEmpty()) return;
  QString channel = f.favchannel;
  if (!channel.startsWith('#')) channel.prepend('#');
  focusrow(addfavorite({channel, f.favdescription, f.favpassword, f.favwebsite, f.favperform}));
  setfavoritebuttons();
}

void Favourites::ToolButton32Click() {
  if (selected_ < 0) return;
  const int row = selected_;
  // A copy and not a reference, since it is compared with the row after the dialog closes.
  const Settings::Favorite old = at(row);
  TfavformzFields f;
  f.caption = QStringLiteral("Edit Favorite Channel");
  f.Edit5 = old.channel;
  f.Edit20 = old.description;
  f.Edit6 = old.password;
  f.Edit1 = old.website;
  f.Edit2 = old.commands;
  dialogs_.execDialog(f);
  // The list may have changed while the dialog was open.
  if (f.favresult != 1 || row >= size() || !(at(row) == old)) return;
  // The row is replaced where it stands; a changed channel name does not move it.
  rows()[row] = storable({f.favchannel, f.favdescription, f.favpassword, f.favwebsite, f.favperform});
  emit dataChanged(index(row, 0), index(row, columncount - 1));
  focusrow(row);
  setfavoritebuttons();
}

void Favourites::ToolButton22Click() {
  if (selected_ < 0) return;
  const int row = selected_;
  beginRemoveRows({}, row, row);
  rows().removeAt(row);
  endRemoveRows();
  // Cleared first, so an emptied list ends at -1. Otherwise the row above takes the focus, or the
  // new row 0 when the top one went.
  selected_ = -1;
  if (size() > 0) focusrow(row > 0 ? row - 1 : 0);
  setfavoritebuttons();
}

void Favourites::ToolButton9Click() {
  // The login is tested again because a double click on a row gets here without the button.
  if (!link_.loggedin() || selected_ < 0) return;
  const Settings::Favorite& f = at(selected_);
  requests_.joinchannel(f.password.isEmpty() ? f.channel : f.channel + ' ' + f.password);
}

void Favourites::ToolButton48Click() {
  if (selected_ < 0) return;
  const QString site = at(selected_).website;
  if (!site.isEmpty()) www_.openurl(site);
}

void Favourites::ToolButton44Click() {
  if (!link_.loggedin()) return;
  // invite_ is a member and lives on between calls, so the result of an earlier invitation must
  // not count for this one.
  invite_.invresult = 0;
  dialogs_.execDialog(invite_);
  if (invite_.invresult != 1 || invite_.invnick.isEmpty() || invite_.invchannel.isEmpty()) return;
  link_.sendtoserver("INVITE " + invite_.invnick + ' ' + invite_.invchannel);
  status_.addstatusline("Invited " + invite_.invnick + " to " + invite_.invchannel + ".");
}

void Favourites::Button5Click() {
  QString channel = controls.Edit5.trimmed();
  const QString key = controls.Edit6.trimmed();
  // Channel and key travel as one text: "chat" with key "pw" becomes "#chat pw".
  if (!key.isEmpty()) channel += ' ' + key;
  if (!channel.isEmpty() && !channel.startsWith('#')) channel.prepend('#');
  requests_.joinchannel(channel);
}

void Favourites::pressedbelowrows() {
  if (size() > 0) focusrow(size() - 1);
}

void Favourites::addfromchannellist(const QString& channel, const QString& topic) {
  addfavorite({channel, topic, {}, {}, {}});
}
