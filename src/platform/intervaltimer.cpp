/*
 * Keeps the wanted state apart from the QTimer, so fire() and isEnabled() behave the same in
 * manual mode.
 */
#include "platform/intervaltimer.h"

IntervalTimer::IntervalTimer(int intervalMs, QObject* parent) : QObject(parent) {
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &IntervalTimer::fire);
}

void IntervalTimer::setEnabled(bool on) {
  enabled_ = on;
  if (on && !manual_)
    timer_.start();
  else
    timer_.stop();
}

void IntervalTimer::setInterval(int ms) {
  timer_.setInterval(ms);
  if (enabled_ && !manual_) timer_.start();
}

void IntervalTimer::fire() {
  if (enabled_ && handler_) handler_();
}

void IntervalTimer::setManual(bool on) {
  manual_ = on;
  // Applies the unchanged state again, so the timer stops or restarts under the new mode.
  setEnabled(enabled_);
}
