#pragma once
// What the benchmarks share: this thread's processor time, the one line each figure is printed
// as, and a dialog seam that answers nothing (no benchmark road asks for a dialog).
#include <time.h>

#include <cstdio>

#include "platform/dialogs.h"

namespace bench {

// Seconds of this thread's processor time: other work on the machine does not count.
inline double cputime() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline void report(const char* name, double value, const char* unit) {
  std::printf("bench: %s %.*f %s\n", name, value < 10 ? 3 : 1, value, unit);
  std::fflush(stdout);
}

class NoDialogs final : public Dialogs {
 public:
  void messageBox(const QString&, const QString&) override {}
  void warningBox(const QString&, const QString&) override {}
  void errorBox(const QString&, const QString&) override {}
  bool confirm(const QString&, const QString&) override { return false; }
  QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }

 protected:
  bool execFields(const char*, std::type_index, void*) override { return false; }
};

}  // namespace bench
