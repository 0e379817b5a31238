// The ignore and flood gates under a burst: 100,000 PRIVMSGs from 10,000 distinct user@hosts into
// a channel whose window is on screen, once with an empty ignore list and flood protection off,
// once with a full ignore list (no sender on it) and flood protection on. The figure is what the
// gates add, in per cent of the burst's time (the median of seven pairs, each burst into a new
// channel); then one sender floods, and the line after which it is ignored is checked.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/client.h"
#include "benchsupport.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "irc/ignorelist.h"
#include "irc/serverlink.h"
#include "widgetclient.h"

namespace {

constexpr int lines = 100000;
constexpr int senders = 10000;

std::vector<QString> burst(const QString& channel) {
  std::vector<QString> out;
  out.reserve(lines);
  for (int i = 0; i < lines; ++i) {
    const int s = (i * 7919) % senders;
    out.push_back(":nick" + QString::number(s) + "!user" + QString::number(s) + "@host" + QString::number(s) +
                  ".example.net PRIVMSG " + channel + " :message number " + QString::number(i) +
                  " with some words to wrap and show");
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WidgetClient w;
  Client& client = w.client;
  ServerLink& link = w.start();
  IgnoreList& ignore = client.ignorelist();
  Settings& settings = client.settings();

  auto run = [&](int n, bool gates) {
    ignore.Button4Click();
    ignore.clearflooditems();
    settings.ignore.CheckBox3 = gates;
    if (gates)
      for (int i = 0; i < IgnoreList::maxrows; ++i) ignore.addignore("quiet" + QString::number(i), "q@quiet" + QString::number(i), 0);
    const QString channel = "#gate" + QString::number(n);
    link.processserverline(":me!u@h JOIN :" + channel);
    Tpickeritem* item = client.windows().findchannelitem(channel);
    auto* panel = qobject_cast<QWidget*>(item->panel.data());
    panel->setGeometry(w.area.rect());
    panel->show();
    app.processEvents();
    const std::vector<QString> burstlines = burst(channel);
    const double start = bench::cputime();
    for (const QString& l : burstlines) link.processserverline(l);
    app.processEvents();
    panel->repaint();
    const double seconds = bench::cputime() - start;
    panel->hide();
    // Every run starts from the same state: the window and its lines go.
    client.windows().closechannelwindow(channel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
  };

  run(99, false);  // warms the caches and the allocator
  std::vector<double> overhead;
  for (int pair = 0; pair < 7; ++pair) {
    // Alternately first and second, so neither side has the later place.
    const bool gatedfirst = pair % 2 == 1;
    const double a = run(pair * 2, gatedfirst);
    const double b = run(pair * 2 + 1, !gatedfirst);
    const double plain = gatedfirst ? b : a;
    const double gated = gatedfirst ? a : b;
    overhead.push_back((gated - plain) / plain * 100.0);
  }
  std::sort(overhead.begin(), overhead.end());
  bench::report("ignoregate_100k_overhead_pct", overhead[overhead.size() / 2], "%");

  // One sender floods: it is on the list after the limit's count and one more line, not later.
  ignore.Button4Click();
  ignore.clearflooditems();
  settings.ignore.CheckBox3 = true;
  int after = 0;
  for (int i = 1; i <= 100 && !after; ++i) {
    link.processserverline(":loud!l@loud.example PRIVMSG #gate99 :flood " + QString::number(i));
    if (ignore.isignored("loud", "l@loud.example")) after = i;
  }
  bench::report("ignoregate_flood_ignored_after_lines", after, "lines");
  client.shutdown();
  return after == settings.ignore.SpinEdit2 + 1 ? 0 : 1;
}
