/*
 * Receives files over loopback from scripted senders and checks the bytes on disk, the
 * acknowledgements sent back and the rows the user sees. A started transfer has an entry in
 * dccfileins() and a row in inboundfilelist(). The entry changes state as the socket delivers,
 * while closing words such as "Done." are normally written when dccfileintimer fires. That timer
 * is manual here, so a test first waits for the socket work and then calls tick(). A finished
 * entry leaves dccfileins() in such a sweep, but its row stays until a button removes it.
 */
#include "dcc/dccreceive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "irc/ircfixture.h"
#include "support/dccpeers.h"

namespace {

struct ReceiveFixture : IrcFixture {
  ReceiveFixture() {
    logged = login("me");
    receives().dccfileintimer.setManual(true);
  }
  DccReceives& receives() { return t->dccreceives(); }
  TransferList& rows() { return receives().inboundfilelist(); }
  QString dir() { return t.folder() + "Received Files/"; }
  QString cell(int row, TransferList::Cell c) { return rows().cellat(row, c); }
  // The clock moves before the timer fires, so the sweep sees the new time. One call makes one
  // sweep, however many seconds pass.
  void tick(double seconds) {
    t.clock().advanceSeconds(seconds);
    receives().dccfileintimer.fire();
  }
  // The size is the one offered, which need not be what the peer really sends.
  void receive(const ClassicSender& peer, qint64 size, qint64 resumepos = 0, const QString& name = "a.bin") {
    receives().dccreceivefile("bob", name, dir(), size, "127.0.0.1", QString::number(peer.port()), resumepos);
  }
  // Looks at the first entry alone, so it suits tests with a single transfer. It has to be called
  // before a late tick, which removes the entry.
  bool finished() {
    return waitUntil([&] {
      return !receives().dccfileins().empty() && receives().dccfileins()[0]->status == tfilein::State::done;
    });
  }
  QByteArray file(const QString& name = "a.bin") { return t.readFile("Received Files/" + name); }
  bool logged = false;
};

}  // namespace

TEST(DccReceive, FileNamesFromPeers) {
  struct Row {
    const char* offered;
    const char* used;
  };
  // Slashes, backslashes and a drive's colon all end the folder part. If just dots or nothing
  // remain, the result is empty, meaning that there is no usable name.
  for (const Row& r : {Row{"a.txt", "a.txt"}, Row{"../../etc/passwd", "passwd"}, Row{"C:\\x\\y.doc", "y.doc"},
                       Row{"c:evil.exe", "evil.exe"}, Row{"dir/", ""}, Row{"..", ""}, Row{"a/..", ""},
                       Row{".", ""}, Row{"", ""}})
    EXPECT_EQ(receivedname(r.offered), r.used) << r.offered;
}

TEST(DccReceive, AcknowledgementsAreFourBytesModulo2To32) {
  struct Row {
    quint64 position;
    QByteArray bytes;
  };
  // An acknowledgement is the position in four bytes, highest first: 20000000 is 0x01312d00, and
  // 4294967296 + 5 wraps round to 5. The length 4 is passed because a literal without it would end
  // at its first zero byte.
  for (const Row& r :
       {Row{20000000, QByteArray("\x01\x31\x2d\x00", 4)}, Row{33554433, QByteArray("\x02\x00\x00\x01", 4)},
        Row{4294967296ULL + 5, QByteArray("\x00\x00\x00\x05", 4)}})
    EXPECT_EQ(dccack(qint64(r.position)), r.bytes) << r.position;
}

