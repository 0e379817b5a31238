/*
 * Turns a link or the local help page into a start of the browser. A link is normalized, its
 * scheme is checked and only then is it opened; the help page skips the check, as its address is a
 * file one built here. A missing browser path, a missing transport or a failed start all end in
 * the same status line and a false result.
 */
#include "base/wwwdde.h"

#include <QProcess>
#include <QUrl>

#include "base/browser.h"
#include "base/constants.h"
#include "base/statuslist.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"

QString extractbetween(const QString& text, const QString& start, const QString& end) {
  qsizetype from = 0;
  if (!start.isEmpty()) {
    const qsizetype at = text.indexOf(start);
    if (at < 0) return {};
    from = at + start.size();
  }
  const QString window = text.mid(from);
  if (end.isEmpty()) return window;
  const qsizetype to = window.indexOf(end);
  return to < 0 ? QString() : window.left(to);
}

QString normalizeurl(const QString& url) {
  // A ":" after a "/", "?" or "#" stands in the path or the query ("x.org/?u=http://y"): the link
  // then has no scheme.
  QString scheme = extractbetween(url, {}, ":");
  if (scheme.contains('/') || scheme.contains('?') || scheme.contains('#')) scheme.clear();
  if (!scheme.isEmpty()) scheme += ':';
  // The host follows the scheme's "//" directly; a "//" or "///" further on is part of the path
  // and never takes the host's place.
  const QString after = url.mid(scheme.size());
  QString host;
  // Tested before "//", which it also begins with; a local file address has this form, with an
  // empty host.
  if (after.startsWith(QLatin1String("///"))) {
    host = "///";
  } else if (after.startsWith(QLatin1String("//"))) {
    host = extractbetween(after, "//", "/");
    if (host.isEmpty()) host = extractbetween(after, "//", {});
    if (!host.isEmpty()) host = "//" + host + '/';
  }
  const QString rest = url.mid(scheme.size() + host.size());
  if (scheme.isEmpty()) scheme = "http:";
  if (host.isEmpty()) host = "//";
  QString result = scheme.toLower() + host + rest;
  result.replace('\\', '/');
  return result;
}

bool issafeurl(const QString& normalized) {
  const QString scheme = normalized.left(normalized.indexOf(':'));
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("ftp");
}

namespace {

class ProcessTransport final : public TWwwDde::Transport {
 public:
  bool start(const QString& program, const QString& url) override {
    return QProcess::startDetached(program, {url});
  }
  QString defaultbrowser() override { return ::getdefaultbrowser(); }
};

}  // namespace

std::unique_ptr<TWwwDde::Transport> TWwwDde::processtransport() {
  return std::make_unique<ProcessTransport>();
}

TWwwDde::TWwwDde(const AppDir& dir, Dialogs& dialogs, StatusList& status,
                 std::unique_ptr<Transport> transport)
    : dir_(dir), dialogs_(dialogs), status_(status), transport_(std::move(transport)) {}

bool TWwwDde::openurl(const QString& url) {
  if (browserpath_.isEmpty()) return nobrowser();
  // The checked string is the very one that is opened, so the check must stay after normalizing
  // and before open().
  const QString normalized = normalizeurl(url);
  if (!issafeurl(normalized)) {
    dialogs_.errorBox(constants::applicationtitle, "Could not open link");
    return false;
  }
  return open(normalized);
}

QString TWwwDde::helpurl() const {
  return QUrl::fromLocalFile(dir_.appfile("Help\\index.htm")).toString(QUrl::FullyEncoded);
}

bool TWwwDde::openhelp() {
  if (browserpath_.isEmpty()) return nobrowser();
  return open(normalizeurl(helpurl()));
}

bool TWwwDde::open(const QString& normalized) {
  if (transport_ && transport_->start(browserpath_, normalized)) return true;
  return nobrowser();
}

// A link that opens nothing says so, also when no browser is known at all.
bool TWwwDde::nobrowser() {
  status_.addstatusline("Unable to find Browser.");
  return false;
}
