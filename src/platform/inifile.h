#pragma once
// Ini files as the program keeps them: sections in brackets, one "key=value" per line. Sections
// and keys are matched ignoring case; a value is exactly the bytes after the first "=". Order,
// unknown keys, comments and blank lines are kept as they were read, so a file that is read and
// written back without changes is written back byte for byte. Lines are written with CR LF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(QString path);  // reads the file when it exists

  const QString& path() const { return path_; }
  // Reads path(); a missing or unreadable file gives an empty ini. Returns whether it was read.
  bool load();
  void loadBytes(const QByteArray& bytes);
  // Writes atomically (a temporary file renamed over the old one). With private set the file is
  // readable and writable by its owner alone, also when it already existed with wider rights.
  bool save() const;
  QByteArray bytes() const;
  void setPrivate(bool on) { private_ = on; }

  bool sectionExists(const QString& section) const;
  bool valueExists(const QString& section, const QString& key) const;
  QStringList sections() const;
  QStringList keys(const QString& section) const;
  // The entries of the section in file order, key and value: one pass for a section of many keys.
  QList<std::pair<QString, QString>> entries(const QString& section) const;

  QString readString(const QString& section, const QString& key, const QString& def = {}) const;
  // A value that is not a whole number gives the default.
  int readInteger(const QString& section, const QString& key, int def) const;
  // "1" is on, anything else off; a missing key gives the default.
  bool readFlag(const QString& section, const QString& key, bool def) const;

  void writeString(const QString& section, const QString& key, const QString& value);
  void writeInteger(const QString& section, const QString& key, int value);
  void writeFlag(const QString& section, const QString& key, bool on);
  void eraseSection(const QString& section);
  void deleteKey(const QString& section, const QString& key);

 private:
  struct Line {
    QByteArray raw;  // the line as it is written (without its line end)
    QByteArray key;  // empty for lines that are no entry
    QByteArray value;
  };
  struct Section {
    QByteArray header;  // "[name]" as read; empty for the lines before the first section
    QByteArray name;
    std::vector<Line> lines;
  };
  Section* findSection(const QString& section);
  const Section* findSection(const QString& section) const;
  const Line* findLine(const QString& section, const QString& key) const;

  QString path_;
  bool private_ = false;
  std::vector<Section> sections_;
};
