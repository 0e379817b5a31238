#pragma once
#include "platform/clock.h"

// A clock that stands still until a test moves it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(double days = 46000.5) : now_(days) {}
  double now() const override { return now_; }
  void set(double days) { now_ = days; }
  void advanceSeconds(double s) { now_ += s / secondsPerDay; }

 private:
  double now_;
};
