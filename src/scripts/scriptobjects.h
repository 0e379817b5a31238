#pragma once
// The script objects at run time: plain records of the object files' texts, one kind per type.
// Lists (nicks, addresses) stay texts of items each followed by ","; the text responder's words
// are cut once when the object is read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

class IniFile;

struct tscriptgreetobject {
  QString type, channel, message, sendto, sendnicklist, sendas;
  bool operator==(const tscriptgreetobject&) const = default;
};
struct tscriptfarewellobject {
  QString type, channel, message, sendto, sendnicklist, sendas;
  bool operator==(const tscriptfarewellobject&) const = default;
};
struct tscriptautoopobject {
  QString type, channel, addresslist;
  bool operator==(const tscriptautoopobject&) const = default;
};
struct tscriptautovoiceobject {
  QString type, channel, addresslist;
  bool operator==(const tscriptautovoiceobject&) const = default;
};
struct tscriptautoprotectobject {
  QString type, channel, nicklist, kickmsg, response;
  bool operator==(const tscriptautoprotectobject&) const = default;
};
struct tscriptautosendobject {
  QString type, channel, nicklist, file, keyword, useroption;
  bool operator==(const tscriptautosendobject&) const = default;
};
struct tscriptautoontext {
  QString type, channel;
  QStringList wordlist;
  QString message, messageoption;
  bool operator==(const tscriptautoontext&) const = default;
};

using tscriptobject =
    std::variant<tscriptgreetobject, tscriptfarewellobject, tscriptautoopobject, tscriptautovoiceobject,
                 tscriptautoprotectobject, tscriptautosendobject, tscriptautoontext>;
// In list order; each entry's type name is its record's `type`.
using Scriptobjects = QList<tscriptobject>;

// The record an object file describes (section DATA; a missing key reads as "x"); none for a
// type no rule knows.
std::optional<tscriptobject> readscriptobject(const IniFile& file);

// The items of a comma-terminated list: each the text before the next ","; text after the last ","
// is no item.
QStringList commaitems(const QString& list);
// The text responder's words: as commaitems, but cutting stops once the rest, trimmed, is empty.
QStringList wordlistwords(const QString& list);
