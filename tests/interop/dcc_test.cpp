// Two of our clients meet on a real server: a file offered by one arrives whole at the other, a
// receive broken off is resumed to the whole file, and a DCC chat carries lines both ways.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTimer>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "dcc/dccchat.h"
#include "dcc/dccdialogs.h"
#include "dcc/dccreceive.h"
#include "dcc/dccsend.h"
#include "irc/serverlink.h"
#include "ircd.h"
#include "support/dccpeers.h"
#include "support/fakeircserver.h"

namespace {

// The members are destroyed in reverse order, so both clients go before the server process is
// killed. A test can build this before START_IRCD, because constructing it launches nothing.
struct Pair {
  IrcdProcess server;
  VelmarClient sender{"sender,", "sender"};
  VelmarClient getter{"getter,", "getter"};

  explicit Pair(Ircd kind) : server(kind) {}

  // Both log in to the started server.
  bool start() {
    // The clients log in one after the other, and the first that fails ends the start. Each gets
    // its own DCC port floor before it connects.
    for (VelmarClient* c : {&sender, &getter}) {
      c->t->dccsends().dccportfloor = freeportfloor();
      c->connect(server.port());
      if (!c->waitStatus("Ready.")) return false;
    }
    return true;
  }
  // Returns the bytes it wrote, so that a test can compare them with what the getter has on disk.
  // The offer goes out at once, so any dialog answer or setting on the getter has to be in place
  // before the call.
  QByteArray offerfile(const QString& name, qsizetype size) {
    const QByteArray data = randombytes(size);
    sender.t.writeFile("files/" + name, data);
    sender.t->dccsends().dccsendfile("getter", name, false, sender.t.folder() + "files");
    return data;
  }
  QByteArray received(const QString& name) { return getter.t.readFile("Received Files/" + name); }
  // Gives the first receive, or null while there is none. The list owns the entry, so the tests
  // ask again on each pass of a wait instead of keeping the pointer.
  const tfilein* incoming() {
    const auto& ins = getter.t->dccreceives().dccfileins();
    return ins.empty() ? nullptr : ins.front().get();
  }
};

QByteArray sha(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256); }

}  // namespace

// Declares the fixture class that TEST_P names, so it has to stand above the tests. Each test then
// runs once with ngircd and once with inspircd.
IRCD_SUITE(InteropDcc);

TEST_P(InteropDcc, OfferedFileArrivesWhole) {
  Pair p(GetParam());
  START_IRCD(p.server);
  ASSERT_TRUE(p.start());
  p.getter.t->settings().dcc.RadioButton3 = false;
  p.getter.t->settings().dcc.RadioButton5 = true;  // "Get File without Prompt"
  // This makes 3145745 bytes. The odd 17 keep the size off any power-of-two block size from 32
  // bytes to 1 MiB, so the last block is a short one.
  const QByteArray data = p.offerfile("whole file.bin", 3 * 1024 * 1024 + 17);
  // The space in the offered name has become an underscore by the time the getter sees it, and the
  // file is stored under that name too.
  ASSERT_TRUE(p.getter.waitStatus("sender is Sending you whole_file.bin."));
  ASSERT_TRUE(waitUntil([&] { return p.incoming() && p.incoming()->status == tfilein::State::done; }, 20000));
  EXPECT_EQ(sha(p.received("whole_file.bin")), sha(data));
  const auto& outs = p.sender.t->dccsends().dccfileouts();
  ASSERT_EQ(outs.size(), 1u);
  // The getter can hold the whole file before its last acknowledgement is read at the other end,
  // so the sender's state needs a wait of its own.
  EXPECT_TRUE(
      waitUntil([&] { return outs.front()->status == tfileout::State::done && outs.front()->allacked(); }));
}

