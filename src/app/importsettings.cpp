/*
 * Turns another client's ini files into changes to the live settings, the notify list, the
 * nicknames and the server tree. The dialog calls back into Button2Click, which picks one of three
 * importers by the name of the choice; the two for older versions of this program share
 * importolduser for the personal data. An importer builds its folder of server nodes apart from
 * the tree and hands it over once, when it is complete. The result speaks for the servers alone:
 * personal data may already be replaced when an importer returns false.
 */
#include "app/importsettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "base/settings.h"
#include "irc/notifylist.h"
#include "irc/ownnicks.h"
#include "irc/serverlist.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"

namespace {

using Node = ServerTree::Node;

const QString success = QStringLiteral("Successfully Imported");
const QString nothing = QStringLiteral("Cannot find settings in this Folder");

// A field of a server record: the byte 1 separates the record's fields.
QString recordfield(const QString& text) {
  // A byte 1 left inside the host would count as a separator and push the ports into the next
  // field.
  QString t = text.trimmed();
  t.remove(QChar(1));
  return t;
}

std::unique_ptr<Node> foldernode(const QString& text) {
  auto n = std::make_unique<Node>();
  n->text = text;
  n->image = ServerTree::imagefolder;
  return n;
}

// A server in the tree's own form, with its two records: what the loader makes of an older node.
std::unique_ptr<Node> servernode(const QString& description, const QString& host, const QString& ports) {
  auto n = std::make_unique<Node>();
  n->text = description;
  n->image = ServerTree::imageserver;
  for (const QString& record :
       {makeserverrecord({recordfield(host), recordfield(ports), {}, {}, {}}), newperformrecord()}) {
    auto r = std::make_unique<Node>();
    r->text = record;
    // The raw pointer stays good after the return, since moving a unique_ptr leaves the node
    // itself where it is.
    r->parent = n.get();
    n->children.push_back(std::move(r));
  }
  return n;
}

// The parent takes ownership. The returned pointer survives later additions, because the list
// holds pointers to the nodes and not the nodes themselves.
Node* addchild(Node* parent, std::unique_ptr<Node> child) {
  child->parent = parent;
  parent->children.push_back(std::move(child));
  return parent->children.back().get();
}

// The text before a marker, taken out of the rest together with the marker; without the marker
// all of the rest.
QString takebefore(QString& rest, const QString& marker) {
  const qsizetype at = rest.indexOf(marker);
  if (at < 0) {
    const QString all = rest;
    rest.clear();
    return all;
  }
  const QString before = rest.left(at);
  rest.remove(0, at + marker.size());
  return before;
}

// Numbered keys of a section, up to the first missing one and at most limit.
QStringList numbered(const IniFile& ini, const QString& section, const QString& prefix, int limit) {
  QStringList values;
  for (int i = 0; i < limit; ++i) {
    const QString key = prefix + QString::number(i);
    if (!ini.valueExists(section, key)) break;
    values << ini.readString(section, key);
  }
  return values;
}

// A count read as text; nothing when it is missing or no whole number.
std::optional<int> count(const IniFile& ini, const QString& section, const QString& key) {
  if (!ini.valueExists(section, key)) return std::nullopt;
  bool ok = false;
  // " 12 " gives 12, while "12x" fails to convert and gives nothing, which a caller can tell from
  // a stored 0.
  const int n = ini.readString(section, key).trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

ImportedServer splitmircserver(const QString& entry) {
  ImportedServer s;
  QString rest = entry;
  const qsizetype colon = rest.indexOf(':');
  const QString network = colon < 0 ? QString() : rest.left(colon).trimmed();
  // A name with a blank is no network, nor is an empty one: the entry stays whole.
  if (!network.isEmpty() && !network.contains(' ')) {
    s.network = network;
    rest.remove(0, colon + 2);
  }
  // Each call eats the front of the rest, so the order must follow the entry. "Net:
  // RandomSERVER:host:6667GROUP:01" has lost "Net: " by now and gives "Random", "host" and "6667";
  // the "01" is left unused. If "SERVER:" is missing, all of the rest becomes the description, and
  // host and ports stay empty.
  s.description = takebefore(rest, QStringLiteral("SERVER:"));
  s.host = takebefore(rest, QStringLiteral(":"));
  s.ports = takebefore(rest, QStringLiteral("GROUP:"));
  return s;
}

// Only references are kept, so the five objects must outlive this one.
SettingsImport::SettingsImport(Settings& settings, NotifyList& notify, OwnNicks& nicks, ServerTree& tree,
                               Dialogs& dialogs, const QString& appdir)
    : settings_(settings), notify_(notify), nicks_(nicks), tree_(tree), dialogs_(dialogs), lastfolder_(appdir) {}

void SettingsImport::importbuttonClick() {
  TimportformFields fields;
  // This is the folder of the last attempt, even a failed one, or the constructor's folder before
  // the first.
  fields.wherelist = lastfolder_;
  fields.Button2 = !importdone_;
  fields.importnow = [this](int choice, const QString& folder, const TimportformFields::Progress& progress) {
    return Button2Click(choice, folder, progress);
  };
  dialogs_.execDialog(fields);
}

QString SettingsImport::Button2Click(int choice, const QString& folder, const TimportformFields::Progress& progress) {
  if (choice < 0 || choice >= importchoices.size()) return nothing;
  const QString name = importchoices[choice];
  QString dir = QDir::fromNativeSeparators(folder);
  // sourcefile joins folder and name without a separator, so "C:/irc" has to become "C:/irc/".
  if (!dir.endsWith('/')) dir += '/';
  lastfolder_ = dir;
  progress_ = progress;
  bool result = false;
  // The name decides, not the index: 1.24 has its own importer because its servers are in
  // servmstr.ini, and 1.20 to 1.23 fall through to importold12x.
  if (name.startsWith(QLatin1String("Mirc")))
    result = importmirc(name, dir);
  else if (name == QLatin1String("VelmarIRC 1.24"))
    result = importold124(name, dir);
  else
    result = importold12x(name, dir);
  // This must come before progress_ is cleared, or the reset would not reach the dialog.
  if (!result) progressed(0, 0);
  if (result) importdone_ = true;
  progress_ = {};
  return result ? success : nothing;
}

void SettingsImport::progressed(int position, int maximum) {
  // Button2Click may be given no callback, and calling an empty std::function throws.
  if (progress_) progress_(position, maximum);
}

std::unique_ptr<IniFile> SettingsImport::sourcefile(const QString& folder, const QString& name) const {
  // Copies from Windows arrive in any case: MIRC.INI is mirc.ini.
  const QString path = resolvePathIgnoringCase(folder + name);
  if (!QFileInfo(path).isFile()) return nullptr;
  return std::make_unique<IniFile>(path);
}

void SettingsImport::notifybuttons(int row) {
  notify_.setselected(row);
  if (row >= 0) emit notify_.rowFocused(row);
}

void SettingsImport::replace(QString& field, const QString& value, const QString& placeholder) {
  // Callers pass the placeholder as the default of readString too, so a missing key and a value
  // never filled in both leave the field alone. An empty value differs from the placeholder and
  // does empty the field.
  if (value != placeholder) field = value;
}

bool SettingsImport::importmirc(const QString& choice, const QString& folder) {
  // Without mirc.ini the notify list and personal data stay as they are, and the choices that use
  // servers.ini can still import servers.
  if (const std::unique_ptr<IniFile> mirc = sourcefile(folder, "mirc.ini")) {
    notify_.clearnotifylist();
    for (int i = 0; i < 30; ++i) {
      QString v = mirc->readString("NOTIFY", "n" + QString::number(i));
      // "bob NOTE x" is cut at 4 and trimmed to "bob". An entry with nothing before the "NOTE"
      // becomes empty and ends the loop.
      const qsizetype note = v.indexOf(QLatin1String("NOTE"));
      if (note >= 0) v = v.left(note);
      v = v.trimmed();
      if (v.isEmpty()) break;
      // The list holds no more rows than its limit.
      if (notify_.size() < NotifyList::maxrows) notify_.addnotifynick(v);
    }
    notifybuttons(notify_.size() > 0 ? 0 : -1);

    Settings::You& you = settings_.you;
    replace(you.identdtext, mirc->readString("Ident", "userid", "YourIdent"), "YourIdent");
    replace(you.nametext, mirc->readString("mirc", "user", "YourName"), "YourName");
    replace(you.emailtext, mirc->readString("mirc", "email", "YourEmail"), "YourEmail");
    // Emitted once all three fields are set, so that a page reading them sees the new values
    // together.
    emit identitychanged();
    const QString nick = mirc->readString("mirc", "nick", "YourNick1").trimmed();
    // The old nicknames are cleared only when there is a real one to take their place.
    if (nick != QLatin1String("YourNick1") && !nick.isEmpty()) {
      nicks_.mynicklistbox().setStringList({});
      nicks_.setitemindex(nicks_.addnick(nick));
      nicks_.usenickname(nick);
    }
    const QString anick = mirc->readString("mirc", "anick", "YourNick2").trimmed();
    // The second nick joins whichever list stands now: the new one, or the old one if the first
    // nick was skipped.
    if (anick != QLatin1String("YourNick2") && !anick.isEmpty()) nicks_.addnick(anick);
  }

  // The servers come from servers.ini, or from mirc.ini for the two versions that kept them there.
  const bool inmirc = choice == QLatin1String("Mirc 4.52") || choice == QLatin1String("Mirc 4.10");
  const std::unique_ptr<IniFile> source = sourcefile(folder, inmirc ? "mirc.ini" : "servers.ini");
  const QStringList entries =
      source ? numbered(*source, "Servers", inmirc ? "sv" : "n", maxservers) : QStringList();
  if (entries.isEmpty()) {
    tree_.servertreeClick();
    return false;
  }
  auto importfolder = foldernode("Imported " + choice);
  for (int i = 0; i < entries.size(); ++i) {
    progressed(i + 1, int(entries.size()));
    const ImportedServer s = splitmircserver(entries[i]);
    Node* parent = importfolder.get();
    // Servers of one network share a folder: the networks A, B, A give two folders, the first with
    // two servers. An entry without a network goes directly under the import folder. The image
    // test below keeps a server whose description equals the network's name from being taken for
    // its folder.
    if (!s.network.isEmpty()) {
      parent = nullptr;
      for (const auto& c : importfolder->children)
        if (c->text == s.network && c->image != ServerTree::imageserver) parent = c.get();
      if (!parent) parent = addchild(importfolder.get(), foldernode(s.network));
    }
    addchild(parent, servernode(s.description, s.host, s.ports));
  }
  addtotree(std::move(importfolder));
  return true;
}

void SettingsImport::importolduser(const QString& folder) {
  const std::unique_ptr<IniFile> old = sourcefile(folder, "velmarirc.ini");
  if (!old) return;
  // topnotify is the index of the last entry, not a count: 4 becomes 5 rows, notify0 to notify4. A
  // missing or unreadable value counts as 0 and tries notify0 alone, while -1 keeps the current
  // list. The clamp below comes before the + 1, so a huge number cannot overflow.
  const int topnotify = count(*old, "NOTIFY", "topnotify").value_or(0);
  if (topnotify == -1) {
    notifybuttons(-1);
  } else {
    notify_.clearnotifylist();
    // Read up to the first missing entry, and no further than the list's limit.
    const int rows = std::clamp(topnotify, -1, NotifyList::maxrows - 1) + 1;
    for (const QString& nick : numbered(*old, "NOTIFY", "notify", rows))
      if (!nick.trimmed().isEmpty()) notify_.addnotifynick(nick.trimmed());
    notifybuttons(notify_.size() > 0 ? 0 : -1);
  }

  Settings::You& you = settings_.you;
  replace(you.nametext, old->readString("user", "name", "YourName"), "YourName");
  replace(you.emailtext, old->readString("user", "email", "YourEmail"), "YourEmail");
  replace(you.identdtext, old->readString("user", "useridentdid", "YourIdentd"), "YourIdentd");
  emit identitychanged();

  const int topnick = count(*old, "user", "topnick").value_or(0);
  // With 0 or no usable number the present nicknames stay. Otherwise it is a last index again: 2
  // reads nick0 to nick2.
  if (topnick == 0) return;
  nicks_.mynicklistbox().setStringList({});
  for (const QString& nick : numbered(*old, "user", "nick", std::clamp(topnick, -1, maxnicks - 1) + 1))
    if (!nick.trimmed().isEmpty()) nicks_.addnick(nick.trimmed());
  // first() below needs a list that is not empty.
  if (nicks_.nicks().isEmpty()) nicks_.addnick("YourNick");
  nicks_.setitemindex(0);
  nicks_.usenickname(nicks_.nicks().first());
}

bool SettingsImport::importold12x(const QString& choice, const QString& folder) {
  importolduser(folder);
  const std::unique_ptr<IniFile> old = sourcefile(folder, "velmarirc.ini");
  const std::optional<int> top = old ? count(*old, "Servers", "topserver") : std::nullopt;
  if (!top) return false;
  // topserver is a last index too, so the cap of maxservers - 1 allows 10000 servers. A negative
  // value skips the loop and ends in the empty folder case.
  const int last = std::min(*top, maxservers - 1);
  auto importfolder = foldernode("Imported " + choice);
  for (int i = 0; i <= last; ++i) {
    const QString n = QString::number(i);
    const QString keys[] = {"serverdescription" + n, "serverhostname" + n, "serverport" + n};
    // A server needs all three keys; the first incomplete one ends the import, and those before it
    // are kept.
    if (!old->valueExists("SERVERS", keys[0]) || !old->valueExists("SERVERS", keys[1]) ||
        !old->valueExists("SERVERS", keys[2]))
      break;
    progressed(i, last);
    addchild(importfolder.get(), servernode(old->readString("SERVERS", keys[0]),
                                            old->readString("SERVERS", keys[1]),
                                            old->readString("SERVERS", keys[2])));
  }
  if (importfolder->children.empty()) {
    tree_.servertreeClick();
    return false;
  }
  addtotree(std::move(importfolder));
  return true;
}

bool SettingsImport::importold124(const QString& choice, const QString& folder) {
  importolduser(folder);
  const std::unique_ptr<IniFile> master = sourcefile(folder, "servmstr.ini");
  const std::optional<int> top = master ? count(*master, "Servers", "topserver") : std::nullopt;
  if (!top) {
    tree_.servertreeClick();
    return false;
  }
  // topserver must be a whole number for the file to be accepted, but its value only scales the
  // progress. How many servers are read depends on the numbered keys.
  const int maximum = std::clamp(*top, 0, maxservers);
  const QStringList entries = numbered(*master, "SERVERS", "server", maxservers);
  if (entries.isEmpty()) {
    tree_.servertreeClick();
    return false;
  }
  auto importfolder = foldernode("Imported " + choice);
  for (int i = 0; i < entries.size(); ++i) {
    progressed(i + 1, maximum);
    // Description, host, a field that is not used, the ports, and perhaps more: each ends at "|".
    const QStringList f = entries[i].split('|');
    // "Main|host|x|6667" gives "Main", "host" and "6667". A shorter entry such as "Main|host" gets
    // empty ports instead of an index out of range.
    const auto field = [&](int k) { return k < f.size() ? f[k] : QString(); };
    addchild(importfolder.get(), servernode(field(0), field(1), field(3)));
  }
  addtotree(std::move(importfolder));
  return true;
}

void SettingsImport::addtotree(std::unique_ptr<Node> folder) {
  // Ownership passes to the tree here, and servertreeClick then runs with the folder already
  // handed over.
  tree_.appendimported(std::move(folder));
  tree_.servertreeClick();
}
