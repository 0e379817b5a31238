/*
 * Sends DCC requests through a fake IRC server and checks what the client makes of them: a prompt,
 * a transfer, a chat or a refusal. The settings decide whether an offer is dropped, taken at once
 * or shown in a dialog, whose answer the test queues beforehand. A file offer that arrives during
 * a prompt waits in dccsendqueue until the prompt closes. A resume takes another round: RESUME
 * goes out, a record waits in resumes, and the peer's ACCEPT starts the transfer. Tests call
 * sent() or wait for an effect before they check, since requests are handled asynchronously.
 */
#include "dcc/dccoffers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "chat/windowlist.h"
#include "dcc/dccchat.h"
#include "dcc/dccdialogs.h"
#include "dcc/dccreceive.h"
#include "irc/ignorelist.h"
#include "irc/ircfixture.h"
#include "support/dccpeers.h"

namespace {

struct OffersFixture : IrcFixture {
  OffersFixture() {
    logged = login("me");
    // Keeps the sweep of the running transfers from firing on real time in the middle of a test.
    t->dccreceives().dccfileintimer.setManual(true);
    server.clearLines();
  }
  DccOffers& offers() { return t->dccoffers(); }
  Settings& settings() { return t->settings(); }
  ScriptedDialogs& dialogs() { return t.dialogs(); }
  QString dir() { return t.folder() + "Received Files/"; }
  // A CTCP request from Bob.
  void request(const QByteArray& body, const QByteArray& from = "Bob!bob@host.example") {
    server.send(":" + from + " PRIVMSG me :\x01" + body + "\x01");
  }
  // Waits until the lines sent so far have been handled; returns what the client sent for them.
  QList<QByteArray> sent() {
    // The PING follows the requests on the same connection and lines are handled in order, so its
    // PONG shows that the earlier ones are done.
    server.send(":irc.fake.test PING :sync");
    // A marker entry makes a timed-out wait fail visibly, where an empty list could pass for
    // "nothing sent".
    if (!server.waitForLine("PONG :sync")) return {{"no PONG"}};
    QList<QByteArray> out = server.lines();
    out.removeAll("PONG :sync");
    server.clearLines();
    return out;
  }
  template <class Fields>
  Fields last() {
    // Searches from the newest call back. With no calls the signed index starts at -1, the loop is
    // skipped and a default-made value is returned.
    for (qsizetype i = dialogs().calls().size() - 1; i >= 0; --i)
      if (dialogs().calls()[i].name == Fields::classname) return dialogs().calls()[i].as<Fields>();
    return {};
  }
  QByteArray offer(const QByteArray& name, quint16 port, qint64 size) {
    return "DCC SEND " + name + " 2130706433 " + QByteArray::number(port) + ' ' + QByteArray::number(size);
  }
  // Queues the answer to the next file prompt: 1 receives, 2 resumes and 3 ignores the sender. The
  // lambda copies both arguments because it runs after this function has returned.
  void answerfile(int result, const QString& folder = {}) {
    dialogs().queue<TreceivefileformFields>(true, [=](TreceivefileformFields& f) {
      f.rfileresult = result;
      f.filesavefolder = folder;
    });
  }
  bool logged = false;
};

}  // namespace

TEST(DccOffers, FileOfferPromptShowsTheOffer) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  EXPECT_TRUE(f.settings().dcc.RadioButton3);  // "Prompt" unless the user chose otherwise
  // The quotes let the name hold a space; what follows .vtf is cut off in the prompt.
  f.request("DCC SEND \"my theme.vtfzzz\" 2130706433 2000 20");
  // The folders are cut from the offered name, so the prompt shows .bashrc alone.
  f.request(f.offer("../../home/x/.bashrc", 2000, 7));
  f.sent();
  ASSERT_EQ(f.dialogs().count("Treceivefileform"), 2);
  const auto& theme = f.dialogs().calls()[0].as<TreceivefileformFields>();
  EXPECT_EQ(theme.Label1, "Bob wants to send you");
  EXPECT_EQ(theme.Label3, "Filename: my theme.vtf");
  EXPECT_EQ(theme.Label4, "Size: 20");
  EXPECT_TRUE(theme.Label6);
  EXPECT_EQ(theme.DirectoryListBox1, f.dir());
  // This is a copy, so it still describes the second prompt after a third has opened.
  const auto plain = f.last<TreceivefileformFields>();
  EXPECT_EQ(plain.Label3, "Filename: .bashrc");
  // A name longer than a file name can be opens no prompt.
  f.request(f.offer(QByteArray(256, 'n'), 2000, 7));
  // 255 characters is the longest name let through: of these two offers just this one prompts,
  // which takes the count from 2 to 3.
  f.request(f.offer(QByteArray(255, 'n'), 2000, 7));
  f.sent();
  EXPECT_EQ(f.dialogs().count("Treceivefileform"), 3);
  EXPECT_EQ(f.status().last(), "Refused a DCC offer from Bob whose file name is too long.");
  EXPECT_FALSE(plain.Label6);
  EXPECT_TRUE(f.t->dccreceives().dccfileins().empty());  // both rejected (no answer)
}

