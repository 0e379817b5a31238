#pragma once
// A timer of the main window: an interval, an enabled state (which some areas read as state) and
// one handler. Backed by a QTimer; tests drive it by hand with fire().
#include <QObject>
#include <QTimer>
#include <functional>

class IntervalTimer : public QObject {
  Q_OBJECT
 public:
  explicit IntervalTimer(int intervalMs, QObject* parent = nullptr);

  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  void setInterval(int ms);
  int interval() const { return timer_.interval(); }
  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  // Runs the handler as a tick would (only while enabled).
  void fire();
  // Tests drive ticks themselves: the real timer no longer runs.
  void setManual(bool on);

 private:
  QTimer timer_;
  bool enabled_ = false;
  bool manual_ = false;
  std::function<void()> handler_;
};
