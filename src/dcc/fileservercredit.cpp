/*
 * Credits live as text in a list the caller owns, and nothing is cached, so lookups scan the list
 * from the front. A change reads the number, calculates with saturation, then removes the line and
 * appends a new one. Indexes taken before a change must therefore not be used after it.
 */
#include "dcc/fileservercredit.h"

#include <limits>

namespace fileservercredit {

namespace {
constexpr qint64 top = std::numeric_limits<qint64>::max();
constexpr qint64 bottom = std::numeric_limits<qint64>::min();
}  // namespace

qint64 saturatedadd(qint64 a, qint64 b) {
  qint64 r;
  // A sum can pass the top only when b is positive, so the sign of b alone tells which end was
  // crossed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? top : bottom;
  return r;
}

qint64 saturatedmul(qint64 a, qint64 b) {
  qint64 r;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? bottom : top;
  return r;
}

qsizetype findline(const QStringList& list, const QString& nick) {
  for (qsizetype i = 0; i < list.size(); ++i) {
    const qsizetype comma = list[i].indexOf(',');
    if (comma >= 0 && QStringView(list[i]).left(comma).compare(nick, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

std::optional<qint64> fsgetcredit(const QStringList& list, const QString& nick) {
  const qsizetype i = findline(list, nick);
  if (i < 0) return 0;
  bool ok = false;
  // Everything after the first comma must be the number: "bob,5,6" leaves "5,6", which yields
  // nothing.
  const qint64 credit = list[i].mid(list[i].indexOf(',') + 1).trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return credit;
}

void fsaddcredituser(QStringList& list, const QString& nick, const QString& startcredit) {
  if (findline(list, nick) >= 0 || list.size() >= maxlines) return;
  list << nick + ',' + startcredit.trimmed();
}

bool fssetcredit(QStringList& list, const QString& nick, qint64 credit) {
  const qsizetype i = findline(list, nick);
  if (i < 0) return false;
  list.removeAt(i);
  list << nick + ',' + QString::number(credit);
  return true;
}

bool fsaddcredit(QStringList& list, const QString& nick, qint64 bytes, qint64 ratio) {
  if (findline(list, nick) < 0) return false;
  const std::optional<qint64> credit = fsgetcredit(list, nick);
  if (!credit) return false;
  // A credit of 100 with ratio 3 and 50 bytes becomes 250.
  return fssetcredit(list, nick, saturatedadd(*credit, saturatedmul(ratio, bytes)));
}

}  // namespace fileservercredit