TEST(DccReceive, ClassicSenderFileArrivesWholeAndAcknowledged) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  const QByteArray data = randombytes(300000);
  ClassicSender peer(data);
  f.receive(peer, data.size());
  ASSERT_EQ(f.rows().count(), 1);
  EXPECT_EQ(f.rows().captionat(0), "bob");
  EXPECT_EQ(f.cell(0, TransferList::filename), f.dir() + "a.bin");
  EXPECT_EQ(f.cell(0, TransferList::status), "Looking...240 sec. to Timeout");
  EXPECT_EQ(f.status().last(), "bob is Sending you a.bin.");
  ASSERT_TRUE(f.finished());
  EXPECT_EQ(f.cell(0, TransferList::status), "Shutting Down...");
  // The receiver closes once the whole file is there.
  ASSERT_TRUE(waitUntil([&] { return peer.peerclosed(); }));
  EXPECT_EQ(f.file(), data);
  ASSERT_FALSE(peer.acks().isEmpty());
  EXPECT_EQ(peer.acks().last(), quint32(data.size()));
  // An acknowledgement gives the total so far, not the size of the last block, so the values must
  // rise strictly.
  for (qsizetype i = 1; i < peer.acks().size(); ++i) EXPECT_GT(peer.acks()[i], peer.acks()[i - 1]);
  // The finished transfer lingers for a while: a sweep at 5 seconds leaves the row alone, one at 6
  // completes it and drops the entry.
  f.tick(5);
  EXPECT_EQ(f.cell(0, TransferList::status), "Shutting Down...");
  f.tick(1);
  EXPECT_EQ(f.cell(0, TransferList::status), "Done.");
  EXPECT_EQ(f.cell(0, TransferList::progress), "300000");
  EXPECT_EQ(f.cell(0, TransferList::completed), "100%");
  EXPECT_EQ(f.status().last(), "Successfully Received " + f.dir() + "a.bin from bob.");
  EXPECT_TRUE(f.receives().dccfileins().empty());
}

TEST(DccReceive, NeverMoreThanOfferedAndNothingReplaced) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  f.t.writeFile("Received Files/a.bin", "old");
  f.t.writeFile("Received Files/a(1).bin", "older");
  const QByteArray data = randombytes(50000);
  ClassicSender peer(data);
  f.receive(peer, 20000);  // the sender sends 50000
  ASSERT_TRUE(f.finished());
  ASSERT_TRUE(waitUntil([&] { return peer.peerclosed(); }));
  // Writing stops at the offered 20000 bytes, though 50000 were sent. Since a.bin and a(1).bin
  // both exist, the name counts on to a(2).bin.
  EXPECT_EQ(f.file("a(2).bin"), data.left(20000));
  EXPECT_EQ(f.file("a.bin"), "old");
  EXPECT_EQ(f.file("a(1).bin"), "older");
  EXPECT_EQ(f.cell(0, TransferList::filename), f.dir() + "a(2).bin");
  EXPECT_EQ(peer.acks().last(), 20000u);
}

TEST(DccReceive, EmptyFileCompletesAtOnce) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  ClassicSender peer(QByteArray{});
  // With size 0 no data will come, so completion can't depend on a read, and the 100% can't come
  // from dividing by the size.
  f.receive(peer, 0, 0, "empty.txt");
  ASSERT_TRUE(f.finished());
  EXPECT_TRUE(QFile::exists(f.dir() + "empty.txt"));
  EXPECT_EQ(f.cell(0, TransferList::completed), "100%");
}

TEST(DccReceive, ResumeWritesFromTheAgreedPlace) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  const QByteArray data = randombytes(1500);
  f.t.writeFile("Received Files/a.bin", data.left(1000));
  ClassicSender peer(data, 1000);
  // 1000 of the 1500 bytes are on disk and the sender starts at byte 1000, so 500 are still to
  // come.
  f.receive(peer, data.size(), 1000);
  ASSERT_TRUE(f.finished());
  EXPECT_EQ(f.file(), data);
  // The total counts from the start of the file: the last acknowledgement is 1500, not the 500
  // bytes received here.
  ASSERT_TRUE(waitUntil([&] { return !peer.acks().isEmpty() && peer.acks().last() == 1500u; }));
  EXPECT_GT(peer.acks().first(), 1000u);  // the offset counts

  // A file that no longer ends where the resume was agreed is not written.
  f.t.writeFile("Received Files/b.bin", "short");
  ClassicSender other(data, 1000);
  f.receives().dccreceivefile("bob", "b.bin", f.dir(), data.size(), "127.0.0.1",
                              QString::number(other.port()), 1000);
  // b.bin holds 5 bytes while the resume was agreed at 1000, so the transfer ends in an error
  // before the file is touched.
  ASSERT_TRUE(waitUntil([&] { return f.cell(1, TransferList::status).startsWith("Error"); }));
  EXPECT_EQ(f.cell(1, TransferList::status), "Error: Can't Create File  " + f.dir() + "b.bin");
  EXPECT_EQ(f.file("b.bin"), "short");

  // A resume at the very end of the file has nothing left to fetch: done, the file as it was.
  f.t.writeFile("Received Files/c.bin", data);
  ClassicSender whole(data, data.size());
  f.receives().dccreceivefile("bob", "c.bin", f.dir(), data.size(), "127.0.0.1",
                              QString::number(whole.port()), data.size());
  // The newest entry is the last one; finished() would look at the first.
  ASSERT_TRUE(waitUntil([&] { return f.receives().dccfileins().back()->status == tfilein::State::done; }));
  EXPECT_EQ(f.cell(2, TransferList::completed), "100%");
  EXPECT_EQ(f.file("c.bin"), data);
}

