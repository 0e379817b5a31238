#pragma once
// The desktop session ending (SIGTERM, SIGHUP) as a Qt signal, so the program shuts down as if its
// window were closed. The signal handler only writes a byte into a socket pair; the notifier turns
// that into received() in the event loop, where anything may run.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

class ShutdownSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; the object that goes last puts back the handlers it found.
  explicit ShutdownSignals(QObject* parent = nullptr);
  ~ShutdownSignals() override;

 signals:
  void received(int signal);

 private:
  void readsignal();

  int fds_[2] = {-1, -1};
  int previousfd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct Saved;
  std::unique_ptr<Saved> saved_;
};
