#include "irc/rawwindow.h"

#include "base/constants.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "irc/controlescape.h"
#include "irc/secrets.h"
#include "irc/serverlink.h"
#include "platform/appdir.h"
#include "platform/clock.h"
#include "platform/textcodec.h"

namespace {

constexpr qsizetype maxhistory = 99;
const QString rule = QString(55, QChar('-'));

}  // namespace

RawWindow::RawWindow(const AppDir& dir, Clock& clock, const Settings& settings, StatusList& status,
                     ServerLink& link, QObject* parent)
    : QObject(parent), dir_(dir), clock_(clock), settings_(settings), status_(status), link_(link) {}

RawWindow::~RawWindow() { rawlogfile_.close(); }

void RawWindow::reset() {
  rawhistory_.clear();
  rawhistoryindex_ = -1;
}

QString RawWindow::rawlogpath() const { return dir_.appfile("logs\\Velmarraw.txt"); }

QString RawWindow::displaytext(const QString& text, Kind kind) {
  const QString out = kind == Kind::user ? maskedsecrets(text) : text;
  // Control characters (a lone CR that would start a log line of its own, terminal escapes) are
  // written visibly, so neither the log nor a terminal showing it acts on them.
  return controlescape::escape(out);
}

QString RawWindow::pipetoctcp(QString text) { return text.replace(QChar('|'), QChar(1)); }

void RawWindow::addrawline(const QString& text, Kind kind) {
  // Every line in and out comes here: with the window's display and the log both off, nothing
  // needs the line made.
  if (!rawlogging_ && !rawbuttonshowTag_) return;
  const QString line = displaytext(text, kind);
  if (rawlogging_) writelog({line});
  if (rawbuttonshowTag_) {
    const bool bold = kind == Kind::user;
    rawtext_.append({line, bold});
    emit lineAdded(line, bold);
  }
}

void RawWindow::rawbuttonshowClick() {
  rawbuttonshowTag_ = !rawbuttonshowTag_;
  emit buttonsChanged();
}

QString RawWindow::stamp() const { return datetimestamp(clock_.now()); }

bool RawWindow::writelog(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& l : lines) bytes += textcodec::encode(l) + "\r\n";
  if (rawlogfile_.isOpen() && rawlogfile_.write(bytes) == bytes.size() && rawlogfile_.flush()) return true;
  // A log that cannot be written ends logging without a message.
  rawlogfile_.close();
  rawlogging_ = false;
  rawbuttonlogTag_ = false;
  emit buttonsChanged();
  return false;
}

void RawWindow::rawbuttonlogClick() {
  if (!rawbuttonlogTag_) {
    rawbuttonlogTag_ = true;
    emit buttonsChanged();
    rawlogfile_.close();
    rawlogfile_.setFileName(rawlogpath());
    if (!rawlogfile_.open(QIODevice::WriteOnly | QIODevice::Append)) {
      // The button goes up again, so it never shows logging that does not happen.
      rawlogging_ = false;
      rawbuttonlogTag_ = false;
      emit buttonsChanged();
      return;
    }
    // The log holds private traffic: only its owner reads it, also a log an earlier version or
    // the user left readable to others.
    rawlogfile_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    rawlogging_ = true;
    if (!writelog({settings_.itwasthecat + ' ' + constants::versionstring + " Raw Data Facility",
                   "Raw Logging Started " + stamp(), rule}))
      return;
    status_.addstatusline("Raw Logging Enabled.");
  } else {
    rawbuttonlogTag_ = false;
    emit buttonsChanged();
    closelog(false);
  }
}

void RawWindow::closelog(bool shutdown) {
  const bool wasopen = rawlogging_;
  QStringList lines = {
      rule, (shutdown ? "Raw Logging Terminated by Shutdown " : "Raw Logging Terminated ") + stamp()};
  if (shutdown) lines << QString();
  if (wasopen) writelog(lines);
  rawlogging_ = false;
  if (wasopen) status_.addstatusline("Raw Logging Disabled. (" + rawlogpath() + ")");
  rawlogfile_.close();
}

void RawWindow::endrawlog() {
  if (!rawlogging_) return;
  closelog(true);
  rawbuttonlogTag_ = false;
  emit buttonsChanged();
}

void RawWindow::rawbuttonclearClick() {
  rawtext_.clear();
  emit cleared();
}

bool RawWindow::rawinputKeyPress(QChar key, QString& input) {
  if (key != QChar('\r')) return false;
  const QString line = input.trimmed();
  if (line.isEmpty()) return true;
  input.clear();
  if (rawhistory_.size() >= maxhistory) rawhistory_.removeFirst();
  rawhistory_.append(line);
  rawhistoryindex_ = int(rawhistory_.size()) - 1;
  link_.sendtoserver(pipetoctcp(line));
  return true;
}

void RawWindow::rawinputKeyDown(int key, QString& input) {
  if (key == Qt::Key_Up) {
    if (rawhistoryindex_ >= 0) input = rawhistory_.at(rawhistoryindex_--);
  } else if (key == Qt::Key_Down) {
    if (rawhistoryindex_ >= int(rawhistory_.size()) - 1) {
      input.clear();
    } else {
      input = rawhistory_.at(++rawhistoryindex_);
    }
  }
}
