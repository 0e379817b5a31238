/*
 * Drives outgoing DCC file sends end to end: a scripted IRC server receives the offer lines, local
 * sockets take the bytes, and the transfer rows show the outcome. SendFixture logs in, sets the
 * port floor and takes the timer out of real time, so timeouts and the shutdown delay pass when a
 * test calls tick. Socket traffic still runs on the event loop, hence the waits for a state before
 * a tick. A transfer has both a live entry in dccfileouts and a row: the entry goes when the
 * transfer is over, the row stays until a button removes it.
 */
#include "dcc/dccsend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "irc/ircfixture.h"
#include "support/dccpeers.h"

namespace {

struct SendFixture : IrcFixture {
  // Offers take ports from floor + 1 upwards, so port(1) is the first offer's port and port(2) the
  // next one's while the first is still held.
  int floor = freeportfloor();
  QByteArray p(int i) const { return QByteArray::number(floor + i); }
  quint16 port(int i) const { return quint16(floor + i); }
  SendFixture() {
    t->dccsends().dccportfloor = floor;
    // The result is kept rather than asserted, because a fatal gtest assertion can't be used in a
    // constructor; the tests check it before anything else.
    logged = login("me");
    sends().dccfileouttimer.setManual(true);
    // Drops the login traffic, so that a test can compare the complete list of lines with what its
    // own sends produced.
    server.clearLines();
  }
  DccSends& sends() { return t->dccsends(); }
  TransferList& rows() { return sends().outboundfilelist(); }
  QString dir() { return t.folder() + "files/"; }
  // Returns the random content so that a test can compare it byte for byte with what the peer
  // received.
  QByteArray makefile(const QString& name, qsizetype size) {
    QByteArray data = randombytes(size);
    t.writeFile("files/" + name, data);
    return data;
  }
  QString cell(int row, TransferList::Cell c) { return rows().cellat(row, c); }
  // The clock moves before the timer fires, so the handler sees the new time. One call is one
  // firing however many seconds it covers: what ends a transfer is the elapsed time, not the
  // number of ticks.
  void tick(double seconds) {
    t.clock().advanceSeconds(seconds);
    sends().dccfileouttimer.fire();
  }
  // The index counts live transfers, not rows, and isn't checked. Once a tick has dropped a
  // finished transfer its entry is gone, so ask for the state before that tick. In RemoveButtons
  // state(0) belongs to row 1, because row 0 has already timed out.
  tfileout::State state(int i = 0) { return sends().dccfileouts()[size_t(i)]->status; }
  bool logged = false;
};

}  // namespace

