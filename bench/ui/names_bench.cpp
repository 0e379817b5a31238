// NAMES of 10,000 nicks (25 replies of 400 names and the end of the list) into a channel whose
// window is on screen with its nick list: from the first reply to the list laid out and painted.
// The figure is the median of several joins, each into a new channel.
#include <time.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/client.h"
#include "benchsupport.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "widgetclient.h"

namespace {

using bench::cputime;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WidgetClient w;
  Client& client = w.client;
  ServerLink& link = w.start();

  std::vector<double> ms;
  for (int run = 0; run < 7; ++run) {
    const QString channel = "#big" + QString::number(run);
    link.processserverline(":me!u@h JOIN :" + channel);
    Tpickeritem* item = client.windows().findchannelitem(channel);
    auto* panel = qobject_cast<QWidget*>(item->panel.data());
    panel->setGeometry(w.area.rect());
    panel->show();
    app.processEvents();
    std::vector<QString> replies;
    for (int r = 0; r < 25; ++r) {
      QString names;
      for (int n = 0; n < 400; ++n) {
        const int k = r * 400 + n;
        names += (k % 50 == 0 ? "@" : k % 10 == 0 ? "+" : "") + QString("nick%1x ").arg(k * 7919 % 100000);
      }
      replies.push_back(":irc.bench 353 me = " + channel + " :" + names.trimmed());
    }
    const double start = cputime();
    for (const QString& r : replies) link.processserverline(r);
    link.processserverline(":irc.bench 366 me " + channel + " :End of NAMES list");
    app.processEvents();
    panel->repaint();
    ms.push_back((cputime() - start) * 1000.0);
    if (item->channelstate->nicklist.size() != 10000) {
      std::fprintf(stderr, "names: %d nicks listed\n", item->channelstate->nicklist.size());
      return 1;
    }
    panel->hide();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("bench: names_10k_ms %.1f ms\n", ms[ms.size() / 2]);
  client.shutdown();
  return 0;
}
