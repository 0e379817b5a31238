#include "dcc/fileserverpaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace fileserverpaths {

namespace {

QString realpathof(const QByteArray& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
  return real ? QFile::decodeName(real.get()) : QString();
}

QByteArray pathof(const QString& realroot, const QStringList& parts) {
  QString path = realroot;
  for (const QString& p : parts) path += '/' + p;
  return QFile::encodeName(path);
}

// Whether this process may read a file of that status, from its mode bits (one syscall a file
// fewer than asking the system for each).
class Readability {
 public:
  Readability() : uid_(geteuid()), gid_(getegid()) {
    const int n = getgroups(0, nullptr);
    if (n > 0) {
      groups_.resize(size_t(n));
      groups_.resize(size_t(std::max(getgroups(n, groups_.data()), 0)));
    }
  }
  bool readable(const struct stat& st) const {
    if (uid_ == 0) return true;
    if (st.st_uid == uid_) return st.st_mode & S_IRUSR;
    if (st.st_gid == gid_ || std::find(groups_.begin(), groups_.end(), st.st_gid) != groups_.end())
      return st.st_mode & S_IRGRP;
    return st.st_mode & S_IROTH;
  }

 private:
  uid_t uid_;
  gid_t gid_;
  std::vector<gid_t> groups_;
};

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

// Opens a folder for reading its entries; O_NONBLOCK so that nothing that is no folder can hold
// the thread, O_DIRECTORY so that only a folder opens at all.
Dir opendirectory(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Dir(nullptr);
  DIR* d = fdopendir(fd);
  if (!d) ::close(fd);
  return Dir(d);
}

bool lessname(const QString& a, const QString& b) {
  const int folded = a.toCaseFolded().compare(b.toCaseFolded());
  return folded != 0 ? folded < 0 : a < b;
}

bool hascontrol(const QString& name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The real spelling of the entry of folder that is name ignoring case: the exact spelling when
// it exists, else the first of the matches in sort order.
QString matchentry(const QByteArray& folder, const QString& name) {
  struct stat st;
  if (fstatat(AT_FDCWD, (folder + '/' + QFile::encodeName(name)).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return name;
  Dir d = opendirectory(folder);
  if (!d) return {};
  QString best;
  while (dirent* e = readdir(d.get())) {
    const QString entry = QFile::decodeName(e->d_name);
    if (entry == "." || entry == ".." || entry.compare(name, Qt::CaseInsensitive) != 0) continue;
    if (best.isEmpty() || lessname(entry, best)) best = entry;
  }
  return best;
}

}  // namespace

QString realroot(const QString& root) {
  if (root.trimmed().isEmpty()) return {};
  const QString real = realpathof(QFile::encodeName(root.trimmed()));
  struct stat st;
  if (real.isEmpty() || ::stat(QFile::encodeName(real).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return real;
}

bool inside(const QString& realroot, const QString& real) {
  if (realroot.isEmpty() || real.isEmpty()) return false;
  if (real == realroot) return true;
  // The root "/" shares everything; any other root only what lies below "root/".
  const QString prefix = realroot.endsWith('/') ? realroot : realroot + '/';
  return real.startsWith(prefix);
}

std::optional<std::vector<Entry>> readfolder(const QString& realroot, const QStringList& parts) {
  const QString real = realpathof(pathof(realroot, parts));
  if (!inside(realroot, real)) return std::nullopt;
  const QByteArray folder = QFile::encodeName(real);
  Dir d = opendirectory(folder);
  if (!d) return std::nullopt;
  const int fd = dirfd(d.get());
  const Readability access;
  std::vector<Entry> entries;
  std::vector<QString> keys;  // the names folded once, for the sort
  while (dirent* e = readdir(d.get())) {
    const char* n = e->d_name;
    if (qstrcmp(n, ".") == 0 || qstrcmp(n, "..") == 0) continue;
    struct stat st;
    if (fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      // A link counts as what it leads to, and only while that stays inside the root.
      const QString target = realpathof(folder + '/' + n);
      if (!inside(realroot, target) || ::stat(QFile::encodeName(target).constData(), &st) != 0) continue;
    }
    Entry entry;
    entry.name = QFile::decodeName(n);
    if (S_ISDIR(st.st_mode)) {
      entry.folder = true;
    } else if (S_ISREG(st.st_mode)) {
      entry.size = qint64(st.st_size);
      entry.readable = access.readable(st);
    } else {
      continue;
    }
    keys.push_back(entry.name.toCaseFolded());
    entries.push_back(std::move(entry));
  }
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int folded = QStringView(keys[a]).compare(QStringView(keys[b]));
    return folded != 0 ? folded < 0 : entries[a].name < entries[b].name;
  });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(std::move(entries[i]));
  return sorted;
}

std::optional<Resolved> resolve(const QString& realroot, const QStringList& current, const QString& name,
                                Want want) {
  if (realroot.isEmpty() || name.isEmpty() || hascontrol(name)) return std::nullopt;
  QStringList parts = current;
  QString piece;
  const QString path = name + '/';
  for (QChar c : path) {
    if (c != '/' && c != '\\') {
      piece += c;
      continue;
    }
    if (piece.isEmpty() || piece == ".") {
      piece.clear();
      continue;
    }
    if (piece == "..") {
      if (parts.isEmpty()) return std::nullopt;
      parts.removeLast();
    } else {
      const QString real = matchentry(pathof(realroot, parts), piece);
      if (real.isEmpty()) return std::nullopt;
      parts << real;
    }
    piece.clear();
  }
  Resolved r;
  r.real = realpathof(pathof(realroot, parts));
  if (!inside(realroot, r.real)) return std::nullopt;
  struct stat st;
  if (::stat(QFile::encodeName(r.real).constData(), &st) != 0) return std::nullopt;
  if (want == Want::folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return std::nullopt;
  r.parts = parts;
  r.size = qint64(st.st_size);
  return r;
}

}  // namespace fileserverpaths