TEST(DccSend, OfferLinesRowAndPorts) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  f.makefile("my file.txt", 100);
  f.makefile("my theme.vtf", 7);
  f.sends().dccsendfile("bob", "my file.txt", false, f.dir());
  f.sends().dccsendfile("Ann", "my theme.vtf", true, f.dir());
  // The lines travel over one connection in order, so once Ann's offer is in, bob's lines are in
  // too and the whole list can be compared.
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG Ann"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({
                                  "NOTICE bob :DCC Send my_file.txt (127.0.0.1)",
                                  "PRIVMSG bob :\x01"
                                  "DCC SEND my_file.txt 2130706433 " +
                                      f.p(1) + " 100\x01",
                                  "NOTICE Ann :DCC Send \"my theme.vtfzzz\" (127.0.0.1)",
                                  "PRIVMSG Ann :\x01"
                                  "DCC SEND \"my theme.vtfzzz\" 2130706433 " +
                                      f.p(2) + " 7\x01",
                              }));
  ASSERT_EQ(f.rows().count(), 2);
  EXPECT_EQ(f.rows().captionat(0), "bob");
  for (auto [c, text] : std::initializer_list<std::pair<TransferList::Cell, QString>>{
           {TransferList::filename, f.dir() + "my file.txt"},
           {TransferList::completed, "---"},
           {TransferList::size, "100"},
           {TransferList::progress, "---"},
           {TransferList::rate, "---"},
           {TransferList::status, "Looking...240 sec. to Timeout"}})
    EXPECT_EQ(f.cell(0, c), text);
  EXPECT_TRUE(f.status().contains("Sending my file.txt to bob"));
  EXPECT_TRUE(f.sends().dccfileouttimer.isEnabled());

  // Own nick, the same file to the same nick again (any case), and a missing file: nothing.
  f.server.clearLines();
  f.sends().dccsendfile("ME", "my file.txt", false, f.dir());
  f.sends().dccsendfile("BOB", "MY FILE.TXT", false, f.dir());
  f.sends().dccsendfile("bob", "missing.txt", false, f.dir());
  EXPECT_EQ(f.status().last(), "Can't send " + f.dir() + "missing.txt: the file can't be opened.");
  // The PING serves as a marker. Its PONG comes after whatever the three calls could have sent, so
  // a list holding just the PONG proves that they sent nothing.
  f.server.send(":irc.fake.test PING :x");
  ASSERT_TRUE(f.server.waitForLine("PONG"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PONG :x"}));
  EXPECT_EQ(f.rows().count(), 2);
}

TEST(DccSend, ClassicReceiverGetsTheWholeFile) {
  struct Row {
    qsizetype size;
    bool closeatend;  // the receiver closes as soon as it has everything
  };
  // The sizes cover an empty file, a single byte, an exact multiple of 4096 (12288) and a size
  // that isn't one (100000 = 24 * 4096 + 1696). The last two rows repeat the larger sizes with a
  // receiver that hangs up first.
  for (const Row& r : {Row{0, false}, Row{1, false}, Row{3 * 4096, false}, Row{100000, false},
                       Row{100000, true}, Row{3 * 4096, true}}) {
    SendFixture f;
    ASSERT_TRUE(f.logged);
    const QByteArray data = f.makefile("a.bin", r.size);
    f.sends().dccsendfile("bob", "a.bin", false, f.dir());
    // The first argument is the position the receiver starts from, the second the number of
    // received bytes after which it closes; -1 leaves the closing to the sender.
    ClassicReceiver peer(0, r.closeatend ? r.size : -1);
    peer.connectTo(f.port(1));
    ASSERT_TRUE(waitUntil([&] { return f.state() == tfileout::State::done; })) << r.size;
    ASSERT_TRUE(waitUntil([&] { return peer.data().size() == r.size; })) << r.size;
    EXPECT_EQ(peer.data(), data);
    // The state is done before the receiver has confirmed everything, so the acknowledgements need
    // a wait of their own.
    ASSERT_TRUE(waitUntil([&] { return f.sends().dccfileouts()[0]->allacked(); }));
    EXPECT_EQ(f.cell(0, TransferList::status), "Shutting Down...");
    // Every byte acknowledged: the connection closes at once, not when the timer ends it.
    if (r.size > 0) {
      // The timer hasn't fired yet at this point, so a close seen here can only come from the
      // handling of the last acknowledgement.
      EXPECT_TRUE(waitUntil([&] { return peer.closed(); })) << r.size;
    }
    if (r.closeatend) {
      ASSERT_TRUE(waitUntil([&] { return peer.closed(); }));
      // Gives the sender a chance to notice the hang-up. A close after the last byte must leave
      // the state at done and not turn it into killed.
      QCoreApplication::processEvents();
      EXPECT_EQ(f.state(), tfileout::State::done);
    }
    f.tick(10);
    EXPECT_EQ(f.cell(0, TransferList::status), "Shutting Down...");  // ten seconds not yet passed
    // Eleven seconds in all, which is past the ten. This tick writes the final texts and removes
    // the live entry.
    f.tick(1);
    EXPECT_EQ(f.cell(0, TransferList::status), "Done.");
    // An empty file ends with progress 0 and still counts as 100%, so the percentage can't come
    // from a plain division by the size.
    EXPECT_EQ(f.cell(0, TransferList::progress), QString::number(r.size));
    EXPECT_EQ(f.cell(0, TransferList::completed), "100%");
    EXPECT_EQ(f.status().last(), "File Successfully Sent to bob(a.bin)");
    EXPECT_TRUE(f.sends().dccfileouts().empty());
    f.tick(5);
    EXPECT_FALSE(f.sends().dccfileouttimer.isEnabled());
  }
}

TEST(DccSend, PeerThatClosesEarlyKilledThenTerminated) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  f.makefile("a.bin", 200000);
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  // The receiver leaves after 5000 of 200000 bytes, long before the end, which makes this a broken
  // transfer and not a finished one.
  ClassicReceiver peer(0, 5000);
  peer.connectTo(f.port(1));
  ASSERT_TRUE(waitUntil([&] { return f.state() == tfileout::State::killed; }));
  EXPECT_EQ(statusword(f.state()), "Killed by Dest.");
  // The row shows what the peer really took; the same file goes to bob again at once.
  EXPECT_EQ(f.cell(0, TransferList::progress), QString::number(peer.data().size()));
  f.server.clearLines();
  // The repeat is accepted although the killed transfer still has its entry: only a send that is
  // still going blocks the same file to the same nick. The new offer gets the second port.
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_TRUE(f.server.lines().last().contains(" " + f.p(2) + " 200000"));
  // Eleven seconds end the killed transfer, while the new offer has used up only 11 of its 240
  // seconds and survives.
  f.tick(11);
  EXPECT_EQ(f.cell(0, TransferList::status), "Transfer Terminated by bob");
  EXPECT_EQ(f.status().last(), "File Send Terminated by bob");
  EXPECT_EQ(f.sends().dccfileouts().size(), 1u);  // the new offer
}

