#include "scripts/scriptfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/appdir.h"
#include "platform/inifile.h"
#include "scripts/events.h"

namespace {

const QString data = QStringLiteral("DATA");
const QString objext = QStringLiteral(".obj");

QString folded(const QString& name) { return name.toCaseFolded(); }

// The regular files of a folder whose names end in the extension, ignoring case, in name order.
QFileInfoList regularfiles(const QString& folder, const QString& extension) {
  QFileInfoList out;
  const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& info : infos)
    // A FIFO or a device would block the one thread; a link counts by what it leads to.
    if (info.isFile() && info.fileName().endsWith(extension, Qt::CaseInsensitive)) out.append(info);
  return out;
}

// The same by folded name; the first spelling in name order wins where two differ only in case.
QHash<QString, QString> filesbyname(const QString& folder, const QString& extension) {
  QHash<QString, QString> out;
  for (const QFileInfo& info : regularfiles(folder, extension)) {
    const QString key = folded(info.fileName());
    if (!out.contains(key)) out.insert(key, info.filePath());
  }
  return out;
}

// Where the object name of an entry starts: after its first two characters (the flag and its
// comma), counted as characters, so a pair of UTF-16 halves is never cut apart.
qsizetype namestart(const QString& entry) {
  qsizetype at = 0;
  for (int n = 0; n < 2 && at < entry.size(); ++n)
    at += entry[at].isHighSurrogate() && at + 1 < entry.size() && entry[at + 1].isLowSurrogate() ? 2 : 1;
  return at;
}

// The numbered values of a script's section (keys "0", "1", ...), the first of each key.
QHash<QString, QString> numberedvalues(const IniFile& file) {
  QHash<QString, QString> out;
  for (const auto& [key, value] : file.entries(data))
    if (!key.isEmpty() && key.front().isDigit() && !out.contains(key)) out.insert(key, value);
  return out;
}

}  // namespace

QList<Scriptentry> readscriptentries(const IniFile& file) {
  QList<Scriptentry> entries;
  bool ok = false;
  const int n = file.readString(data, QStringLiteral("maxobject"), QStringLiteral("0")).toInt(&ok);
  if (!ok) return entries;
  const QHash<QString, QString> values = numberedvalues(file);
  for (int i = 0; i <= n && i < maxscriptentries; ++i) {
    const auto it = values.constFind(QString::number(i));
    if (it == values.cend()) break;
    entries.append({it->mid(namestart(*it)), !it->startsWith('0')});
  }
  return entries;
}

void writescriptentries(IniFile& file, const QList<Scriptentry>& entries) {
  file.eraseSection(data);
  file.writeInteger(data, QStringLiteral("maxobject"), int(entries.size()) - 1);
  for (qsizetype i = 0; i < entries.size(); ++i)
    file.writeString(data, QString::number(i), (entries[i].enabled ? "1," : "0,") + entries[i].name);
}

bool issinglefilename(const QString& name) {
  if (name.isEmpty() || name == "." || name == "..") return false;
  for (const QChar c : name)
    if (c == '/' || c == '\\' || c.category() == QChar::Other_Control) return false;
  return true;
}

QList<std::pair<QString, QString>> defaultobjectkeys(const QString& type) {
  using Keys = QList<std::pair<QString, QString>>;
  Keys keys{{"type", type}, {"channel", ""}};
  if (type == "channelautogreet" || type == "channelautofarewell") {
    const QString message =
        type == "channelautogreet"
            ? QStringLiteral("Welcome to <channel>, <nick>!  Thanks for stopping by! If you have any questions "
                             "about our channel, just ask <yournick>.")
            : QStringLiteral("Thanks for visiting <channel>, <nick>!");
    keys += Keys{{"message", message}, {"sendto", "0"}, {"sendnicklist", ""}, {"sendas", "0"}};
  } else if (type == "channelautoop" || type == "channelautovoice") {
    keys += Keys{{"addresslist", "0"}};
  } else if (type == "channelautoprotect") {
    keys += Keys{{"nicklist", "0"}, {"kickmsg", "0"}, {"response", "0"}};
  } else if (type == "channelautosend") {
    keys += Keys{{"nicklist", ""}, {"file", ""}, {"keyword", ""}, {"useroption", "0"}};
  } else if (type == "channelautoontext") {
    keys += Keys{{"wordlist", ""}, {"message", ""}, {"messageoption", "0"}};
  } else {
    return {};
  }
  return keys;
}

