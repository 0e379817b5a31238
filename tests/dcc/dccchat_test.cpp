#include "dcc/dccchat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "chat/windowlist.h"
#include "irc/ircfixture.h"
#include "support/dccpeers.h"

namespace {

// Stands in for the chat windows: builds bare DCC chat records and records what is shown.
struct ChatFixture : IrcFixture {
  struct Shown {
    QString nick;
    QString text;
    int kind;
  };
  int floor = freeportfloor();
  QByteArray p(int i) const { return QByteArray::number(floor + i); }
  quint16 port(int i) const { return quint16(floor + i); }
  ChatFixture() {
    t->dccportfloor = floor;
    logged = login("me");
    server.clearLines();
    DccChats::Hooks& h = chats().hooks;
    h.createdccchatoutwindow = [this](const QString& nick, const QString& address, QObject* socket) {
      Tpickeritem* w = window(nick);
      w->host = address;
      w->chatout = socket;
      return w;
    };
    h.createdccchatinwindow = [this](const QString& nick, const QString&, QObject* client,
                                     QObject* listener) {
      Tpickeritem* w = window(nick);
      w->chatclient = client;
      w->chatlistener = listener;
      return w;
    };
    h.formatdccchatline = [](Tpickeritem& w, const QString& line) { return "<" + w.nick + "> " + line; };
    h.addline = [this](Tpickeritem& w, const QString& text, int kind) {
      shown.push_back({w.nick, text, kind});
      if (onshow) onshow(w);
    };
  }
  Tpickeritem* window(const QString& nick) {
    auto item = std::make_unique<Tpickeritem>();
    item->kind = windowkinds::dccchat;
    item->rowcode = rowcodes::dccwindow;
    item->nick = nick;
    last = item.get();
    t->windows().insertwindow(std::move(item));
    return last;
  }
  DccChats& chats() { return t->dccchats(); }
  QStringList texts() {
    QStringList out;
    for (const Shown& s : shown) out << s.text;
    return out;
  }
  std::vector<Shown> shown;
  std::function<void(Tpickeritem&)> onshow;
  Tpickeritem* last = nullptr;
  bool logged = false;
};

}  // namespace

TEST(DccChat, OfferListensAndLinesGoBothWays) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.chats().offerdccchat("bob", false);
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"NOTICE bob :DCC Chat (127.0.0.1)",
                                                 "PRIVMSG bob :\x01"
                                                 "DCC CHAT chat 2130706433 " +
                                                     f.p(1) + "\x01"}));
  EXPECT_EQ(f.status().last(), "Requesting DCC Chat with bob....");
  ASSERT_EQ(f.chats().dccchats().size(), 1u);
  EXPECT_EQ(f.chats().dccchats()[0].kind, '1');

  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, f.port(1));
  ASSERT_TRUE(waitUntil([&] { return f.chats().dccchats().empty(); }));
  ASSERT_TRUE(f.last);
  for (const QByteArray& piece : {QByteArray("hello\nwor"), QByteArray("ld\n"), QByteArray("crlf\r\n\n"),
                                  QByteArray("   "), QByteArray("caf\xc3\xa9\n")}) {
    const size_t before = f.shown.size();
    peer.write(piece);
    peer.flush();
    waitUntil([&] { return f.shown.size() > before; }, 1000);
  }
  EXPECT_EQ(f.texts(), QStringList({"<bob> hello", "<bob> wor", "<bob> ld", "<bob> crlf", "<bob> ",
                                    QString::fromUtf8("<bob> caf\xc3\xa9")}));
  EXPECT_EQ(f.shown[0].kind, 1);

  // Our lines end with one LF; a second offer meanwhile takes the next port.
  Tpickeritem* w = f.chats().findpickeritembysocket(f.last->chatclient);
  ASSERT_EQ(w, f.last);
  EXPECT_TRUE(f.chats().write(*w, "hi there\n"));
  ASSERT_TRUE(waitUntil([&] { return peer.bytesAvailable() >= 9; }));
  EXPECT_EQ(peer.readAll(), "hi there\n");
  f.chats().offerdccchat("bob", false);  // a DCC chat window with bob exists
  f.chats().offerdccchat("ME", false);
  f.server.clearLines();
  f.chats().offerdccchat("ann", false);
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG ann"));
  EXPECT_TRUE(f.server.lines().last().endsWith(" " + f.p(2) + "\x01"));
  EXPECT_EQ(f.server.lines().size(), 2);

  // Nobody else gets into bob's chat; bob's close is reported in the window.
  QTcpSocket intruder;
  intruder.connectToHost(QHostAddress::LocalHost, f.port(1));
  EXPECT_FALSE(intruder.waitForConnected(1000));
  peer.disconnectFromHost();
  ASSERT_TRUE(waitUntil([&] { return f.texts().contains("DCC Chat has been Terminated."); }));
  EXPECT_EQ(f.shown.back().kind, 0);
}

TEST(DccChat, AcceptedOfferConnectsAndShowsLines) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  QTcpServer peer;
  peer.listen(QHostAddress::LocalHost, 0);
  f.chats().acceptdccchat("ann", "127.0.0.1", QString::number(peer.serverPort()));
  ASSERT_EQ(f.chats().dccchats().size(), 1u);
  EXPECT_EQ(f.chats().dccchats()[0].kind, '0');
  ASSERT_TRUE(waitUntil([&] { return f.status().contains("ann has Requested a DCC Chat."); }));
  EXPECT_TRUE(f.chats().dccchats().empty());
  ASSERT_TRUE(waitUntil([&] { return peer.hasPendingConnections(); }));
  QTcpSocket* conn = peer.nextPendingConnection();
  conn->write("one\ntwo\nthree\n");
  // The window goes while the lines are shown: the rest finds no window and is dropped.
  f.onshow = [&](Tpickeritem& w) {
    if (f.shown.size() == 2) f.t->windows().closepickeritem(&w, true);
  };
  ASSERT_TRUE(waitUntil([&] { return f.shown.size() >= 2; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(f.texts(), QStringList({"<ann> one", "<ann> two"}));
  f.chats().acceptdccchat("me", "127.0.0.1", "5000");
  f.chats().acceptdccchat("cid", "not an address", "5000");
  EXPECT_TRUE(f.chats().dccchats().empty());
  EXPECT_EQ(f.status().last(), "Unable to Connect to cid");
}

TEST(DccChat, SetUpsExpireAfterTheirTime) {
  ChatFixture f;
  ASSERT_TRUE(f.logged);
  f.chats().offerdccchat("bob", false);
  f.chats().acceptdccchat("ann", "127.0.0.1", QString::number(deadport()));
  f.t.clock().advanceSeconds(345);
  f.chats().dccchattimeouts();
  EXPECT_EQ(f.chats().dccchats().size(), 2u);
  f.t.clock().advanceSeconds(1);
  f.chats().dccchattimeouts();
  EXPECT_TRUE(f.chats().dccchats().empty());
  const QStringList st = f.status();
  EXPECT_TRUE(st.contains("Gave up trying to setup DCC Chat with bob."));
  EXPECT_TRUE(st.contains("ann Requested a DCC Chat but can't be found."));
  QTcpSocket late;
  late.connectToHost(QHostAddress::LocalHost, f.port(1));
  EXPECT_FALSE(late.waitForConnected(1000));
}
