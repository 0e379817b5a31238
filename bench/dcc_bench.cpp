// DCC transfers over loopback, 1 GiB each way, against a classic peer in a thread of its own: a
// receiver that acknowledges every read, and a sender that reads the acknowledgements. Rates are
// wall time; processor time is the client's thread only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "app/client.h"
#include "benchsupport.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "platform/textmeasurer.h"

namespace {

// Both ends of each transfer live in one process: the Client runs on the main thread's event loop,
// and a peer built on plain blocking sockets runs on a second thread, which keeps the peer's work
// out of cputime. main measures the sending direction first, then the receiving one, in one
// temporary folder. Each direction needs a listening port before its peer can connect, pumps
// events through rununtil until the transfer reports done, and takes both clocks before it cleans
// up.
constexpr qint64 gib = qint64(1) << 30;

using bench::cputime;
using bench::NoDialogs;
using bench::report;

// Tests done before the first pass and after each one. processEvents returns once nothing is
// pending, so this polls rather than sleeps, and the polling counts in the processor figures.
void rununtil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A file of size bytes that is not all zeros.
bool writefile(const QString& path, qint64 size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray block(1 << 20, '\0');
  for (int i = 0; i < block.size(); ++i) block[i] = char(i * 31 + 7);
  // The last write is cut to what is left: 2.5 MiB would go out as 1, 1 and 0.5 MiB. left may end
  // below zero, which also ends the loop.
  for (qint64 left = size; left > 0; left -= block.size())
    if (f.write(block.constData(), std::min<qint64>(left, block.size())) < 0) return false;
  return true;
}

// Connects to port, reads everything and acknowledges every read, as classic receivers do.
void classicreceiver(quint16 port, qint64 size) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
  std::vector<char> buf(65536);
  qint64 got = 0;
  while (got < size) {
    const ssize_t n = recv(s, buf.data(), buf.size(), 0);
    if (n <= 0) break;
    got += n;
    // An acknowledgement is the running total, not the size of this read, as 32 bits in network
    // order. Totals wrap at 4 GiB; 1 GiB still fits, as 0x40000000.
    const uint32_t ack = htonl(uint32_t(quint64(got) & 0xffffffffu));
    send(s, &ack, 4, 0);
  }
  close(s);
}

// Listens, sends size bytes to the one receiver and reads its acknowledgements until the last.
class ClassicSender {
 public:
  // The port is left at zero, so the system picks a free one and getsockname reads it back. The
  // thread starts last, when the socket listens and port_ is set, so port() is valid as soon as
  // the constructor returns.
  explicit ClassicSender(qint64 size) : size_(size) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener_, 1);
    socklen_t len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~ClassicSender() {
    // run() accepts on listener_, so the thread has to end before that socket is closed.
    thread_.join();
    close(listener_);
  }
  quint16 port() const { return port_; }

 private:
  void run() {
    const int s = accept(listener_, nullptr, nullptr);
    if (s < 0) return;
    std::vector<char> block(65536);
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 13 + 1);
    qint64 sent = 0;
    uint32_t last = 0;
    char acks[4096];
    const auto drain = [&](int flags) {
      const ssize_t n = recv(s, acks, sizeof acks, flags);
      // Only the newest total matters: 12 bytes read hold three of them, and the copy starts at
      // offset 8. last stays in network order until it is compared.
      if (n >= 4) std::memcpy(&last, acks + (n / 4 - 1) * 4, 4);
      return n;
    };
    while (sent < size_) {
      const ssize_t n =
          ::send(s, block.data(), size_t(std::min<qint64>(qint64(block.size()), size_ - sent)), 0);
      if (n <= 0) break;
      sent += n;
      // Takes what has arrived without waiting, so that acknowledgements do not pile up unread
      // while the data keeps flowing.
      drain(MSG_DONTWAIT);
    }
    // Blocks for the final total before closing; a receiver that closes early ends the wait too.
    while (ntohl(last) != uint32_t(quint64(size_) & 0xffffffffu))
      if (drain(0) <= 0) break;
    close(s);
  }
  qint64 size_;
  int listener_ = -1;
  quint16 port_ = 0;
  std::thread thread_;
};

void benchsend(Client& client, const QString& folder) {
  if (!writefile(folder + "send.bin", gib)) return;
  DccSends& sends = client.dccsends();
  sends.dccsendfile("peer", "send.bin", false, folder);
  if (sends.dccfileouts().empty()) return;
  // The port comes from the transfer just created, so it is read before the peer thread that
  // connects to it starts.
  const quint16 port = quint16(sends.dccfileouts().front()->port);
  QElapsedTimer wall;
  wall.start();
  const double cpu0 = cputime();
  std::thread peer(classicreceiver, port, gib);
  rununtil([&] { return sends.dccfileouts().front()->status == tfileout::State::done; });
  const double cpu = cputime() - cpu0;
  const double seconds = double(wall.nsecsElapsed()) / 1e9;
  peer.join();
  // Megabytes here are 10^6 bytes: 1 GiB is 1073.7 MB, so two seconds give 536.9 MB/s. The
  // processor figure needs no division, as exactly one GiB was sent.
  report("dcc_send_mbps", double(gib) / 1e6 / seconds, "MB/s");
  report("dcc_send_cpu_s_per_gib", cpu, "s");
  sends.freeallsends();
  QFile::remove(folder + "send.bin");
}

void benchreceive(Client& client, const QString& folder) {
  DccReceives& receives = client.dccreceives();
  // Built before the clocks start, since the receive call below needs its port; its destructor
  // joins the thread when this function returns.
  ClassicSender peer(gib);
  QElapsedTimer wall;
  wall.start();
  const double cpu0 = cputime();
  receives.dccreceivefile("peer", "received.bin", folder, gib, "127.0.0.1", QString::number(peer.port()), 0);
  if (receives.dccfileins().empty()) return;
  rununtil([&] { return receives.dccfileins().front()->status == tfilein::State::done; });
  const double cpu = cputime() - cpu0;
  const double seconds = double(wall.nsecsElapsed()) / 1e9;
  report("dcc_receive_mbps", double(gib) / 1e6 / seconds, "MB/s");
  report("dcc_receive_cpu_s_per_gib", cpu, "s");
  receives.freeallreceives();
  QFile::remove(folder + "received.bin");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Locals are destroyed in reverse order, so the client goes before the directories, clock,
  // dialogs and measurer it was given.
  QTemporaryDir program;
  QTemporaryDir files;
  SystemClock clock;
  NoDialogs dialogs;
  FixedTextMeasurer measurer;
  Client client(program.path(), clock, dialogs, measurer);
  client.serverlink().setlocaladdress(QStringLiteral("127.0.0.1"));
  const QString folder = files.path() + '/';
  benchsend(client, folder);
  benchreceive(client, folder);
  return 0;
}