TEST(DccOffers, AcceptedOfferIsReceived) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  ClassicSender peer(QByteArray("hello world"));
  // The answer must be queued before the request goes out, because the prompt looks for it when it
  // opens.
  f.answerfile(1, f.dir());
  f.request(f.offer("hello.txt", peer.port(), 11));
  ASSERT_TRUE(waitUntil([&] { return f.t.readFile("Received Files/hello.txt") == "hello world"; }));
}

TEST(DccOffers, OfferSettingsGates) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  ClassicSender peer(QByteArray("x"));
  // "Ignore It": dropped.
  f.settings().dcc.RadioButton3 = false;
  f.settings().dcc.RadioButton4 = true;
  f.request(f.offer("a.txt", peer.port(), 1));
  // Without this wait the zero count below would also hold before the offer had been handled.
  f.sent();
  EXPECT_EQ(f.dialogs().count("Treceivefileform"), 0);
  EXPECT_TRUE(f.t->dccreceives().dccfileins().empty());
  // "Get File without Prompt": taken at once, except from a port below 1024.
  f.settings().dcc.RadioButton4 = false;
  f.settings().dcc.RadioButton5 = true;
  f.request(f.offer("low.txt", 1023, 1));
  f.request(f.offer("edge.txt", 1024, 1));
  f.request(f.offer("a.txt", peer.port(), 1));
  f.sent();
  // Port 1023 is under the limit and prompts even in this mode; 1024 is not, so edge.txt goes
  // straight to the list.
  EXPECT_EQ(f.dialogs().count("Treceivefileform"), 1);
  EXPECT_EQ(f.last<TreceivefileformFields>().Label3, "Filename: low.txt");
  const TransferList& inbound = f.t->dccreceives().inboundfilelist();
  ASSERT_EQ(inbound.count(), 2);
  EXPECT_EQ(inbound.cellat(0, TransferList::filename), f.dir() + "edge.txt");
  EXPECT_EQ(inbound.cellat(1, TransferList::filename), f.dir() + "a.txt");
  // Passive offers: no address or no port.
  f.request(f.offer("p.txt", 0, 1));
  f.request("DCC SEND q.txt 0 5000 1");
  f.sent();
  EXPECT_EQ(f.status().count("Refused a DCC offer from Bob that names no address or port."), 2);
  EXPECT_EQ(inbound.count(), 2);
}

TEST(DccOffers, OffersDuringAPromptWaitWhileServerLinesGoOn) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  bool pongwhileopen = false;
  int opened = 0;
  f.dialogs().whileOpen = [&](const QString& name) {
    // The hook also runs for the prompt of the queued offer. Without the counter that prompt would
    // queue another offer, and so on without end.
    if (name != "Treceivefileform" || ++opened > 1) return;
    // The number is larger than 4294967295, the highest IPv4 address, so this offer never reaches
    // the queue.
    f.request("DCC SEND dropped.txt 99999999999 2001 2", "Cid!cid@h");  // no address: dropped
    f.request(f.offer("second.txt", 2001, 2), "Ann!ann@h");
    f.server.send("PING :during");
    pongwhileopen = f.server.waitForLine("PONG :during");
    // Holds the prompt open until Ann's offer is queued; otherwise it could arrive after the
    // prompt had closed and never wait at all.
    waitUntil([&] { return !f.offers().dccsendqueue.isEmpty(); });
  };
  f.request(f.offer("first.txt", 2000, 1));
  ASSERT_TRUE(waitUntil([&] { return f.dialogs().count("Treceivefileform") == 2; }));
  EXPECT_TRUE(pongwhileopen);
  EXPECT_EQ(f.last<TreceivefileformFields>().Label1, "Ann wants to send you");
  EXPECT_TRUE(f.offers().dccsendqueue.isEmpty());
  EXPECT_FALSE(f.offers().dccsendprompting);
}

