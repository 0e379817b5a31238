/*
 * Holds the server's channel list as a table model: rows_ keeps the rows taken in, and keys_,
 * order_, pending_ and shown_ go by its indices, so they are cleared together. chanlistadd parses
 * a reply and chanlistload reads an archive; both hand each row to takerow, which puts those that
 * pass the filter into pending_, and flush merges that into the sorted shown_. A request ends in
 * chanlistend, which also writes the archive, or in chanlistfailed or connectionended, which do
 * not. chanlistrefilter rebuilds shown_ from memory without asking the server again.
 */
#include "irc/channellist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "base/statuslist.h"
#include "irc/chatrequests.h"
#include "irc/controlcodes.h"
#include "irc/favourites.h"
#include "irc/serverlink.h"
#include "platform/appdir.h"
#include "platform/textcodec.h"

namespace {

// While a list arrives, what passed the filter is shown this often.
constexpr int flushinterval = 100;  // ms

// The archive of a host: its name with every "." as "_"; a name never leaves the logs folder.
QString archivename(const QString& host) {
  QString name = host;
  for (QChar& c : name)
    if (c == '.' || c == '/' || c == '\\' || c.unicode() < 0x20) c = '_';
  return name + QStringLiteral(".chn");
}

}  // namespace

ChannelList::ChannelList(ServerLink& link, StatusList& status, const AppDir& dir, TextMeasurer& measurer,
                         ChatRequests& requests, Favourites& favourites, QObject* parent)
    : QAbstractListModel(parent),
      link_(link),
      status_(status),
      dir_(dir),
      measurer_(measurer),
      requests_(requests),
      favourites_(favourites) {
  // takerow starts the timer only when it is idle, so the first waiting row sets the moment of the
  // flush and a steady stream cannot keep putting it off.
  flushtimer_.setSingleShot(true);
  flushtimer_.setInterval(flushinterval);
  connect(&flushtimer_, &QTimer::timeout, this, &ChannelList::flush);
  connect(&link_, &ServerLink::connectionended, this, &ChannelList::connectionended);
}

ChannelList::~ChannelList() = default;

int ChannelList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant ChannelList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  const Chanrow& r = shownrow(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return chanlistline(r);
    case namerole:
      return r.name;
    case usersrole:
      return r.users;
    case topicrole:
      return r.topic;
    default:
      return {};
  }
}

Chanfilter ChannelList::readfilter() const {
  return {controls.CheckBox7, loweredtext(controls.Edit1.trimmed()), controls.SpinEdit1, controls.SpinEdit3,
          controls.smutcheck};
}

void ChannelList::disablechanlistbuttons() {
  busy_ = true;
  emit controlsChanged();
}

void ChannelList::enablechanlistbuttons() {
  busy_ = false;
  emit controlsChanged();
}

void ChannelList::clearlist() {
  flushtimer_.stop();
  beginResetModel();
  rows_.clear();
  keys_.clear();
  order_.clear();
  shown_.clear();
  pending_.clear();
  selected_ = -1;
  cut_ = false;
  endResetModel();
}

void ChannelList::ToolButton8Click() {
  if (link_.loggedin()) requestchanlist();
}

void ChannelList::requestchanlist() {
  chanlistcount_ = 0;
  clearlist();
  status_.addstatusline("Requesting Channel List...");
  disablechanlistbuttons();
  requesting_ = true;
  // With the range in the request the server leaves rows out, so rows_ lacks them and a later
  // refilter with a wider range cannot bring them back. A plain LIST asks for everything and
  // leaves the choice to chanlistfilter.
  if (link_.servername().contains(QLatin1String("undernet"), Qt::CaseInsensitive) || controls.ToolButton41)
    link_.sendtoserver("LIST >" + QString::number(controls.SpinEdit1) + ",<" + QString::number(controls.SpinEdit3));
  else
    link_.sendtoserver(QStringLiteral("LIST"));
}

void ChannelList::chanliststart(int totalchannels) {
  tag_ = 0;
  gaugepos_ = 0;
  gaugemax_ = totalchannels;
  emit gaugeChanged();
  status_.addstatusline("Receiving Channel List...");
}

// Keeps the row even when the filter rejects it, so that chanlistrefilter can show it later. Past
// maxrows rows are dropped, with one status line for the whole list.
void ChannelList::takerow(Chanrow row) {
  if (int(rows_.size()) >= maxrows) {
    if (!cut_) status_.addstatusline("The Channel List was cut at " + QString::number(maxrows) + " Channels.");
    cut_ = true;
    return;
  }
  const bool passes = chanlistfilter(row, filter_, words_);
  // The key is taken before the row is moved from; keys_ and rows_ must stay the same length, as
  // the sort rule looks up keys by row index.
  keys_.push_back(row.name.toCaseFolded());
  rows_.push_back(std::move(row));
  if (!passes) return;
  pending_.push_back(int(rows_.size()) - 1);
  if (!flushtimer_.isActive()) flushtimer_.start();
}

