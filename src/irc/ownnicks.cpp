/*
 * Keeps the user's nicknames in a string list model and applies the chosen one through the server
 * link. Edits and double clicks act on the current row, deletion on the selected rows. A chosen
 * nick ends in usenickname, which sets it at once while offline but only sends a request while
 * connected. Loading fills the list first, because the last used nick is then looked up in it.
 */
#include "irc/ownnicks.h"

#include "base/settings.h"
#include "base/statuslist.h"
#include "irc/dialogfields.h"
#include "irc/serverlink.h"
#include "platform/dialogs.h"

namespace {
const QString nickprompt = QStringLiteral(
    "Most Servers allow a max of 9 characters for Nicknames.  To use the Nickname later, double-click "
    "on it in the List.  Do not use any of these characters : ',.+<>!@#$%*:;");
}  // namespace

OwnNicks::OwnNicks(ServerLink& link, const Settings& settings, Dialogs& dialogs, StatusList& status)
    : link_(link), settings_(settings), dialogs_(dialogs), status_(status) {}

int OwnNicks::itemindex() const {
  const QModelIndex i = selection_.currentIndex();
  return i.isValid() ? i.row() : -1;
}

void OwnNicks::setitemindex(int row) {
  selection_.setCurrentIndex(mynicklistbox_.index(row), QItemSelectionModel::ClearAndSelect);
}

void OwnNicks::showmynick(const QString& nick) {
  Panel6 = "Your Nickname is: " + nick;
  emit Panel6Changed();
}

// While connected, the link's nick and the caption stay as they are here, since only the NICK
// request goes out; asking for the nick already in use sends nothing.
void OwnNicks::usenickname(const QString& nick) {
  ServerLink& link = link_;
  if (!link.isconnected()) {
    link.setmynick(nick);
    showmynick(nick);
  } else if (nick != link.mynick()) {
    link.sendtoserver("NICK " + nick);
    status_.addstatusline("Trying to your change Nickname to " + nick + ".");
  }
}

QString OwnNicks::nextnickname(const QString& nick) const {
  const QStringList list = nicks();
  if (list.isEmpty()) return {};
  const qsizetype at = list.indexOf(nick);
  return at < 0 || at == list.size() - 1 ? list.first() : list.at(at + 1);
}

int OwnNicks::addnick(const QString& nick) {
  const QStringList list = nicks();
  // Case is ignored and equal entries are passed, so a duplicate lands after its twin: adding
  // "bob" to "Adam", "Bob", "Carl" gives row 2.
  int row = 0;
  while (row < list.size() && list.at(row).compare(nick, Qt::CaseInsensitive) <= 0) ++row;
  mynicklistbox_.insertRows(row, 1);
  mynicklistbox_.setData(mynicklistbox_.index(row), nick);
  return row;
}

QString OwnNicks::asknick(const QString& caption, const QString& nick) {
  TnickformFields fields{.caption = caption, .Label1 = nickprompt, .Edit1 = nick};
  dialogs_.execDialog(fields);
  return fields.nickformresult;
}

void OwnNicks::ToolButton37Click() {
  const QString nick = asknick(QStringLiteral("Add Nickname"), QString());
  if (!nick.isEmpty()) addnick(nick);
}

void OwnNicks::ToolButton29Click() {
  int row = itemindex();
  if (row < 0) return;
  const QString nick = asknick(QStringLiteral("Edit Nickname"), nicks().at(row));
  // The list may have changed while the dialog was open.
  row = itemindex();
  if (nick.isEmpty() || row < 0) return;
  mynicklistbox_.setData(mynicklistbox_.index(row), nick);
  setitemindex(row);
}

void OwnNicks::mynicklistboxDblClick() {
  const int row = itemindex();
  if (row >= 0) usenickname(nicks().at(row));
}

void OwnNicks::ToolButton38Click() {
  if (mynicklistbox_.rowCount() <= 1) return;
  // A removal moves the next entry into the same row, so row advances only when nothing was
  // removed. The loop stops at one entry, which keeps row 0 valid below even when everything was
  // selected.
  for (int row = 0; row < mynicklistbox_.rowCount() && mynicklistbox_.rowCount() > 1;) {
    if (selection_.isRowSelected(row))
      mynicklistbox_.removeRows(row, 1);
    else
      ++row;
  }
  const qsizetype mine = nicks().indexOf(link_.mynick());
  setitemindex(mine < 0 ? 0 : int(mine));
  usenickname(nicks().at(itemindex()));
}

void OwnNicks::CheckBox10Click() {
  ServerLink& link = link_;
  link.sendtoserver("MODE " + link.mynick() + (settings_.you.CheckBox10 ? " +i" : " -i"));
}

void OwnNicks::loadnicks(const QString& value, const QString& lastnick) {
  loadnicklist(value);
  loadlastnick(lastnick);
}

void OwnNicks::loadnicklist(const QString& value) {
  mynicklistbox_.setStringList({});
  // "a,b," splits into "a", "b" and an empty piece. An empty value still splits into one empty
  // piece, so removeLast has something to remove and the list stays empty.
  QStringList pieces = value.split(',');
  pieces.removeLast();  // the text after the last comma is no nick
  for (const QString& nick : pieces) addnick(nick);
}

void OwnNicks::loadlastnick(const QString& lastnick) {
  ServerLink& link = link_;
  // Remains the nick when the list is empty; otherwise a listed nick replaces it, the first one if
  // this is not found.
  link.setmynick(lastnick);
  if (mynicklistbox_.rowCount() > 0) {
    const qsizetype at = nicks().indexOf(lastnick);
    setitemindex(at < 0 ? 0 : int(at));
    link.setmynick(nicks().at(itemindex()));
  }
  usenickname(link.mynick());
}

QString OwnNicks::savednicks() const {
  QString out;
  for (const QString& nick : nicks()) out += nick + ',';
  return out;
}
