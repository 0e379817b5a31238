#pragma once
// The file server's credit list: one line a user, the nick, a comma and the credit in bytes. The
// nick is the text before the first comma, compared ignoring case; the first matching line counts,
// and a changed line moves to the end of the list. Credits are 64-bit and saturate.
#include <QString>
#include <QStringList>
#include <optional>

namespace fileservercredit {

// The list takes no new user past this many lines (a stream of new nicks cannot grow it without
// end); the user may still write more lines by hand.
constexpr qsizetype maxlines = 10000;

// The index of the nick's line, or -1.
qsizetype findline(const QStringList& list, const QString& nick);

// The nick's credit: 0 without a line, nothing when its credit is not a number.
std::optional<qint64> fsgetcredit(const QStringList& list, const QString& nick);

// Appends nick + "," + the start credit (trimmed) when the nick has no line and the list is not full.
void fsaddcredituser(QStringList& list, const QString& nick, const QString& startcredit);

// The nick's line becomes nick + "," + credit, at the end. False when the nick has no line.
bool fssetcredit(QStringList& list, const QString& nick, qint64 credit);

// Adds ratio x bytes to the nick's credit. False when the nick has no line or its credit is no
// number (the list then stays as it was).
bool fsaddcredit(QStringList& list, const QString& nick, qint64 bytes, qint64 ratio);

// a + b and a x b, held at the ends of the 64-bit range.
qint64 saturatedadd(qint64 a, qint64 b);
qint64 saturatedmul(qint64 a, qint64 b);

}  // namespace fileservercredit
