#pragma once
// A client on a temporary program folder, started, with a fake IRC server on loopback and the
// ident listener moved to a free loopback port.
#include <gtest/gtest.h>

#include <QHostAddress>

#include "app/client.h"
#include "base/statuslist.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "support/fakeircserver.h"
#include "support/testclient.h"

struct IrcFixture {
  TestClient t;
  FakeIrcServer server;

  explicit IrcFixture(const QMap<QString, QByteArray>& files = {}) : t(files) {
    t->startup();
    link().setidentplace(QHostAddress::LocalHost, 0);
  }

  ServerLink& link() { return t->serverlink(); }
  OwnNicks& nicks() { return t->ownnicks(); }
  QStringList status() { return t->status().lines(); }
  bool waitStatus(const QString& line, int ms = 5000) {
    return waitUntil([&] { return t->status().lines().contains(line); }, ms);
  }

  ServerLink::ServerRecord record(const QString& ports = {}) {
    return {"127.0.0.1", ports.isEmpty() ? QString::number(server.port()) : ports, {}, {}, "Test - Fake"};
  }
  // Connects and waits until the login lines arrived.
  bool connect(ServerLink::ServerRecord r) {
    link().connectToServer(r);
    return server.waitForClient() && server.waitForLine("USER ");
  }
  bool connect() { return connect(record()); }
  // Lines the server receives, once a marker line has come through after them.
  QList<QByteArray> sent() {
    link().sendtoserver("PING :mark");
    EXPECT_TRUE(server.waitForLine("PING :mark"));
    QList<QByteArray> out = server.lines();
    out.removeAll("PING :mark");
    server.clearLines();
    return out;
  }
  // Connects and completes the login under the nick the server names; the lines the end of the
  // login sends (the last is AWAY) have arrived when it returns.
  bool login(const QByteArray& nick = "me") {
    if (!connect()) return false;
    server.welcome(nick);
    return waitStatus("Ready.") && server.waitForLine("AWAY");
  }
};