TEST(DccReceive, SenderThatClosesEarlyThenTimeouts) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  // The sender closes after 4000 of the 10000 bytes.
  ClassicSender early(randombytes(10000), 0, 4000);
  f.receive(early, 10000);
  ASSERT_TRUE(waitUntil([&] {
    return !f.receives().dccfileins().empty() &&
           f.receives().dccfileins()[0]->status == tfilein::State::killed;
  }));
  EXPECT_EQ(statusword(tfilein::State::killed), "killed by sender");
  f.tick(6);
  EXPECT_EQ(f.cell(0, TransferList::status), "Transfer Terminated by bob");
  EXPECT_EQ(f.status().last(), "File Receive Terminated (" + f.dir() + "a.bin) by bob.");
  EXPECT_EQ(f.file().size(), 4000);  // kept for a resume

  // A sender that never answers: the countdown, then the time-out.
  f.receives().dccreceivefile("ann", "c.bin", f.dir(), 10, "127.0.0.1", QString::number(deadport()), 0);
  // The countdown starts at 240, so 5 seconds leave 235. The next tick brings the total to 241,
  // past the limit.
  f.tick(5);
  EXPECT_EQ(f.cell(1, TransferList::status), "Looking...235 sec. to Timeout");
  f.tick(236);
  EXPECT_EQ(f.cell(1, TransferList::status), "Timeout Error: Can't find ann");
  EXPECT_EQ(f.status().last(), "File Receive Aborted (" + f.dir() + "c.bin) Can't find ann.");
}

TEST(DccReceive, FilterFolders) {
  ReceiveFixture f;
  const QString sounds = f.t.folder() + "snd";
  QDir().mkpath(sounds);
  // An entry is a pattern and a folder. The first match decides: .txt meets the folder that does
  // not exist and gives "nofilter", although a later entry names a real one. Case and leading
  // blanks don't matter, and *.jpg has no folder to offer.
  f.t->settings().receiving.filterlist = {"*.txt " + f.t.folder() + "nowhere", "*.wav " + sounds,
                                          "  *.MID " + sounds, "*.txt " + sounds, "*.jpg"};
  struct Row {
    const char* ext;
    QString folder;
  };
  for (const Row& r : {Row{".wav", sounds}, Row{".WAV", sounds}, Row{".mid", sounds}, Row{".txt", "nofilter"},
                       Row{".jpg", "nofilter"}, Row{".zip", "nofilter"}})
    EXPECT_EQ(f.receives().filterfolder(r.ext), r.folder) << r.ext;
  // The upload folder of the file server takes every file while ratio and server are on.
  f.t->settings().fileserver.CheckBox16 = true;
  f.t->settings().fileserver.RadioButton1 = true;
  f.t->settings().fileserver.Edit28 = " " + sounds + " ";
  // The upload folder wins over the folder passed in; its blanks are trimmed and a closing slash
  // is added.
  EXPECT_EQ(f.receives().savefolder("/elsewhere/"), sounds + "/");
}

