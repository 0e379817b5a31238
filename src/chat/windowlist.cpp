/*
 * Keeps the ordered list of picker rows, which are fixed category rows with the open chat windows
 * placed under them, and owns their records. Lookups by channel, nick or host go through indexes
 * of raw pointers into that list, so addnames and dropnames have to run whenever a window enters
 * or leaves it. Closing goes through closepickeritem, which may first click another row in the
 * picker and closes the log; destroyrecord then disposes of the controls, sockets and record.
 */
#include "chat/windowlist.h"

#include <QAbstractSocket>
#include <QTcpServer>
#include <QVariant>

#include "base/sametext.h"
#include "chat/chatlog.h"
#include "chat/chattext.h"

namespace {

constexpr int pickerrowheight = 22;

void closeAndFree(QPointer<QObject>& socket) {
  if (!socket) return;
  // The holder can contain a connected socket or a listening server. These share no base class
  // with close(), so each is tried. Deletion waits for the event loop, as the call may come from
  // one of the object's own signals.
  if (auto* s = qobject_cast<QAbstractSocket*>(socket)) s->close();
  if (auto* l = qobject_cast<QTcpServer*>(socket)) l->close();
  socket->deleteLater();
  socket = nullptr;
}

// A widget is hidden before it goes: its own handlers may still be on the stack, so it is deleted
// when the event loop next runs.
void hideAndFree(QPointer<QObject>& o) {
  if (!o) return;
  o->setProperty("visible", QVariant(false));
  o->deleteLater();
  o = nullptr;
}

}  // namespace

WindowList::WindowList() = default;
WindowList::~WindowList() {
  for (int i = size() - 1; i >= 0; --i) destroyrecord(i);
}

// Starts the list afresh with the category rows alone. The indexes are emptied along with it,
// since they point into the records just freed.
void WindowList::pickersetup(const CategoryPages& pages) {
  struct Row {
    const char* caption;
    int rowcode;
    QObject* page;
  };
  const Row rows[] = {
      {"Settings", rowcodes::settings, pages.settings},
      {"Server Msgs.", rowcodes::servermsgs, pages.servermsgs},
      {"Public Chat", rowcodes::publicchat, pages.publicchat},
      {"Private Chat", rowcodes::privatechat, pages.privatechat},
      {"DCC Chat", rowcodes::dccchat, pages.dccchat},
      {"Files", rowcodes::files, pages.files},
  };
  items_.clear();
  channels_.clear();
  privates_.clear();
  privatehosts_.clear();
  for (int& n : counts_) n = 0;
  for (const Row& r : rows) {
    auto item = std::make_unique<Tpickeritem>();
    item->caption = QString::fromLatin1(r.caption);
    item->rowcode = r.rowcode;
    item->kind = windowkinds::category;
    item->panel = r.page;
    // lastid_ is not reset with the list, so an id kept from an earlier record does not match a
    // new one. Ids start above 0, which findbyid treats as no window.
    item->id = ++lastid_;
    items_.push_back(std::move(item));
  }
}

int WindowList::indexOf(const Tpickeritem* item) const {
  for (int i = 0; i < size(); ++i)
    if (items_[size_t(i)].get() == item) return i;
  return -1;
}

int WindowList::insertwindow(std::unique_ptr<Tpickeritem> item) {
  int own = 0, category = 0;
  switch (item->kind) {
    case windowkinds::channel:
      own = rowcodes::channelwindow;
      category = rowcodes::publicchat;
      break;
    case windowkinds::privatechat:
      own = rowcodes::privatewindow;
      category = rowcodes::privatechat;
      break;
    default:
      own = rowcodes::dccwindow;
      category = rowcodes::dccchat;
      break;
  }
  item->id = ++lastid_;
  // The new row goes after the last one of its own kind, or after its category row if it is the
  // first. With the category at 2 and channels at 3 and 4, last is 4 and the window lands at 5. If
  // neither is found it goes to the end.
  int last = size() - 1;
  for (int i = 0; i < size(); ++i)
    if (items_[size_t(i)]->rowcode == own || items_[size_t(i)]->rowcode == category) last = i;
  // Done before the move below, which leaves item empty.
  addnames(item.get());
  items_.insert(items_.begin() + last + 1, std::move(item));
  return last + 1;
}

