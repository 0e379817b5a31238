/*
 * Holds an INI file in memory as sections of lines, each line kept raw beside the key and value
 * parsed from it, so that saving writes untouched lines with the text they had. The first section
 * has no name and takes whatever precedes the first header, which is why searches by name start at
 * index 1. Names are encoded to the file's bytes before they are compared, and values are decoded
 * only when read. Reads and writes work on this copy; the disk changes only in save().
 */
#include "platform/inifile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/textcodec.h"

namespace {

bool sameName(const QByteArray& a, const QByteArray& b) {
  // The sizes must agree first, since comparing a limited length alone would let "nick" match the
  // start of "nickname".
  return a.size() == b.size() && qstrnicmp(a.constData(), b.constData(), a.size()) == 0;
}

QByteArray nameBytes(const QString& name) { return textcodec::encode(name); }

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) { load(); }

// On failure the list is left without even the nameless section, and reads then give their
// defaults.
bool IniFile::load() {
  sections_.clear();
  QFile file(path_);
  if (path_.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  loadBytes(file.readAll());
  return true;
}

void IniFile::loadBytes(const QByteArray& bytes) {
  sections_.clear();
  sections_.push_back(Section{});
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    // A last line without a newline ends at the end of the data, and start then moves past it to
    // stop the loop.
    if (end < 0) end = bytes.size();
    QByteArray line = bytes.mid(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    start = end + 1;

    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
      Section s;
      s.header = line;
      // "[ Chat ]" is found as "Chat", while the header goes back out as it was written.
      s.name = trimmed.mid(1, trimmed.size() - 2).trimmed();
      sections_.push_back(std::move(s));
      continue;
    }
    Line l;
    l.raw = line;
    const qsizetype eq = line.indexOf('=');
    // The first "=" divides the line, so "a = b=c" has key "a" and value " b=c", blank included.
    // Comments, and lines that start with "=", get no key and live on only as raw text.
    if (eq > 0 && !trimmed.startsWith(';')) {
      l.key = line.left(eq).trimmed();
      l.value = line.mid(eq + 1);
    }
    sections_.back().lines.push_back(std::move(l));
  }
}

QByteArray IniFile::bytes() const {
  QByteArray out;
  for (const Section& s : sections_) {
    // Line ends are not remembered: a file read with bare LF is written with CR LF.
    if (!s.header.isEmpty()) out += s.header + "\r\n";
    for (const Line& l : s.lines) {
      out += l.raw;
      out += "\r\n";
    }
  }
  return out;
}

bool IniFile::save() const {
  // The data goes to a temporary file that replaces the old one at commit(), so a failed save
  // leaves the old file in place. A failed write makes commit() fail too, so its result covers
  // both.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Set before the first byte is written, so private contents are not readable by others in the
  // meantime.
  if (private_) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(bytes());
  if (!file.commit()) return false;
  // A save over an existing file keeps that file's rights on some systems: set them again.
  if (private_) QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

// Of several sections with the same name the first is used, and findLine likewise takes the first
// matching key.
IniFile::Section* IniFile::findSection(const QString& section) {
  const QByteArray name = nameBytes(section);
  for (size_t i = 1; i < sections_.size(); ++i)
    if (sameName(sections_[i].name, name)) return &sections_[i];
  return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& section) const {
  return const_cast<IniFile*>(this)->findSection(section);
}

const IniFile::Line* IniFile::findLine(const QString& section, const QString& key) const {
  const Section* s = findSection(section);
  if (!s) return nullptr;
  const QByteArray k = nameBytes(key);
  for (const Line& l : s->lines)
    if (!l.key.isEmpty() && sameName(l.key, k)) return &l;
  return nullptr;
}

bool IniFile::sectionExists(const QString& section) const { return findSection(section) != nullptr; }

bool IniFile::valueExists(const QString& section, const QString& key) const {
  return findLine(section, key) != nullptr;
}

QStringList IniFile::sections() const {
  QStringList out;
  for (size_t i = 1; i < sections_.size(); ++i) out << textcodec::decode(sections_[i].name);
  return out;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList out;
  if (const Section* s = findSection(section))
    for (const Line& l : s->lines)
      if (!l.key.isEmpty()) out << textcodec::decode(l.key);
  return out;
}

QList<std::pair<QString, QString>> IniFile::entries(const QString& section) const {
  QList<std::pair<QString, QString>> out;
  if (const Section* s = findSection(section))
    for (const Line& l : s->lines)
      if (!l.key.isEmpty()) out.append({textcodec::decode(l.key), textcodec::decode(l.value)});
  return out;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
  const Line* l = findLine(section, key);
  return l ? textcodec::decode(l->value) : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
  const Line* l = findLine(section, key);
  if (!l) return def;
  bool ok = false;
  const int v = l->value.trimmed().toInt(&ok);
  // Text that is not a number, or does not fit an int, gives the default just as a missing key
  // does.
  return ok ? v : def;
}

bool IniFile::readFlag(const QString& section, const QString& key, bool def) const {
  const Line* l = findLine(section, key);
  // Only the exact value "1" is true; "1 " or "yes" reads as false, and the default serves a
  // missing key alone.
  return l ? l->value == "1" : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  // After a failed load the nameless section is missing; without it the new section would land at
  // index 0, where searches do not look.
  if (sections_.empty()) sections_.push_back(Section{});
  Section* s = findSection(section);
  if (!s) {
    Section n;
    n.name = nameBytes(section);
    n.header = '[' + n.name + ']';
    sections_.push_back(std::move(n));
    s = &sections_.back();
  }
  const QByteArray k = nameBytes(key);
  for (Line& l : s->lines) {
    if (!l.key.isEmpty() && sameName(l.key, k)) {
      l.value = textcodec::encode(value);
      // The key keeps its spelling from the file, but blanks around "=" go: "Name = a" becomes
      // "Name=b".
      l.raw = l.key + '=' + l.value;
      return;
    }
  }
  // After the section's last entry, so blank lines that part it from the next section stay there.
  auto pos = s->lines.end();
  // A comment has no key either, but its text stops the walk, so a new entry goes after it.
  while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
    --pos;
  const QByteArray v = textcodec::encode(value);
  s->lines.insert(pos, Line{k + '=' + v, k, v});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
  writeString(section, key, QString::number(value));
}

void IniFile::writeFlag(const QString& section, const QString& key, bool on) {
  writeString(section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section) {
  const QByteArray name = nameBytes(section);
  // Removes duplicates too, or the next section of that name would come into view. The index stays
  // put after an erase because the following section has moved into its place.
  for (size_t i = 1; i < sections_.size();) {
    if (sameName(sections_[i].name, name))
      sections_.erase(sections_.begin() + i);
    else
      ++i;
  }
}

void IniFile::deleteKey(const QString& section, const QString& key) {
  Section* s = findSection(section);
  if (!s) return;
  const QByteArray k = nameBytes(key);
  std::erase_if(s->lines, [&](const Line& l) { return !l.key.isEmpty() && sameName(l.key, k); });
}
