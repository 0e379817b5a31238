#pragma once
// What the window benchmarks share: the client on a temporary program folder, its chat windows
// built as widgets in an 800x600 area on the offscreen platform, and, once started, logged in as
// "me" with no server behind it: the benchmark hands lines to the server link itself.
#include <QTemporaryDir>
#include <QWidget>

#include "app/client.h"
#include "benchsupport.h"
#include "chat/chatwindows.h"
#include "chat/ui/chatwindowhost.h"
#include "irc/serverlink.h"
#include "platform/clock.h"
#include "platform/textmeasurer.h"

struct WidgetClient {
  QTemporaryDir dir;
  SystemClock clock;
  bench::NoDialogs dialogs;
  FontTextMeasurer measurer;
  Client client{dir.path(), clock, dialogs, measurer};
  QWidget area;
  WidgetWindowHost host{&area};

  WidgetClient() {
    area.resize(800, 600);
    client.chatwindows().sethost(&host);
  }
  // Start-up, the area shown, and the server's welcome.
  ServerLink& start() {
    client.startup();
    area.show();
    ServerLink& link = client.serverlink();
    link.processserverline(":irc.bench 001 me :Welcome");
    return link;
  }
};