// Two windows of one name (or private chats of one address) are found as a scan of the list in
// order would: the one higher in the list.
Tpickeritem* WindowList::findin(const NameIndex& index, const QString& name) const {
  const QString key = name.toLower();
  auto it = index.constFind(key);
  if (it == index.cend()) return nullptr;
  Tpickeritem* found = it.value();
  int place = -1;
  // Equal keys stand next to each other in the index. Places in the list are looked up only when
  // there is a second match, so the usual single match costs no scan.
  for (++it; it != index.cend() && it.key() == key; ++it) {
    if (place < 0) place = indexOf(found);
    const int other = indexOf(it.value());
    if (other < place) {
      found = it.value();
      place = other;
    }
  }
  return found;
}

void WindowList::dropfrom(NameIndex& index, const QString& name, Tpickeritem* item) {
  // Removes the pair of key and record, so another window of the same name stays findable.
  index.remove(name.toLower(), item);
}

void WindowList::addnames(Tpickeritem* item) {
  if (item->kind >= 0 && item->kind < 3) ++counts_[item->kind];
  if (item->kind == windowkinds::channel) channels_.insert(item->channel.toLower(), item);
  if (item->kind == windowkinds::privatechat) {
    privates_.insert(item->nick.toLower(), item);
    privatehosts_.insert(item->host.toLower(), item);
  }
}

// Finds the entries by the names the record has now. A listed window's nick or host must therefore
// be changed through renamepeer or setpeerhost, or a stale pointer would stay behind in the index.
void WindowList::dropnames(Tpickeritem* item) {
  if (item->kind >= 0 && item->kind < 3) --counts_[item->kind];
  if (item->kind == windowkinds::channel) dropfrom(channels_, item->channel, item);
  if (item->kind == windowkinds::privatechat) {
    dropfrom(privates_, item->nick, item);
    dropfrom(privatehosts_, item->host, item);
  }
}

int WindowList::windowcount(int kind) const { return kind >= 0 && kind < 3 ? counts_[kind] : 0; }

// Says whether another window of this kind may open. warn is set only on the first refusal in a
// row: at the bound, the first call answers false with warn true, the next false with warn false.
// Once the count is below the bound, a call rearms the warning.
bool WindowList::mayopen(int kind, bool& warn) {
  warn = false;
  const int bound = kind == windowkinds::channel ? maxchannelwindows : maxprivatewindows;
  if (kind < 0 || kind > 2) return true;
  if (counts_[kind] < bound) {
    warned_[kind] = false;
    return true;
  }
  warn = !warned_[kind];
  warned_[kind] = true;
  return false;
}

Tpickeritem* WindowList::findchannelitem(const QString& name) const { return findin(channels_, name); }

Tpickeritem* WindowList::findprivateitem(const QString& nick) const { return findin(privates_, nick); }

Tpickeritem* WindowList::findprivateitembyhost(const QString& userhost) const {
  return findin(privatehosts_, userhost);
}

void WindowList::renamepeer(Tpickeritem& item, const QString& nick) {
  // A record that is not in the index just gets its new nick; adding it here would make a window
  // findable that was never listed.
  const bool indexed = privates_.contains(item.nick.toLower(), &item);
  if (indexed) dropfrom(privates_, item.nick, &item);
  item.nick = nick;
  if (indexed) privates_.insert(nick.toLower(), &item);
}

void WindowList::setpeerhost(Tpickeritem& item, const QString& userhost) {
  if (item.host == userhost) return;
  const bool indexed = privatehosts_.contains(item.host.toLower(), &item);
  if (indexed) dropfrom(privatehosts_, item.host, &item);
  item.host = userhost;
  if (indexed) privatehosts_.insert(userhost.toLower(), &item);
}

Tpickeritem* WindowList::findpickeritembypanel(const QObject* panel) const {
  if (!panel) return nullptr;
  for (const auto& i : items_)
    if (i->panel == panel) return i.get();
  return nullptr;
}

