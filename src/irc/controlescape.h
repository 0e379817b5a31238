#pragma once
// Server text shown in the raw window and written to the raw log may carry control characters
// (terminal escapes, BEL, NUL). Those are written visibly as "\xHH" so that viewing the log in a
// terminal runs nothing; the text codes of chat text (bold, colour, plain, reverse, underline)
// stay as they are. The form is reversible: a backslash is doubled where it would otherwise read
// as the start of an escape, and nowhere else, so ordinary text keeps its bytes.
#include <QString>

namespace controlescape {

// True for the characters that are written escaped.
bool escaped(QChar c);
QString escape(const QString& text);
// The text escape() was given.
QString unescape(const QString& text);

}  // namespace controlescape