Scripts::Scripts(const AppDir& dir, Events& events) : dir_(dir), events_(events) {}

QString Scripts::scriptsfolder() const { return dir_.appfile(QStringLiteral("scripts\\")); }
QString Scripts::objectsfolder() const { return dir_.appfile(QStringLiteral("scripts\\objects\\")); }

QHash<QString, QString> Scripts::objectfiles() const { return filesbyname(objectsfolder(), objext); }

QString Scripts::objectpath(const QString& name) const {
  if (!issinglefilename(name)) return {};
  return objectfiles().value(folded(name + objext));
}

void Scripts::loadscript(const QString& filename) {
  currentscript = filename;
  Label44 = "Current Script is: " + filename;
  objectlistbox.clear();
  IniFile script;
  const QString path = dir_.appfile("scripts\\" + filename);
  if (issinglefilename(filename) && QFileInfo(path).isFile()) script = IniFile(path);
  const QHash<QString, QString> files = objectfiles();
  for (const Entry& e : readscriptentries(script))
    if (files.contains(folded(e.name + objext))) objectlistbox.append(e);
  loadscriptobjects();
}

void Scripts::loadscriptobjects() {
  Scriptobjects objects;
  const QHash<QString, QString> files = objectfiles();
  for (const Entry& e : objectlistbox) {
    if (!e.enabled) continue;
    const QString path = files.value(folded(e.name + objext));
    if (path.isEmpty()) continue;
    if (auto object = readscriptobject(IniFile(path))) objects.append(std::move(*object));
  }
  events_.setscriptobjects(std::move(objects));
  emit entrieschanged();
}

void Scripts::loadlast(const QString& name) {
  const QString file = name + ".sct";
  if (issinglefilename(file) && QFileInfo(dir_.appfile("scripts\\" + file)).isFile()) loadscript(file);
}

QString Scripts::savedlast() const {
  // Only the extension goes: a name with dots of its own comes back whole.
  if (currentscript.endsWith(QLatin1String(".sct"), Qt::CaseInsensitive)) return currentscript.chopped(4);
  return currentscript;
}

void Scripts::newscript() {
  objectlistbox.clear();
  Label44 = QStringLiteral("Current Script is: NewScript");
  currentscript.clear();
  loadscriptobjects();
}

bool Scripts::savescript(const QString& filename) {
  const QString name = filename.trimmed();
  if (!issinglefilename(name)) return false;
  QDir().mkpath(scriptsfolder());
  const QString path = dir_.appfile("scripts\\" + name);
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return false;
  currentscript = info.fileName();
  Label44 = "Current Script is: " + currentscript;
  // The file is read first so that what else it holds stays as it was.
  IniFile script(path);
  writescriptentries(script, objectlistbox);
  const bool saved = script.save();
  emit entrieschanged();
  return saved;
}

QStringList Scripts::objectfilenames() const {
  QStringList names;
  for (const QString& path : objectfiles()) names.append(QFileInfo(path).fileName());
  names.sort(Qt::CaseInsensitive);
  return names;
}