Tpickeritem* WindowList::findpickeritembychattext(const Tchattext* view) const {
  if (!view) return nullptr;
  for (const auto& i : items_)
    if (i->chattext == view) return i.get();
  return nullptr;
}

Tpickeritem* WindowList::findbyid(quint64 id) const {
  if (id == 0) return nullptr;
  for (const auto& i : items_)
    if (i->id == id) return i.get();
  return nullptr;
}

void WindowList::closechannelwindow(const QString& name) {
  if (Tpickeritem* item = findchannelitem(name)) closepickeritem(item, false);
}

void WindowList::closeprivatechat(const QString& nick) {
  if (Tpickeritem* item = findprivateitem(nick)) closepickeritem(item, false);
}

// Looks for a record with this nick that also has a chat socket or a listener, which passes over
// other windows with the same nick.
void WindowList::closedccchat(const QString& nick) {
  for (const auto& p : items_) {
    Tpickeritem* item = p.get();
    if (!sameText(item->nick, nick) || (!item->chatout && !item->chatlistener)) continue;
    if (item->chatout)
      closeAndFree(item->chatout);
    else
      closeAndFree(item->chatlistener);
    closepickeritem(item, false);
    // The record has been erased from items_, so the loop cannot go on.
    return;
  }
}

// Closes one window. With quiet set, the picker is not clicked first. A pointer no longer in the
// list is ignored, as indexOf only compares addresses.
void WindowList::closepickeritem(Tpickeritem* item, bool quiet) {
  int index = indexOf(item);
  if (index < 0) return;
  if (!quiet && picker_) {
    if (item->state > 9) {
      picker_->simulatedmousedown(20, (index - pickertop) * pickerrowheight, true);
    } else {
      // Clicks the row above, or the row below if the window is the topmost visible one. The
      // click's height counts from pickertop: with pickertop 2 and index 5 the row is 4, and y is
      // (4 - 2) * 22 = 44.
      const int row = index == pickertop ? index + 1 : index - 1;
      picker_->simulatedmousedown(20, (row - pickertop) * pickerrowheight, false);
    }
    // The click may have run handlers that changed the list: find the record again.
    index = indexOf(item);
    if (index < 0) return;
  }
  if (item->logging) {
    // A log that cannot be closed does not keep the window open.
    if (logs_) logs_->closechatlog(*item);
    item->logging = false;
    item->logfile.reset();
  }
  destroyrecord(index);
  if (picker_) picker_->resetpickerscroll();
}

void WindowList::destroyrecord(int index) {
  Tpickeritem* item = items_[size_t(index)].get();
  if (!item->isCategory()) {
    // The callback runs first, while the record still has its controls, sockets and names.
    if (closing_) closing_->windowclosing(*item);
    // The Control button, its panel and the title bar first, then the nick list, side panel and
    // splitter, the input line, the text view, its holder, the centre panel, and the outer panel
    // with whatever it still holds.
    for (QPointer<QObject>* o :
         {&item->control, &item->controlpanel, &item->titlepanel, &item->nicklist, &item->sidepanel,
          &item->splitter, &item->textentry, &item->viewholder, &item->centerpanel, &item->panel})
      hideAndFree(*o);
    if (item->chattext) item->chattext->deleteLater();
    item->chattext = nullptr;
    closeAndFree(item->chatout);
    closeAndFree(item->chatlistener);
    // The indexes hold raw pointers, so the names go before the erase below frees the record. item
    // must not be used after that.
    dropnames(item);
  }
  items_.erase(items_.begin() + index);
}

void WindowList::closeallwindows() {
  // Going from the end, an erased row does not shift the ones still to be visited. The category
  // rows go too, unlike in closechatwindows.
  for (int i = size() - 1; i >= 0; --i) {
    if (items_[size_t(i)]->isCategory())
      items_.erase(items_.begin() + i);
    else
      closepickeritem(items_[size_t(i)].get(), true);
  }
}

void WindowList::closechatwindows() {
  for (int i = size() - 1; i >= 0; --i)
    if (!items_[size_t(i)]->isCategory()) closepickeritem(items_[size_t(i)].get(), true);
}