TEST(DccSend, PeerThatNeverConnectsTimesOut) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  f.makefile("a.bin", 10);
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  for (int left : {235, 230, 225}) {
    f.tick(5);
    EXPECT_EQ(f.cell(0, TransferList::status), "Looking..." + QString::number(left) + " sec. to Timeout");
  }
  // 15 + 224.5 = 239.5 seconds have passed. The half second left is shown as 1, so the row doesn't
  // show 0 while the offer still stands.
  f.tick(224.5);
  EXPECT_EQ(f.cell(0, TransferList::status), "Looking...1 sec. to Timeout");
  // Now at 240.5 seconds, past the limit: the entry is dropped and the row keeps the reason.
  f.tick(1);
  EXPECT_EQ(f.cell(0, TransferList::status), "Timeout Error: Can't find bob");
  EXPECT_EQ(f.status().last(), "File Send Aborted: Can't find bob");
  EXPECT_TRUE(f.sends().dccfileouts().empty());
}

TEST(DccSend, ListenerServesOnePeerAndKeepsItsPort) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  // Large, so that the send is likely still under way when the first bytes reach the peer.
  f.makefile("a.bin", 4000000);
  f.makefile("b.bin", 10);
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  ClassicReceiver peer;
  peer.connectTo(f.port(1));
  ASSERT_TRUE(waitUntil([&] { return !peer.data().isEmpty(); }));
  QTcpSocket intruder;
  intruder.connectToHost(QHostAddress::LocalHost, f.port(1));
  // The offer is for one receiver: after the first connection the port takes no second one.
  EXPECT_FALSE(intruder.waitForConnected(2000));
  f.server.clearLines();
  f.sends().dccsendfile("ann", "b.bin", false, f.dir());
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG ann"));
  // The first port still belongs to the running transfer although nobody can connect to it any
  // more, so the next offer has to move on to the second.
  EXPECT_TRUE(f.server.lines().last().contains(" " + f.p(2) + " 10"));
}

