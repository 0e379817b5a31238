// The channel list of a large network: a loopback server answers LIST with 321, 50,000 322
// lines and 323; the client receives them, filters by a keyword and shows the result on its
// "Channel List" page. Figures: from the first 322 to the filtered list on screen (the median of
// several lists), and a re-filter of the 50,000 rows with the list repainted.
#include <QApplication>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "irc/channellist.h"
#include "loopbackclient.h"

namespace {

constexpr int channels = 50000;

// Topics of 20 to 120 characters; one in fifty names the keyword.
QByteArray listreply() {
  static const char* words[] = {"welcome", "to",    "the",   "official", "channel", "of",     "our",
                                "network", "rules", "apply", "no",       "spam",    "please", "support",
                                "gaming",  "music", "news",  "friendly", "people",  "talk",   "about"};
  QRandomGenerator r(2026);
  QByteArray out = ":bench.example 321 bencher Channel :Users  Name\r\n";
  out.reserve(channels * 110);
  for (int i = 0; i < channels; ++i) {
    QByteArray topic;
    const int length = 20 + int(r.bounded(101));
    if (i % 50 == 7) topic += "linux ";
    while (topic.size() < length) {
      topic += words[r.bounded(int(std::size(words)))];
      topic += ' ';
    }
    out += ":bench.example 322 bencher #chan" + QByteArray::number(r.bounded(1000000)) + "x" +
           QByteArray::number(i) + " " + QByteArray::number(1 + r.bounded(400)) + " :" + topic.trimmed() + "\r\n";
  }
  return out + ":bench.example 323 bencher :End of /LIST\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QByteArray reply = listreply();
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  QTcpSocket* socket = nullptr;
  QByteArray pending;
  double start = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [&] {
      pending += socket->readAll();
      for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
        const QByteArray line = pending.left(end).trimmed();
        if (line.startsWith("USER "))
          socket->write(":bench.example 001 bencher :Welcome\r\n:bench.example 376 bencher :End of MOTD\r\n");
        else if (line == "LIST") {
          start = bench::cputime();
          socket->write(reply);
        }
      }
    });
  });

  LoopbackClient loopback(server.serverPort());
  Client& client = loopback.client();
  if (!waitfor([&] { return client.serverlink().loggedin(); })) return 2;
  ChannelList& list = client.channellist();
  list.controls.CheckBox7 = true;
  list.controls.Edit1 = "Linux";
  // The "Public Chat" window with its "Channel List" page on screen.
  QWidget* panel = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == "channelpanel") panel = w;
  auto* view = panel ? panel->findChild<QTreeView*>("ListBox1") : nullptr;
  auto* tabs = panel ? panel->findChild<QTabWidget*>("channeltab") : nullptr;
  if (!view || !tabs) return 3;
  panel->show();
  tabs->setCurrentIndex(1);
  app.processEvents();

  std::vector<double> received;
  for (int run = 0; run < 5; ++run) {
    list.ToolButton8Click();
    if (!waitfor([&] { return !list.busy(); }, 120000)) return 4;
    view->repaint();
    received.push_back((bench::cputime() - start) * 1000.0);
    if (list.stored() != channels || list.rowCount() != channels / 50) {
      std::fprintf(stderr, "chanlist: %d stored, %d shown\n", list.stored(), list.rowCount());
      return 1;
    }
  }
  std::vector<double> refilter;
  for (int run = 0; run < 7; ++run) {
    const double t = bench::cputime();
    list.chanlistrefilter();
    view->repaint();
    refilter.push_back((bench::cputime() - t) * 1000.0);
  }
  std::sort(received.begin(), received.end());
  std::sort(refilter.begin(), refilter.end());
  bench::report("list_50k_ms", received[received.size() / 2], "ms");
  bench::report("list_refilter_50k_ms", refilter[refilter.size() / 2], "ms");
  client.shutdown();
  return 0;
}
