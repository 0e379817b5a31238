/*
 * Carries a signal number from the handler to the event loop: onshutdownsignal() writes it to
 * fds_[1], readsignal() takes it from fds_[0] and emits received(). The write end sits in a global
 * atomic because a signal handler is given no object. Each instance saves the descriptor and
 * handlers it replaces, so nested instances must go in reverse order.
 */
#include "platform/shutdownsignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> writefd{-1};

extern "C" void onshutdownsignal(int signal) {
  const int fd = writefd.load();
  if (fd < 0) return;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
}

constexpr int handled[] = {SIGTERM, SIGHUP};

}  // namespace

struct ShutdownSignals::Saved {
  struct sigaction actions[std::size(handled)];
};

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent), saved_(std::make_unique<Saved>()) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) return;
  ::fcntl(fds_[1], F_SETFL, O_NONBLOCK);
  notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ShutdownSignals::readsignal);
  // Set before the handlers are installed, so they find a descriptor from the first signal on.
  previousfd_ = writefd.exchange(fds_[1]);
  struct sigaction action = {};
  action.sa_handler = onshutdownsignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(handled); ++i) ::sigaction(handled[i], &action, &saved_->actions[i]);
}

ShutdownSignals::~ShutdownSignals() {
  // Without a notifier socketpair() failed and nothing was installed.
  if (!notifier_) return;
  // Handlers and descriptor are put back before the sockets close, so a late signal is not written
  // to a closed one.
  for (size_t i = 0; i < std::size(handled); ++i) ::sigaction(handled[i], &saved_->actions[i], nullptr);
  writefd.store(previousfd_);
  notifier_.reset();
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void ShutdownSignals::readsignal() {
  unsigned char byte = 0;
  if (::read(fds_[0], &byte, 1) == 1) emit received(byte);
}