TEST(DccSend, ResumeOnlyWhileWaitingAndWithinTheFile) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  const QByteArray data = f.makefile("a.bin", 5000);
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  f.server.clearLines();
  // Four requests, of which only the last fits. A request is matched by nick, in any case, and by
  // port; the file name isn't compared, as file.ext is not the name offered, and it comes back
  // unchanged in the ACCEPT. An answer to one of the first three would stand before the expected
  // line in the list.
  f.server.send(
      ":ann!a@h PRIVMSG me :\x01"
      "DCC RESUME file.ext " +
      f.p(1) + " 1000\x01");  // another nick
  f.server.send(
      ":bob!b@h PRIVMSG me :\x01"
      "DCC RESUME file.ext " +
      f.p(1) + " 5001\x01");  // past the end
  f.server.send(
      ":bob!b@h PRIVMSG me :\x01"
      "DCC RESUME file.ext " +
      f.p(2) + " 1000\x01");  // another port
  f.server.send(
      ":Bob!b@h PRIVMSG me :\x01"
      "DCC RESUME file.ext " +
      f.p(1) + " 1000\x01");
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PRIVMSG bob :\x01"
                                                 "DCC ACCEPT file.ext " +
                                                 f.p(1) + " 1000\x01"}));
  // The receiver starts at the agreed position, so 5000 - 1000 = 4000 bytes are due, and they must
  // be the tail of the file.
  ClassicReceiver peer(1000);
  peer.connectTo(f.port(1));
  ASSERT_TRUE(waitUntil([&] { return peer.data().size() == 4000; }));
  EXPECT_EQ(peer.data(), data.mid(1000));
  // Once the peer is connected, a resume changes nothing.
  f.server.clearLines();
  f.server.send(
      ":bob!b@h PRIVMSG me :\x01"
      "DCC RESUME file.ext " +
      f.p(1) + " 0\x01");
  f.server.send(":irc.fake.test PING :x");
  ASSERT_TRUE(f.server.waitForLine("PONG"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PONG :x"}));
}

TEST(DccSend, AResumeAtTheEndOfTheFileSendsNothingAndSucceeds) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  f.makefile("a.bin", 5000);
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  f.server.clearLines();
  // The position may equal the size: 5000 of 5000 is accepted, whereas 5001 is refused in the test
  // above.
  f.server.send(
      ":bob!b@h PRIVMSG me :\x01"
      "DCC RESUME file.ext " +
      f.p(1) + " 5000\x01");
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_EQ(f.server.lines(), QList<QByteArray>({"PRIVMSG bob :\x01"
                                                 "DCC ACCEPT file.ext " +
                                                 f.p(1) + " 5000\x01"}));
  ClassicReceiver peer(5000);
  peer.connectTo(f.port(1));
  // With nothing left to send, the connection alone must bring the transfer to done; no byte will
  // arrive to trigger it.
  ASSERT_TRUE(waitUntil([&] { return f.state() == tfileout::State::done; }));
  f.tick(11);
  EXPECT_EQ(f.cell(0, TransferList::status), "Done.");
  EXPECT_EQ(f.cell(0, TransferList::completed), "100%");
  EXPECT_EQ(f.status().last(), "File Successfully Sent to bob(a.bin)");
  EXPECT_TRUE(peer.data().isEmpty());
}

TEST(DccSend, FilesOverFourGigabytesUseSixtyFourBitSizes) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  // 100 bytes more than 32 bits can count, so a size cut to 32 bits would show up as 100.
  const qint64 size = 4294967296LL + 100;
  {
    // The file is made by resizing, since makefile would need over four gigabytes of random data
    // in memory. The folder must exist before open, and the block closes the file before it is
    // offered.
    QFile big(f.dir() + "big.bin");
    QDir().mkpath(f.dir());
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(size));  // sparse
  }
  f.sends().dccsendfile("bob", "big.bin", false, f.dir());
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_TRUE(f.server.lines().last().endsWith(" " + f.p(1) + " 4294967396\x01"));
  EXPECT_EQ(f.cell(0, TransferList::size), "4294967396");
  // Starting 50 bytes before the end, at 4294967346, exercises the large positions while only 50
  // bytes cross the socket.
  ASSERT_TRUE(f.sends().resume("bob", f.p(1), QString::number(size - 50)));
  ClassicReceiver peer(quint64(size - 50), 50);
  peer.connectTo(f.port(1));
  ASSERT_TRUE(waitUntil([&] { return peer.closed(); }));
  ASSERT_TRUE(waitUntil([&] { return f.state() == tfileout::State::done; }));
  f.tick(11);
  EXPECT_EQ(f.cell(0, TransferList::status), "Done.");
  // Progress includes the part skipped by the resume: 4294967346 + 50 is the full size.
  EXPECT_EQ(f.cell(0, TransferList::progress), "4294967396");
}