void ChannelList::chanlistadd(const QString& text) {
  gaugepos_ = std::min(gaugemax_, chanlistcount_);
  // From "#qt 12 :Hello: all" come the name "#qt", the users "12" and the topic "Hello: all": only
  // the first colon splits.
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0) return;
  Chanrow row;
  row.name = text.left(blank).trimmed();
  if (row.name.size() < 2) return;
  ++chanlistcount_;
  const QStringView rest = QStringView(text).mid(blank + 1);
  const qsizetype colon = rest.indexOf(':');
  if (colon < 0) return;
  row.users = rest.left(colon).trimmed().toString();
  row.usercount = usercountof(row.users);
  row.topic = stripcontrolcodes(rest.mid(colon + 1).toString());
  // The filter as the page holds it now: the keyword and the range may change while a list
  // arrives.
  filter_ = readfilter();
  takerow(std::move(row));
}

// Equal keys fall back to the order of arrival, so names that differ only in case have a fixed
// order and sort and merge agree.
bool ChannelList::before(int a, int b) const {
  const QString& ka = keys_[size_t(a)];
  const QString& kb = keys_[size_t(b)];
  return ka < kb || (ka == kb && a < b);
}

void ChannelList::flush() {
  flushtimer_.stop();
  if (pending_.empty()) {
    emit gaugeChanged();
    return;
  }
  std::sort(pending_.begin(), pending_.end(), [this](int a, int b) { return before(a, b); });
  for (const int r : pending_) {
    const int w = measurer_.width(chanlistline(rows_[size_t(r)]), font);
    if (w > tag_ && w < widthbound) tag_ = w;
  }
  beginResetModel();
  // The length before the insert marks where the two sorted runs meet; inplace_merge needs both
  // sorted by the same rule, which is why pending_ was sorted first.
  const auto old = qsizetype(shown_.size());
  shown_.insert(shown_.end(), pending_.begin(), pending_.end());
  std::inplace_merge(shown_.begin(), shown_.begin() + old, shown_.end(), [this](int a, int b) { return before(a, b); });
  pending_.clear();
  // The merge can move rows, so an old selection could point at another channel.
  selected_ = -1;
  endResetModel();
  emit gaugeChanged();
}

void ChannelList::chanlistend() {
  flush();
  requesting_ = false;
  gaugepos_ = gaugemax_;
  emit gaugeChanged();
  enablechanlistbuttons();
  const QString name = archivename(link_.currentserverhost());
  // The archive gets all of rows_, not only what the filter shows; the label names it only once it
  // is written.
  if (writearchive(name)) {
    readarchives();
    status_.addstatusline("Channel List Archived as " + name);
    label3_ = "Current List:  " + name;
    emit labelChanged();
  }
  status_.addstatusline("Channel List Ready (" + QString::number(shown_.size()) + " of " +
                        QString::number(chanlistcount_) + " Channels shown).");
}

void ChannelList::chanlistfailed() {
  // What came before the failure stays in the list, but no archive is written, so an earlier one
  // is not replaced by a partial list.
  flush();
  requesting_ = false;
  enablechanlistbuttons();
  status_.addstatusline("Unable to get Channel List.  Enable 'Special Processing' then try again.");
}

void ChannelList::connectionended() {
  // The list that came stays; a request the link can no longer answer gives the page back.
  if (!requesting_) return;
  requesting_ = false;
  flush();
  enablechanlistbuttons();
}

