/*
 * Turns the DATA section of an object file into one typed record and cuts comma-terminated lists
 * into items. readscriptobject picks the record by the type text and copies the other keys as they
 * are, without checking their values.
 */
#include "scripts/scriptobjects.h"

#include "platform/inifile.h"

namespace {

QString key(const IniFile& file, const char* name) {
  // The fallback "x" is an ordinary text to the callers: as a type it matches no record, and as a
  // word list it has no comma and so gives no words.
  return file.readString(QStringLiteral("DATA"), QLatin1String(name), QStringLiteral("x"));
}

// The values fill the record by position and are all QString, so the compiler would not notice a
// changed field order in the struct.
template <class T>
T messageobject(const IniFile& f, const QString& type) {
  return T{
      type, key(f, "channel"), key(f, "message"), key(f, "sendto"), key(f, "sendnicklist"), key(f, "sendas")};
}

template <class T>
T addressobject(const IniFile& f, const QString& type) {
  return T{type, key(f, "channel"), key(f, "addresslist")};
}

}  // namespace

QStringList commaitems(const QString& list) {
  // split gives at least one item even for an empty text, so there is something to remove. "a,b,"
  // gives a and b; "a,b" gives just a.
  QStringList items = list.split(',');
  items.removeLast();  // the text after the last ",", or the empty rest after it
  return items;
}

QStringList wordlistwords(const QString& list) {
  QStringList words;
  QString rest = list;
  while (!rest.trimmed().isEmpty()) {
    const qsizetype comma = rest.indexOf(',');
    // "hi, ,yo" gives "hi" and " ": words are not trimmed, and "yo" has no comma after it and is
    // dropped.
    if (comma < 0) break;
    words.append(rest.left(comma));
    rest = rest.mid(comma + 1);
  }
  return words;
}

std::optional<tscriptobject> readscriptobject(const IniFile& f) {
  // The comparisons below are case-sensitive: "ChannelAutoOp" gives no record.
  const QString type = key(f, "type");
  if (type == QLatin1String("channelautogreet")) return messageobject<tscriptgreetobject>(f, type);
  if (type == QLatin1String("channelautofarewell")) return messageobject<tscriptfarewellobject>(f, type);
  if (type == QLatin1String("channelautoop")) return addressobject<tscriptautoopobject>(f, type);
  if (type == QLatin1String("channelautovoice")) return addressobject<tscriptautovoiceobject>(f, type);
  if (type == QLatin1String("channelautoprotect"))
    return tscriptautoprotectobject{type, key(f, "channel"), key(f, "nicklist"), key(f, "kickmsg"),
                                    key(f, "response")};
  if (type == QLatin1String("channelautosend"))
    return tscriptautosendobject{type,           key(f, "channel"), key(f, "nicklist"),
                                 key(f, "file"), key(f, "keyword"), key(f, "useroption")};
  if (type == QLatin1String("channelautoontext"))
    return tscriptautoontext{type, key(f, "channel"), wordlistwords(key(f, "wordlist")), key(f, "message"),
                             key(f, "messageoption")};
  return std::nullopt;
}