QString Scripts::addobject(const QString& filename) {
  // The base name is the name without its extension, so a name with dots of its own (which the
  // rename allows) names its own file again.
  if (!filename.endsWith(objext, Qt::CaseInsensitive)) return {};
  const QString base = filename.chopped(objext.size());
  if (!issinglefilename(base)) return {};
  const QHash<QString, QString> files = objectfiles();
  const QString basepath = files.value(folded(filename));
  if (basepath.isEmpty()) return {};
  const auto taken = [&](const QString& name) {
    for (const Entry& e : objectlistbox)
      if (e.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (!taken(base)) {
    objectlistbox.append({QFileInfo(basepath).fileName().chopped(objext.size()), false});
    emit entrieschanged();
    return objectlistbox.last().name;
  }
  const QString type = IniFile(basepath).readString(data, QStringLiteral("type"));
  for (int k = 1; k <= 999; ++k) {
    const QString name = base + QString::number(k);
    // A file another script uses is never written over.
    if (taken(name) || files.contains(folded(name + objext))) continue;
    writedefaultobject(name + objext, type);
    objectlistbox.append({name, false});
    emit entrieschanged();
    return name;
  }
  return {};
}

bool Scripts::writedefaultobject(const QString& filename, const QString& type) {
  const QList<std::pair<QString, QString>> keys = defaultobjectkeys(type);
  if (keys.isEmpty() || !issinglefilename(filename)) return false;
  if (objectfiles().contains(folded(filename)) || QFileInfo::exists(objectsfolder() + filename)) return false;
  QDir().mkpath(objectsfolder());
  IniFile file(objectsfolder() + filename);
  for (const auto& [key, value] : keys) file.writeString(data, key, value);
  return file.save();
}

void Scripts::setenabled(int index, bool enabled) {
  if (index < 0 || index >= objectlistbox.size()) return;
  objectlistbox[index].enabled = enabled;
  loadscriptobjects();
}

void Scripts::deleteobject(int index) {
  if (index < 0 || index >= objectlistbox.size()) return;
  objectlistbox.removeAt(index);
  loadscriptobjects();
}

int Scripts::moveobject(int index, int delta) {
  const int to = index + delta;
  if (index < 0 || index >= objectlistbox.size() || to < 0 || to >= objectlistbox.size()) return index;
  objectlistbox.swapItemsAt(index, to);
  loadscriptobjects();
  return to;
}

Scripts::Renameresult Scripts::renameobject(int index, const QString& newname) {
  Renameresult r;
  if (index < 0 || index >= objectlistbox.size()) return r;
  if (!issinglefilename(newname)) {
    r.result = Renamed::invalid;
    return r;
  }
  const QHash<QString, QString> files = objectfiles();
  if (files.contains(folded(newname + objext)) || QFileInfo::exists(objectsfolder() + newname + objext)) {
    r.result = Renamed::exists;
    return r;
  }
  const QString oldname = objectlistbox[index].name;
  const QString oldpath = files.value(folded(oldname + objext));
  if (oldpath.isEmpty() || !QFile::rename(oldpath, QFileInfo(oldpath).path() + '/' + newname + objext)) {
    r.result = Renamed::failed;
    return r;
  }
  objectlistbox[index].name = newname;
  r.skipped = rewritescripts(oldname, newname);
  r.result = Renamed::done;
  loadscriptobjects();
  return r;
}

QStringList Scripts::rewritescripts(const QString& oldname, const QString& newname) {
  QStringList skipped;
  // Also what is no regular file (a FIFO, a link to nothing): it is not read, and it is reported.
  const QFileInfoList infos =
      QDir(scriptsfolder()).entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
  for (const QFileInfo& info : infos) {
    if (!info.fileName().endsWith(QLatin1String(".sct"), Qt::CaseInsensitive)) continue;
    const QString path = info.filePath();
    // A script that cannot be read is never written: that would replace it with an empty one.
    if (!info.isFile()) {
      skipped.append(info.fileName());
      continue;
    }
    IniFile script(path);
    if (!script.load()) {
      skipped.append(info.fileName());
      continue;
    }
    bool changed = false;
    const QList<Entry> entries = readscriptentries(script);
    for (qsizetype i = 0; i < entries.size(); ++i) {
      if (entries[i].name.compare(oldname, Qt::CaseInsensitive) != 0) continue;
      const QString key = QString::number(i);
      const QString entry = script.readString(data, key);
      script.writeString(data, key, entry.left(namestart(entry)) + newname);
      changed = true;
    }
    // A script that does not name the object is left as it is, byte for byte.
    if (changed && !script.save()) skipped.append(QFileInfo(path).fileName());
  }
  return skipped;
}