void ChannelList::showrows() {
  // Every row in name order (sorted once per list), then filtered: what is shown comes out sorted.
  if (order_.size() != rows_.size()) {
    // Rows are only appended until clearlist empties both lists, so equal lengths mean order_ is
    // still valid.
    order_.resize(rows_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
    std::sort(order_.begin(), order_.end(), [this](int a, int b) { return before(a, b); });
  }
  beginResetModel();
  shown_.clear();
  // The loop below covers the waiting rows too; left in pending_, they would be shown twice after
  // the next flush.
  pending_.clear();
  selected_ = -1;
  for (const int r : order_) {
    const Chanrow& row = rows_[size_t(r)];
    if (!chanlistfilter(row, filter_, words_)) continue;
    shown_.push_back(r);
    const int w = measurer_.width(chanlistline(row), font);
    if (w > tag_ && w < widthbound) tag_ = w;
  }
  endResetModel();
}

void ChannelList::chanlistrefilter() {
  disablechanlistbuttons();
  tag_ = 0;
  filter_ = readfilter();
  gaugemax_ = int(rows_.size()) - 1;
  gaugepos_ = 0;
  emit gaugeChanged();
  chanlistcount_ = int(rows_.size());
  status_.addstatusline("Sorting Channel List...");
  flushtimer_.stop();
  // The rows are in memory: they are filtered at once, never with the event loop running between
  // them.
  showrows();
  gaugepos_ = gaugemax_;
  emit gaugeChanged();
  status_.addstatusline("Channel List Ready (" + QString::number(shown_.size()) + " of " +
                        QString::number(chanlistcount_) + " Channels shown).");
  enablechanlistbuttons();
}

QString ChannelList::archivefolder() const { return dir_.appfile(QStringLiteral("logs")); }

bool ChannelList::writearchive(const QString& name) {
  const QString folder = archivefolder();
  if (!QFileInfo(folder).isDir()) {
    // The logs hold private traffic: a folder made here is the user's alone.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
      status_.addstatusline("Can't write " + folder);
      return false;
    }
  }
  const QString path = dir_.appfile("logs\\" + name);
  // QSaveFile writes beside the target and replaces it only in commit, so an older archive
  // survives a failure; earlier write errors make commit fail too.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    status_.addstatusline("Can't write " + path);
    return false;
  }
  // The first line is the count, which chanlistload uses only as the gauge's maximum; it may be
  // higher than the number of rows that follow, since chanlistadd also counts replies it does not
  // keep.
  QByteArray out = QByteArray::number(chanlistcount_) + "\r\n";
  for (const Chanrow& row : rows_) {
    out += textcodec::encode(chanlistline(row));
    out += "\r\n";
    if (out.size() >= 1 << 20) {
      file.write(out);
      out.clear();
    }
  }
  file.write(out);
  if (!file.commit()) {
    status_.addstatusline("Can't write " + path);
    return false;
  }
  return true;
}

void ChannelList::readarchives() {
  QStringList names;
  const QDir folder(archivefolder());
  for (const QFileInfo& f : folder.entryInfoList(QDir::Files))
    if (f.fileName().endsWith(QLatin1String(".chn"), Qt::CaseInsensitive)) names.append(f.fileName());
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // No signal when the names are the same, as after rewriting an archive that was already listed.
  if (names == archives_) return;
  archives_ = names;
  emit archivesChanged();
}

void ChannelList::chanlistload(const QString& name) {
  if (name.isEmpty() || name.contains('/') || name.contains('\\')) return;
  // The old list goes before the file is opened, so a failed open leaves an empty list.
  clearlist();
  status_.addstatusline("Importing Archived Channel List (" + name + ")...");
  disablechanlistbuttons();
  QFile file(dir_.appfile("logs\\" + name));
  // Only a regular file: a pipe or a device would hold the one thread.
  if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
    status_.addstatusline("Can't Open " + name);
    enablechanlistbuttons();
    return;
  }
  tag_ = 0;
  auto readline = [&file](QByteArray& line) {
    if (file.atEnd()) return false;
    line = file.readLine();
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    return true;
  };
  QByteArray line;
  gaugemax_ = readline(line) ? line.trimmed().toInt() : 0;
  gaugepos_ = 0;
  filter_ = readfilter();
  // takerow sets cut_ at the first row past maxrows, which ends the loop. The timer it starts
  // needs the event loop, which this loop does not return to, so the flush below shows the rows in
  // one step.
  while (readline(line) && !cut_) {
    ++gaugepos_;
    if (line.isEmpty()) continue;
    takerow(parsechanlistline(textcodec::decode(line)));
  }
  flush();
  status_.addstatusline("Archived Channel List Loaded.");
  label3_ = "Current List: " + name;
  emit labelChanged();
  enablechanlistbuttons();
}

void ChannelList::chanlistdelete(const QString& name) {
  if (name.isEmpty() || name.contains('/') || name.contains('\\')) return;
  QFile::remove(dir_.appfile("logs\\" + name));
  readarchives();
}

void ChannelList::ToolButton21Click() {
  if (!link_.loggedin() || selected_ < 0 || selected_ >= int(shown_.size())) return;
  // A name from the server goes into a JOIN only when it is one channel name: a comma or a blank
  // would join (or with "0" leave) other channels.
  const QString& name = shownrow(selected_).name;
  if (isvalidchannelname(name)) requests_.joinchannel(name);
}

void ChannelList::ToolButton12Click() {
  // No login is asked for, so a channel can be added from a loaded archive while disconnected.
  if (selected_ < 0 || selected_ >= int(shown_.size())) return;
  const Chanrow& r = shownrow(selected_);
  if (!isvalidchannelname(r.name)) return;
  favourites_.addfromchannellist(r.name, r.topic);
  status_.addstatusline(r.name + " added to Favorite Channels List.");
}