TEST_P(InteropDcc, ReceiveBrokenOffIsResumedToTheWholeFile) {
  Pair p(GetParam());
  START_IRCD(p.server);
  ASSERT_TRUE(p.start());
  const qsizetype size = 8 * 1024 * 1024;
  // The sender goes slowly, so the receive can be broken off half way.
  p.sender.t->dccsends().blocksperturn = 1;
  // The answer to the receive dialog is queued before the offer that brings the dialog up.
  p.getter.t.dialogs().queue<TreceivefileformFields>(true, [&](TreceivefileformFields& f) {
    f.rfileresult = 1;
    f.filesavefolder = p.getter.t->dccreceives().receivedfiles();
  });
  const QByteArray data = p.offerfile("big.bin", size);
  ASSERT_TRUE(waitUntil([&] { return p.incoming() && p.incoming()->received > 100000; }, 20000));
  TransferList& rows = p.getter.t->dccreceives().inboundfilelist();
  rows.select(0);
  p.getter.t->dccreceives().ToolButton45Click();
  // Both bounds matter: an empty file or a complete one would leave nothing to resume, and the
  // second half of the test would prove nothing.
  const qint64 partial = p.received("big.bin").size();
  ASSERT_GT(partial, 0);
  ASSERT_LT(partial, size);
  // The sender sees the peer go and ends the transfer ten seconds later.
  auto& sends = p.sender.t->dccsends();
  ASSERT_TRUE(waitUntil([&] { return sends.dccfileouts().front()->status == tfileout::State::killed; }));
  // With the timer in manual mode and the clock moved 11 seconds on, one tick takes the killed
  // entry off the list without a real wait.
  sends.dccfileouttimer.setManual(true);
  p.sender.t.clock().advanceSeconds(11);
  sends.dccfileouttimer.fire();
  ASSERT_TRUE(sends.dccfileouts().empty());

  sends.blocksperturn = 128;
  // The dialog is answered with 2 this time instead of 1. The receive then goes on from the bytes
  // already on disk, which the check of resumepos confirms.
  p.getter.t.dialogs().queue<TreceivefileformFields>(true, [&](TreceivefileformFields& f) {
    f.rfileresult = 2;
    f.filesavefolder = p.getter.t->dccreceives().receivedfiles();
  });
  sends.dccsendfile("getter", "big.bin", false, p.sender.t.folder() + "files");
  ASSERT_TRUE(waitUntil([&] { return p.incoming() && p.incoming()->status == tfilein::State::done; }, 20000));
  EXPECT_EQ(p.incoming()->resumepos, partial);
  // The hash covers the part from before the break and the part after it, so a wrong joining
  // offset shows even when the length is right.
  EXPECT_EQ(sha(p.received("big.bin")), sha(data));
}

TEST_P(InteropDcc, ChatCarriesLinesBothWays) {
  Pair p(GetParam());
  START_IRCD(p.server);
  ASSERT_TRUE(p.start());
  p.getter.t->settings().dcc.RadioButton7 = false;
  p.getter.t->settings().dcc.RadioButton6 = true;  // "Accept without Prompt"
  p.sender.t->dccchats().offerdccchat("getter", false);
  ASSERT_TRUE(p.getter.waitStatus("sender has Requested a DCC Chat."));
  // The request line comes before the chat is up. Both windows are awaited because the writes
  // below dereference what dccchat() returns, which is null until a window exists.
  ASSERT_TRUE(waitUntil([&] { return p.sender.dccchat("getter") && p.getter.dccchat("sender"); }));
  ASSERT_TRUE(p.sender.t->dccchats().write(*p.sender.dccchat("getter"), "hello from the offer\n"));
  EXPECT_TRUE(p.getter.dccchatshows("sender", "<sender> hello from the offer"));
  // One side ends its line with a bare line feed and the other with CR LF. Both have to show
  // without the ending, since dccchatshows() compares whole lines.
  ASSERT_TRUE(p.getter.t->dccchats().write(*p.getter.dccchat("sender"), "and back\r\n"));
  EXPECT_TRUE(p.sender.dccchatshows("getter", "<getter> and back"));
  p.getter.t->windows().closedccchat("sender");
  EXPECT_TRUE(p.sender.dccchatshows("getter", "DCC Chat has been Terminated."));
}
