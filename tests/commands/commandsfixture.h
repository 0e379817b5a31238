#pragma once
// A logged-in client with a channel window "#chan", a private chat with "bob" and a DCC chat with
// "carol", the fake server behind it, and what the commands reach in other areas recorded as calls.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "base/statuslist.h"
#include "chat/channelstate.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "commands/commands.h"
#include "dcc/dccchat.h"
#include "dcc/dccsend.h"
#include "irc/inquiries.h"
#include "irc/ircfixture.h"
#include "scripts/events.h"
#include "support/dccpeers.h"
#include "support/qtprint.h"

struct CommandsFixture : ::testing::Test {
  IrcFixture f;
  Tpickeritem* chan = nullptr;
  Tpickeritem* priv = nullptr;
  Tpickeritem* dcc = nullptr;
  QStringList nicklist{"ame", "aop1", "aOp2", "bvoiced", "cplain"};
  // Events fired, sounds played, files opened and requests made, as "name arg|arg".
  QStringList calls;
  // The other end of the DCC chat with carol, and what it has received.
  QTcpServer dcclistener;
  QPointer<QTcpSocket> dccpeer;
  QByteArray dccin;
  bool openresult = true;

  Commands& commands() { return f.t->commands(); }
  WindowList& windows() { return f.t->windows(); }

  void SetUp() override {
    f.t->dccsends().dccportfloor = freeportfloor();  // listeners clear of other test programs' ports
    ASSERT_TRUE(f.login("me"));
    ChatWindows& chats = f.t->chatwindows();
    chan = chats.createchannelwindow("#chan");
    chan->channelstate->mystatus = Mystatus::op;
    chan->channelstate->nicklist.addentries(nicklist);
    priv = chats.createprivatewindow("bob", QString());
    ASSERT_TRUE(dcclistener.listen(QHostAddress::LocalHost));
    auto* socket = new QTcpSocket(&f.t->dccchats());
    socket->connectToHost(QHostAddress::LocalHost, dcclistener.serverPort());
    ASSERT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
    ASSERT_TRUE(waitUntil([&] { return dcclistener.hasPendingConnections(); }));
    dccpeer = dcclistener.nextPendingConnection();
    dcc = chats.createdccchatoutwindow("carol", "127.0.0.1", socket);
    QObject::connect(&f.t->events(), &Events::fired, [this](Tpickeritem* w, const QString& e, QStringList t) {
      while (!t.isEmpty() && t.last().isEmpty()) t.removeLast();  // the texts not given
      calls << "event " + (w ? w->caption : QStringLiteral("-")) + "|" + e + "|" + t.join('|');
    });
    f.t.player().onplay = [this](const QString& p) { calls << "play " + p; };
    commands().openfile = [this](const QString& file) {
      calls << "open " + file;
      return openresult;
    };
  }

  Tpickeritem* add(int kind, const QString& name) {
    ChatWindows& chats = f.t->chatwindows();
    return kind == windowkinds::channel       ? chats.createchannelwindow(name)
           : kind == windowkinds::privatechat ? chats.createprivatewindow(name, QString())
                                              : chats.createdccchatoutwindow(name, "127.0.0.1", nullptr);
  }

  // True when the DCC peer has received exactly these bytes since the last call.
  bool dccreceived(const QByteArray& expected) {
    const bool ok = waitUntil([&] {
      if (dccpeer) dccin += dccpeer->readAll();
      return dccin.size() >= expected.size();
    });
    const bool same = ok && dccin == expected;
    EXPECT_EQ(dccin, expected);
    dccin.clear();
    return same;
  }

  // The window named by a letter: c channel, p private, d DCC, anything else none.
  Tpickeritem* window(char w) { return w == 'c' ? chan : w == 'p' ? priv : w == 'd' ? dcc : nullptr; }
  static QString targetof(const Tpickeritem* w) {
    return !w ? QString() : w->kind == windowkinds::channel ? w->channel : w->nick;
  }

  // The inquiries act started, oldest first, as calls "kind target|window"; they are then dropped.
  void takeinquiries() {
    Inquiries& q = f.t->inquiries();
    for (int i = q.size() - 1; i >= 0; --i) {
      const Tinquiryitem& r = *q.at(i);
      const QString kind = r.kind == QLatin1String("dnsuserhost") ? QStringLiteral("userhost") : r.kind;
      calls << kind + " " + r.target + "|" + (r.window ? r.window->caption : QStringLiteral("-"));
    }
    q.clearinquiries();
  }

  // The lines sent while act runs: a marker line sent afterwards shows that all have arrived.
  QList<QByteArray> wire(const std::function<void()>& act) {
    f.server.clearLines();
    act();
    takeinquiries();
    f.link().sendtoserver("ZZMARK");
    EXPECT_TRUE(f.server.waitForLine("ZZMARK"));
    QList<QByteArray> lines = f.server.lines();
    lines.removeAll("ZZMARK");
    return lines;
  }
  QList<QByteArray> run(char w, const QString& line) {
    Tpickeritem* item = window(w);
    return wire([&] { commands().processcommand(item, item ? item->kind : 0, line, targetof(item)); });
  }
  QList<QByteArray> type(Tpickeritem* w, const QString& text) {
    return wire([&] { commands().entertext(*w, text); });
  }

  static QStringList lines(const Tpickeritem* w) {
    QStringList out;
    for (int i = 0; w && w->chattext && i < w->chattext->lineCount(); ++i) out << w->chattext->lineText(i);
    return out;
  }
  void clearviews() {
    for (Tpickeritem* w : {chan, priv, dcc})
      if (windows().indexOf(w) >= 0) w->chattext->clear();
  }
};
