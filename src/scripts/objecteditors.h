#pragma once
// What the object editors show of an object file and what their Okay writes back: every key but
// `type`, lists as items each followed by "," (read by commaitems: every item is kept, however
// many).
#include <QChar>
#include <QString>
#include <QStringList>

#include "scripts/scriptdialogs.h"

class IniFile;

// Each item followed by ",", in order; no items give an empty text.
QString writelistitems(const QStringList& items);
// Appends the text unless the list holds it already, ignoring case; true when it was appended.
bool addlistitem(QStringList& items, const QString& text);

// The IRC text code a control key typed in an editor stands for: Ctrl+B bold (2), Ctrl+K colour
// (3), Ctrl+O plain (15), Ctrl+R reverse (22), Ctrl+U underline (31); none for other letters.
QChar typedcontrolcode(QChar letter);

// Filling an editor from its object file: missing keys read as empty, `response` and `useroption`
// as "0"; a radio value that belongs to no button gives noradiobutton.
void readfields(const IniFile& file, Messageobjectfields& f);
void readfields(const IniFile& file, Addressobjectfields& f);
void readfields(const IniFile& file, TsoautoprotectformFields& f);
void readfields(const IniFile& file, TsoautofilesenderFields& f);
void readfields(const IniFile& file, TsoautotextFields& f);

// Okay: the fields into the file (not saved). A value is one line of the file: line breaks in a
// text become blanks. A radio group without a value keeps the stored one.
void writefields(IniFile& file, const Messageobjectfields& f);
void writefields(IniFile& file, const Addressobjectfields& f);
void writefields(IniFile& file, const TsoautoprotectformFields& f);
void writefields(IniFile& file, const TsoautofilesenderFields& f);
void writefields(IniFile& file, const TsoautotextFields& f);