TEST(DccSend, RemoveButtons) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  for (const char* n : {"done.bin", "live.bin", "late.bin"}) f.makefile(n, 10);
  f.sends().dccsendfile("bob", "late.bin", false, f.dir());
  f.tick(241);  // row 0 times out
  f.sends().dccsendfile("bob", "done.bin", false, f.dir());
  ClassicReceiver peer;
  // The first port again: the timed-out offer has given it back.
  peer.connectTo(f.port(1));
  ASSERT_TRUE(waitUntil([&] { return f.state() == tfileout::State::done; }));
  f.tick(11);  // row 1 done
  f.sends().dccsendfile("bob", "live.bin", false, f.dir());
  ASSERT_EQ(f.rows().count(), 3);
  EXPECT_EQ(f.cell(0, TransferList::status), "Timeout Error: Can't find bob");
  EXPECT_EQ(f.cell(1, TransferList::status), "Done.");

  f.sends().ToolButton11Click();  // only the live row stays
  ASSERT_EQ(f.rows().count(), 1);
  EXPECT_TRUE(f.cell(0, TransferList::filename).endsWith("live.bin"));
  f.sends().ToolButton28Click();  // nothing selected
  EXPECT_EQ(f.rows().count(), 1);
  f.rows().select(0);
  f.sends().ToolButton28Click();
  // Removing a selected row works on a live transfer too, and takes its entry along with the row.
  EXPECT_EQ(f.rows().count(), 0);
  EXPECT_TRUE(f.sends().dccfileouts().empty());
}

TEST(DccSend, DisconnectFreesEveryTransferAndKeepsTheRows) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  f.makefile("a.bin", 10);
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  f.link().connectbuttondisconnectClick();
  EXPECT_TRUE(f.sends().dccfileouts().empty());
  EXPECT_EQ(f.rows().count(), 1);
  EXPECT_EQ(f.cell(0, TransferList::status), "Transfer Ended by Disconnect");
  // A row ended by the disconnect counts as finished, so the button that spared the live row above
  // clears it.
  f.sends().ToolButton11Click();
  EXPECT_EQ(f.rows().count(), 0);
  QTcpSocket late;
  // Freeing the transfer must also have closed its listener, so nobody can connect to the old
  // offer.
  late.connectToHost(QHostAddress::LocalHost, f.port(1));
  EXPECT_FALSE(late.waitForConnected(1000));
}

TEST(DccSend, PortsTheSystemRefusesAreSkippedAndAServerLinkWithoutIpv4SaysSo) {
  SendFixture f;
  ASSERT_TRUE(f.logged);
  f.makefile("a.bin", 10);
  QTcpServer other;  // another program holds the first free port
  ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, f.port(1)));
  f.sends().dccsendfile("bob", "a.bin", false, f.dir());
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob"));
  EXPECT_TRUE(f.server.lines().last().contains(" " + f.p(2) + " 10"));
  EXPECT_EQ(f.cell(0, TransferList::status), "Looking...240 sec. to Timeout");

  // The offer line carries the address as a 32-bit number, which can't hold an IPv6 address. The
  // send is refused before a row is added, so the count stays at 1.
  f.link().setlocaladdress("::1");
  f.sends().dccsendfile("ann", "a.bin", false, f.dir());
  EXPECT_EQ(f.status().last(),
            "Can't send a.bin to ann: the server connection has no IPv4 address to offer.");
  EXPECT_EQ(f.rows().count(), 1);
}
