#pragma once
// The fields of the dialogs the Scripting page asks: the chooser that adds an object, the rename
// dialog, the one-line entry of the editors' Add buttons, and one editor per object type. Each
// holds what its dialog shows (named as its controls); the editors hand the same fields back on
// Okay, set from their controls.
#include <QString>
#include <QStringList>

// "Add Scripting Object". filename: Okay the file chosen in the list, empty when none is chosen.
struct TsoaddobjectFields {
  static constexpr const char* classname = "Tsoaddobject";
  QStringList sobjectfilelist;  // the object files of the objects folder
  QString filename;
};

// "Rename Script Object". The edit keeps the last text typed. newname: Okay the edit trimmed;
// Cancel empty.
struct TsorenameobjectFields {
  static constexpr const char* classname = "Tsorenameobject";
  QString Label1;  // "Selected Object Name is: " + name
  QString newname;
};

// The entry of one nick or address. text: Okay the edit trimmed; Cancel empty.
struct TsoenterformFields {
  static constexpr const char* classname = "Tsoenterform";
  QString caption;  // "Enter Nickname" or "Enter Address"
  QString edit1;
  QString text;
};

// A radio group's value: the index of its checked button; none when the stored value belongs to
// no button (the group then shows what it showed last, and Okay writes what it shows).
inline constexpr int noradiobutton = -1;

struct Messageobjectfields {
  QString Edit1;  // channel
  QString Memo1;  // message
  int sendto = noradiobutton;
  QStringList ListBox1;  // sendnicklist
  int sendas = noradiobutton;
  bool operator==(const Messageobjectfields&) const = default;
};
struct TsoautogreetFields : Messageobjectfields {
  static constexpr const char* classname = "Tsoautogreet";
};
struct TsoautofarewellFields : Messageobjectfields {
  static constexpr const char* classname = "Tsoautofarewell";
};

struct Addressobjectfields {
  QString Edit1;
  QStringList ListBox1;  // addresslist
  bool operator==(const Addressobjectfields&) const = default;
};
struct TsoautoopformFields : Addressobjectfields {
  static constexpr const char* classname = "Tsoautoopform";
};
struct TsoautovoiceformFields : Addressobjectfields {
  static constexpr const char* classname = "Tsoautovoiceform";
};

struct TsoautoprotectformFields {
  static constexpr const char* classname = "Tsoautoprotectform";
  QString Edit1;
  QStringList ListBox1;  // nicklist
  QString Memo1;         // kickmsg
  int response = noradiobutton;
  bool operator==(const TsoautoprotectformFields&) const = default;
};

struct TsoautofilesenderFields {
  static constexpr const char* classname = "Tsoautofilesender";
  QString Edit1;
  QString Edit2;  // keyword
  QString Edit3;  // file
  int useroption = noradiobutton;
  QStringList ListBox1;  // nicklist
  bool operator==(const TsoautofilesenderFields&) const = default;
};

struct TsoautotextFields {
  static constexpr const char* classname = "Tsoautotext";
  QString Edit1;
  QString Memo1;  // message
  int messageoption = noradiobutton;
  QStringList Memo2;  // the words, one a line
  bool operator==(const TsoautotextFields&) const = default;
};
