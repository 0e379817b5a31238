// The chat menu opened from the Control button of a channel of 10,000 nicks whose window is on
// screen with its nick list: from the click's handler to the menu shown and painted. The figure
// is the median of several openings.
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/client.h"
#include "benchsupport.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "commands/chatmenu.h"
#include "commands/ui/chatmenuview.h"
#include "irc/serverlink.h"
#include "widgetclient.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WidgetClient w;
  Client& client = w.client;
  w.host.setmenuopener(&client.chatmenu());
  QtPopups popups(&w.area);
  client.chatmenu().setpopups(&popups);
  ServerLink& link = w.start();
  link.processserverline(":me!u@h JOIN :#big");
  for (int r = 0; r < 25; ++r) {
    QString names;
    for (int n = 0; n < 400; ++n) {
      const int k = r * 400 + n;
      names += (k % 50 == 0 ? "@" : k % 10 == 0 ? "+" : "") + QString("nick%1x ").arg(k);
    }
    link.processserverline(":irc.bench 353 me = #big :" + names.trimmed());
  }
  link.processserverline(":irc.bench 366 me #big :End of NAMES list");
  Tpickeritem* item = client.windows().findchannelitem("#big");
  if (!item || item->channelstate->nicklist.size() != 10000) {
    std::fprintf(stderr, "chatmenu: the channel is not filled\n");
    return 1;
  }
  auto* panel = qobject_cast<QWidget*>(item->panel.data());
  panel->setGeometry(w.area.rect());
  panel->show();
  app.processEvents();

  std::vector<double> ms;
  double start = 0;
  popups.aboutToOpen = [&](QMenu& menu, QPoint) {
    // Once the menu's loop runs, it is on screen: paint it, take the time, close it.
    QTimer::singleShot(0, &menu, [&] {
      menu.repaint();
      ms.push_back((bench::cputime() - start) * 1000.0);
      menu.close();
    });
  };
  for (int run = 0; run < 9; ++run) {
    start = bench::cputime();
    client.chatmenu().chatcontrolclick(item->control);
    app.processEvents();
  }
  if (ms.size() != 9) {
    std::fprintf(stderr, "chatmenu: the menu opened %zu times\n", ms.size());
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  bench::report("chatmenu_open_10k_ms", ms[ms.size() / 2], "ms");
  client.shutdown();
  return 0;
}
