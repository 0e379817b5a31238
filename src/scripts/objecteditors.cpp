/*
 * Carries the object editors' fields to and from the DATA section of an object file. Each
 * readfields has a writefields twin using the same keys; key and radio do the reading, put and
 * putradio the writing. Lists go through commaitems on the way in and writelistitems on the way
 * out.
 */
#include "scripts/objecteditors.h"

#include "platform/inifile.h"
#include "scripts/scriptobjects.h"

namespace {

const QString data = QStringLiteral("DATA");

QString key(const IniFile& file, const char* name, const char* def = "") {
  return file.readString(data, QLatin1String(name), QLatin1String(def));
}

// The stored text is compared with the buttons' numbers rather than converted, so "", "01", or "2"
// in a group of two buttons all give noradiobutton.
int radio(const IniFile& file, const char* name, int buttons, const char* def = "") {
  const QString value = key(file, name, def);
  for (int i = 0; i < buttons; ++i)
    if (value == QString::number(i)) return i;
  return noradiobutton;
}

// An ini value ends at its line end: a line break written into one would start a new key.
QString oneline(QString text) {
  // The pair goes first so that it becomes one blank; replaced singly it would leave two.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace('\r', ' ');
  text.replace('\n', ' ');
  return text;
}

void put(IniFile& file, const char* name, const QString& value) {
  file.writeString(data, QLatin1String(name), oneline(value));
}

void putradio(IniFile& file, const char* name, int value, const char* def = "") {
  // A stored value such as "7" that no button stands for is read back and written again, so Okay
  // does not lose it. If the key is missing, def is written.
  put(file, name, value == noradiobutton ? key(file, name, def) : QString::number(value));
}

}  // namespace

QString writelistitems(const QStringList& items) {
  QString out;
  // The comma also follows the last item: "ann" and "bob" give "ann,bob,".
  for (const QString& item : items) out += item + ',';
  return out;
}

bool addlistitem(QStringList& items, const QString& text) {
  // With "Bob" in the list, "bob" is refused and the first spelling stays.
  if (items.contains(text, Qt::CaseInsensitive)) return false;
  items.append(text);
  return true;
}

QChar typedcontrolcode(QChar letter) {
  switch (letter.toUpper().unicode()) {
    case 'B': return QChar(2);
    case 'K': return QChar(3);
    case 'O': return QChar(15);
    case 'R': return QChar(22);
    case 'U': return QChar(31);
    // The default QChar is the null character, which isNull tells from a real code.
    default: return {};
  }
}

void readfields(const IniFile& file, Messageobjectfields& f) {
  f.Edit1 = key(file, "channel");
  f.Memo1 = key(file, "message");
  f.sendto = radio(file, "sendto", 2);
  f.ListBox1 = commaitems(key(file, "sendnicklist"));
  f.sendas = radio(file, "sendas", 5);
}

void readfields(const IniFile& file, Addressobjectfields& f) {
  f.Edit1 = key(file, "channel");
  f.ListBox1 = commaitems(key(file, "addresslist"));
}

void readfields(const IniFile& file, TsoautoprotectformFields& f) {
  f.Edit1 = key(file, "channel");
  f.ListBox1 = commaitems(key(file, "nicklist"));
  f.Memo1 = key(file, "kickmsg");
  // The default only covers a missing key, which selects button 0; a stored "9" still gives
  // noradiobutton.
  f.response = radio(file, "response", 3, "0");
}

void readfields(const IniFile& file, TsoautofilesenderFields& f) {
  f.Edit1 = key(file, "channel");
  f.Edit2 = key(file, "keyword");
  f.Edit3 = key(file, "file");
  f.useroption = radio(file, "useroption", 2, "0");
  f.ListBox1 = commaitems(key(file, "nicklist"));
}

void readfields(const IniFile& file, TsoautotextFields& f) {
  f.Edit1 = key(file, "channel");
  f.Memo1 = key(file, "message");
  f.messageoption = radio(file, "messageoption", 6);
  f.Memo2 = commaitems(key(file, "wordlist"));
}

void writefields(IniFile& file, const Messageobjectfields& f) {
  // The channel is trimmed because the rules compare whole names; the message keeps its outer
  // blanks.
  put(file, "channel", f.Edit1.trimmed());
  put(file, "message", f.Memo1);
  putradio(file, "sendto", f.sendto);
  put(file, "sendnicklist", writelistitems(f.ListBox1));
  putradio(file, "sendas", f.sendas);
}

void writefields(IniFile& file, const Addressobjectfields& f) {
  put(file, "channel", f.Edit1.trimmed());
  put(file, "addresslist", writelistitems(f.ListBox1));
}

void writefields(IniFile& file, const TsoautoprotectformFields& f) {
  put(file, "channel", f.Edit1.trimmed());
  put(file, "nicklist", writelistitems(f.ListBox1));
  put(file, "kickmsg", f.Memo1);
  // The default must agree with the one in readfields, so that a missing key means "0" in both
  // directions.
  putradio(file, "response", f.response, "0");
}

void writefields(IniFile& file, const TsoautofilesenderFields& f) {
  put(file, "channel", f.Edit1.trimmed());
  put(file, "nicklist", writelistitems(f.ListBox1));
  put(file, "file", f.Edit3.trimmed());
  put(file, "keyword", f.Edit2.trimmed());
  putradio(file, "useroption", f.useroption, "0");
}

void writefields(IniFile& file, const TsoautotextFields& f) {
  put(file, "channel", f.Edit1.trimmed());
  // The words are written in list order, which matters because ontext answers only the first one
  // found.
  put(file, "wordlist", writelistitems(f.Memo2));
  put(file, "message", f.Memo1);
  putradio(file, "messageoption", f.messageoption);
}
