/*
 * Converts local date-times to day counts and back and writes them as text; the system clock's
 * now() is such a count, while monotonicms() comes from steady_clock and cannot be compared with
 * it.
 */
#include "platform/clock.h"

#include <QLocale>
#include <QRegularExpression>
#include <chrono>
#include <cmath>

namespace {
const QDateTime& epoch() {
  static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0));
  return e;
}
}  // namespace

double SystemClock::now() const { return toDayCount(QDateTime::currentDateTime()); }

qint64 SystemClock::monotonicms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double toDayCount(const QDateTime& t) {
  const QDateTime local = t.toLocalTime();
  // 2 January 1900 at 06:00 is 3 days and a quarter, so 3.25.
  const qint64 days = epoch().date().daysTo(local.date());
  return double(days) + local.time().msecsSinceStartOfDay() / (secondsPerDay * 1000.0);
}

QDateTime fromDayCount(double days) {
  // Rounding down keeps the time of day positive before the epoch: -0.25 is day -1 plus 0.75, so
  // 29 December 1899 at 18:00.
  const double whole = std::floor(days);
  const auto ms = qint64(std::llround((days - whole) * secondsPerDay * 1000.0));
  return QDateTime(epoch().date().addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

QString datetimestamp(double days) {
  const QDateTime now = fromDayCount(days);
  const QLocale locale;
  static const QRegularExpression zone(QStringLiteral("\\s*t+"));
  const QString timeformat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
  return locale.toString(now.date(), QLocale::ShortFormat) + " at " + locale.toString(now.time(), timeformat);
}