TEST(DccOffers, AQueuedOfferOfAUserIgnoredMeanwhileIsDropped) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  int opened = 0;
  f.dialogs().whileOpen = [&](const QString& name) {
    if (name != "Treceivefileform" || ++opened > 1) return;
    // Bob is not yet ignored when this offer is queued, so the ignore list has to be consulted
    // again when the offer leaves the queue.
    f.request(f.offer("second.txt", 2001, 2));
    waitUntil([&] { return !f.offers().dccsendqueue.isEmpty(); });
  };
  f.answerfile(3);  // "Ignore": Bob for the time the Ignore page chose
  f.request(f.offer("first.txt", 2000, 1));
  ASSERT_TRUE(waitUntil([&] { return f.t->ignorelist().size() == 1; }));
  f.sent();
  EXPECT_EQ(f.dialogs().count("Treceivefileform"), 1);
  EXPECT_TRUE(f.offers().dccsendqueue.isEmpty());
  EXPECT_EQ(f.t->ignorelist().timeleft(0), "10 minutes");
}

TEST(DccOffers, ResumeRequestAndAccept) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  QByteArray data(10000, 'x');
  // The pattern repeats every 256 bytes. 4000 is not a multiple of 256, so data written from the
  // start of the file instead of at 4000 would show up in the comparison.
  for (int i = 0; i < data.size(); ++i) data[i] = char(i * 7);
  f.t.writeFile("Received Files/a.bin", data.left(4000));
  ClassicSender peer(data, 4000);
  const QByteArray port = QByteArray::number(peer.port());
  f.answerfile(2, f.dir());
  f.request(f.offer("a.bin", peer.port(), 10000));
  // The position is the size of the partial file on disk, 4000 of 10000 bytes. The request names
  // file.ext instead of a.bin, so the port has to tie the answer to the right record.
  EXPECT_EQ(f.sent(), QList<QByteArray>({"PRIVMSG bob :\x01"
                                         "DCC RESUME file.ext " +
                                         port + " 4000\x01"}));
  ASSERT_EQ(f.t->dccreceives().resumes.size(), 1u);
  EXPECT_EQ(f.t->dccreceives().resumes[0].position, 4000);
  // Neither answer takes the record: the first comes from another nick, the second names another
  // port.
  f.request("DCC ACCEPT file.ext " + port + " 4000", "Ann!a@h");
  f.request("DCC ACCEPT file.ext 1 4000");
  f.sent();
  EXPECT_TRUE(f.t->dccreceives().dccfileins().empty());
  // The answer says 0, yet the transfer goes on from the recorded 4000; the whole file below would
  // not come out right otherwise.
  f.request("DCC ACCEPT file.ext " + port + " 0");
  ASSERT_TRUE(waitUntil([&] { return f.t.readFile("Received Files/a.bin") == data; }));
  EXPECT_TRUE(f.t->dccreceives().resumes.empty());

  // A resume whose file is still coming in says why it does not start.
  f.t->dccreceives().dccreceivefile("bob", "b.bin", f.dir(), 10, "127.0.0.1", QString::number(deadport()), 0);
  // Nobody answers at the dead port, so the b.bin transfer is still looking for its sender when
  // this ACCEPT comes.
  f.t->dccreceives().addresume({"bob", "b.bin", f.dir(), "10", "127.0.0.1", "3000", 4, f.t.clock().now()});
  f.request("DCC ACCEPT file.ext 3000 4");
  f.sent();
  EXPECT_EQ(f.status().last(), "Can't resume b.bin from bob: that file is still coming in.");
}

