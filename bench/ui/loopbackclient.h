#pragma once
// What the benchmarks of the whole client share: the real client (its main window on the
// offscreen platform) on a temporary program folder, connecting to a loopback server, and the
// event loop run until something holds.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/client.h"
#include "app/ui/mainform.h"
#include "irc/serverlink.h"

// Runs the event loop until done() holds or the time is up.
inline bool waitfor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class LoopbackClient {
 public:
  // Shows the main window and starts connecting to 127.0.0.1:port.
  explicit LoopbackClient(quint16 port) {
    QFile list(dir_.path() + "/velsrvs.txt");
    if (list.open(QIODevice::WriteOnly)) list.write("SERVER LIST\r\n\tServers\r\n");
    list.close();
    // A program folder holds its logs folder (the build lays it out); logged chats need it.
    QDir(dir_.path()).mkdir("logs");
    form_ = std::make_unique<Tmainform>(dir_.path());
    form_->show();
    ServerLink& link = client().serverlink();
    link.setidentplace(QHostAddress::LocalHost, 0);
    link.connectToServer({"127.0.0.1", QString::number(port), {}, {}, "bench"});
  }
  Client& client() { return form_->client(); }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Tmainform> form_;
};