TEST(DccReceive, RemoveButtonsAndOpenSelectedFile) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  ClassicSender done(QByteArray("abc"));
  f.receive(done, 3, 0, "done.txt");
  ASSERT_TRUE(f.finished());
  f.tick(6);
  f.receives().dccreceivefile("ann", "live.bin", f.dir(), 10, "127.0.0.1", QString::number(deadport()), 0);
  QStringList opened;
  // The path is only announced by a signal, so the test can record it without a program being
  // started.
  QObject::connect(&f.receives(), &DccReceives::openfile, [&](const QString& p) { opened << p; });
  f.rows().select(1);
  f.receives().ToolButton80Click();  // not done: nothing opens
  f.rows().select(0);
  f.receives().ToolButton80Click();
  EXPECT_EQ(opened, QStringList({f.dir() + "done.txt"}));
  f.rows().select(0, false);
  // Takes away the finished row although it is not selected; the live one moves up to row 0.
  f.receives().ToolButton47Click();
  ASSERT_EQ(f.rows().count(), 1);
  // This button goes by selection and not by state, so it ends the live transfer and drops its
  // entry too.
  f.receives().ToolButton45Click();  // the live row is selected
  EXPECT_EQ(f.rows().count(), 0);
  EXPECT_TRUE(f.receives().dccfileins().empty());
}

TEST(DccReceive, ResumeRecordsExpireAfter240Seconds) {
  ReceiveFixture f;
  f.receives().addresume({"bob", "a", "/", "10", "127.0.0.1", "1060", 5, f.t.clock().now()});
  f.t.clock().advanceSeconds(200);
  f.receives().addresume({"ann", "b", "/", "10", "127.0.0.1", "1061", 5, f.t.clock().now()});
  // Bob's record is now 241 seconds old and goes; ann's is 41 seconds old and stays.
  f.t.clock().advanceSeconds(41);
  f.receives().sweepresumes();
  ASSERT_EQ(f.receives().resumes.size(), 1u);
  EXPECT_EQ(f.receives().resumes[0].nick, "ann");
  // Nick and port must both match, the nick without regard to case. A miss leaves the record in
  // place, and a hit removes it, so it can be used once.
  EXPECT_FALSE(f.receives().takeresume("ann", "1060"));
  EXPECT_FALSE(f.receives().takeresume("bob", "1061"));
  EXPECT_TRUE(f.receives().takeresume("ANN", "1061"));
  EXPECT_TRUE(f.receives().resumes.empty());
}

TEST(DccReceive, ABreakStillListedDoesNotBlockTheResumeAndADisconnectEndsTheRows) {
  ReceiveFixture f;
  ASSERT_TRUE(f.logged);
  const QByteArray data = randombytes(10000);
  ClassicSender early(data, 0, 4000);
  f.receive(early, 10000);
  ASSERT_TRUE(waitUntil([&] {
    return !f.receives().dccfileins().empty() &&
           f.receives().dccfileins()[0]->status == tfilein::State::killed;
  }));
  EXPECT_EQ(f.cell(0, TransferList::progress), "4000");  // what the file holds
  ClassicSender rest(data, 4000);
  // No sweep has run since the sender broke off, so the killed entry for the same file is still
  // listed. It must not count as running, or the resume would have to wait for the timer.
  EXPECT_EQ(f.receives().dccreceivefile("bob", "a.bin", f.dir(), 10000, "127.0.0.1",
                                        QString::number(rest.port()), 4000),
            DccReceives::Start::started);
  ASSERT_TRUE(waitUntil([&] {
    return f.receives().dccfileins().size() == 2 &&
           f.receives().dccfileins()[1]->status == tfilein::State::done;
  }));
  EXPECT_EQ(f.file(), data);
  // A live one does.
  f.receives().dccreceivefile("ann", "c.bin", f.dir(), 10, "127.0.0.1", QString::number(deadport()), 0);
  // Nick and file name are compared without regard to case, so this is the transfer that is
  // already looking for its sender.
  EXPECT_EQ(f.receives().dccreceivefile("ANN", "C.BIN", f.dir(), 10, "127.0.0.1", "5000", 0),
            DccReceives::Start::running);

  // The disconnect closes the rows without a tick, and each gets the ending its state calls for:
  // broken off, done or ended by the disconnect.
  f.link().connectbuttondisconnectClick();
  ASSERT_EQ(f.rows().count(), 3);
  EXPECT_EQ(f.cell(0, TransferList::status), "Transfer Terminated by bob");
  EXPECT_EQ(f.cell(1, TransferList::status), "Done.");
  EXPECT_EQ(f.cell(2, TransferList::status), "Transfer Ended by Disconnect");
  // All three rows count as finished now, so this button clears the list.
  f.receives().ToolButton47Click();
  EXPECT_EQ(f.rows().count(), 0);
}