TEST(DccOffers, ChatOffers) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  // Nobody listens there: each connection made says so.
  quint16 dead = 0;
  {
    // The system picks a free port and the end of the scope closes the server, which leaves a port
    // that refuses connections.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    dead = s.serverPort();
  }
  const QByteArray chat = "DCC CHAT chat 2130706433 " + QByteArray::number(dead);
  f.request(chat);  // "Ignore it" is the default
  f.sent();
  EXPECT_TRUE(f.t->dccchats().dccchats().empty());
  // The choices are separate flags, so the old one has to be cleared when another is set.
  f.settings().dcc.RadioButton7 = false;
  f.settings().dcc.RadioButton8 = true;
  f.dialogs().queue<TchatrequestformFields>(true, [](TchatrequestformFields& r) { r.chatrequestresult = 1; });
  f.request(chat);
  f.sent();
  EXPECT_EQ(f.last<TchatrequestformFields>().Label1, "Bob has requested a DCC Chat");
  // An attempt at the dead port ends in one such status line, so the count tells how many
  // connections were tried.
  const auto refused = [&] { return f.status().count("Connection refused"); };
  ASSERT_TRUE(waitUntil([&] { return refused() == 1; }));
  // Accepted without a prompt, unless the port is below 1024; never a second chat with a nick.
  f.settings().dcc.RadioButton8 = false;
  f.settings().dcc.RadioButton6 = true;
  f.request("DCC CHAT chat 2130706433 1023", "Ann!a@h");
  f.sent();
  EXPECT_EQ(f.dialogs().count("Tchatrequestform"), 2);
  f.request("DCC CHAT chat 2130706433 1024", "Dee!d@h");
  f.sent();
  EXPECT_EQ(f.dialogs().count("Tchatrequestform"), 2);
  // The test does not own port 1024, so a program may be listening there. Either outcome will do,
  // but it has to be settled before the count is taken as the base for the next step.
  ASSERT_TRUE(waitUntil([&] { return refused() == 2 || f.status().contains("Dee has Requested a DCC Chat."); }));
  const int before = refused();
  // An open chat window for bob, put in by hand; his next request must be turned down because of
  // it while Cid's goes through.
  auto window = std::make_unique<Tpickeritem>();
  window->kind = windowkinds::dccchat;
  window->rowcode = rowcodes::dccwindow;
  window->nick = "bob";
  f.t->windows().insertwindow(std::move(window));
  f.request(chat);
  f.request(chat, "Cid!c@h");
  f.sent();
  ASSERT_TRUE(waitUntil([&] { return refused() == before + 1; }));
  // Cid's refusal has arrived by now; another turn of the event loop would bring out a second one
  // if Bob's request had been taken too.
  QCoreApplication::processEvents();
  EXPECT_EQ(refused(), before + 1);
}

TEST(DccOffers, DisconnectEmptiesQueuesAndResumes) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  f.offers().dccsendqueue << DccOffers::QueuedSend{};
  f.offers().dccchatqueue << DccOffers::QueuedChat{};
  f.offers().rfileresult = 2;
  f.t->dccreceives().addresume({"bob", "a", "/", "10", "127.0.0.1", "1060", 5, 0});
  // The disconnect clears all that still waits on a peer: both queues, the last prompt result and
  // the resume records.
  f.link().connectbuttondisconnectClick();
  EXPECT_TRUE(f.offers().dccsendqueue.isEmpty());
  EXPECT_TRUE(f.offers().dccchatqueue.isEmpty());
  EXPECT_EQ(f.offers().rfileresult, 0);
  EXPECT_TRUE(f.t->dccreceives().resumes.empty());
}

TEST(DccOffers, TheQueueHasACapAndSaysWhatItDropped) {
  OffersFixture f;
  ASSERT_TRUE(f.logged);
  int opened = 0;
  f.dialogs().whileOpen = [&](const QString& name) {
    if (name != "Treceivefileform" || ++opened > 1) return;
    for (int i = 0; i < 25; ++i) f.request(f.offer("f" + QByteArray::number(i) + ".txt", 2000, 1));
    waitUntil([&] { return f.offers().dccsendqueue.size() == DccOffers::maxqueued; });
    // The wait above ends as soon as the queue is full. This one lets the remaining offers be
    // handled too, before the prompt closes and places become free.
    f.sent();
  };
  f.request(f.offer("first.txt", 2000, 1));
  ASSERT_TRUE(waitUntil([&] { return f.dialogs().count("Treceivefileform") == 1 + DccOffers::maxqueued; }));
  f.sent();
  EXPECT_EQ(f.dialogs().count("Treceivefileform"), 1 + DccOffers::maxqueued);
  // 25 offers came and 15 were dropped, so 10 were queued; the drops are reported in one line with
  // their number, not one by one.
  EXPECT_EQ(f.status().count("Dropped 15 DCC offers that arrived while too many waited for a prompt."), 1);
}
