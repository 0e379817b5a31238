#pragma once
// Time as the program counts it: days since 30 December 1899 with the time of day as the
// fraction, so one second is 1/86400. Elapsed seconds are a difference times 86400.
#include <QDateTime>
#include <cmath>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  // Milliseconds that only go forward, for measuring spans (a change of the wall clock does not
  // move them). This default follows now(), so a clock that tests move moves them too.
  virtual qint64 monotonicms() const { return qint64(std::llround(now() * 86400000.0)); }
};

class SystemClock final : public Clock {
 public:
  double now() const override;
  qint64 monotonicms() const override;
};

constexpr double secondsPerDay = 86400.0;

// Local date and time as a day count, and back.
double toDayCount(const QDateTime& t);
QDateTime fromDayCount(double days);

// The day count as the logs write it: the system's short date, " at ", the long time without its
// time zone.
QString datetimestamp(double days);
