/*
 * Plays the users of the file server: they send the trigger in a channel, connect to the DCC chat
 * offered to them, type commands and read the replies. FileServerFixture builds a shared folder
 * with things in it that must stay out of reach, switches the server on and logs in; Peer is the
 * remote end of the chat. The heartbeat and message timers are fired by hand, so closing chats,
 * idle kicks and timed messages happen at a known point. A test must therefore wait until a peer's
 * line has been handled before it fires the heartbeat.
 */
#include "dcc/fileserver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "base/settings.h"
#include "chat/chattext.h"
#include "dcc/dccchat.h"
#include "dcc/dccsend.h"
#include "irc/ircfixture.h"
#include "support/dccpeers.h"
#include "support/qtprint.h"

namespace {

// The other user of a file-server chat: connects to the offer and reads our lines.
struct Peer {
  QTcpSocket socket;
  QByteArray buffer;
  bool connectTo(quint16 port) {
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(3000);
  }
  void say(const QByteArray& line) {
    socket.write(line + '\n');
    socket.flush();
  }
  // The next n lines we sent; fewer when they do not come.
  QStringList lines(int n, int ms = 3000) {
    QStringList out;
    // The result of the wait is ignored on purpose: after a timeout the loop below returns the
    // lines that did come, and the comparison in the test shows what is missing.
    waitUntil(
        [&] {
          if (socket.isOpen()) buffer += socket.readAll();
          return buffer.count('\n') >= n;
        },
        ms);
    // Takes whole lines only. Surplus lines and an unfinished one stay in the buffer for the next
    // call.
    while (out.size() < n && buffer.contains('\n')) {
      const qsizetype lf = buffer.indexOf('\n');
      out << QString::fromUtf8(buffer.left(lf));
      buffer.remove(0, lf + 1);
    }
    return out;
  }
  // Whatever arrives within a short time.
  QStringList rest() {
    // The condition is never true, so this just runs the event loop for half a second.
    waitUntil([] { return false; }, 500);
    if (socket.isOpen()) buffer += socket.readAll();
    QStringList out = QString::fromUtf8(buffer).split('\n');
    buffer.clear();
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last line feed, which is
    // removed here. An unfinished line would be dropped in the same way.
    out.removeLast();
    return out;
  }
};

// Sets up the shared folder, the settings and the login that the file server needs. The settings
// are filled in before the login, since the server comes on with it, and the channel window must
// exist before a trigger is sent, because a trigger in a channel without a window is ignored.
struct FileServerFixture : IrcFixture {
  int floor = freeportfloor();
  QTemporaryDir share;
  QString root;
  bool logged = false;

  explicit FileServerFixture(const QMap<QString, QByteArray>& files = {}) : IrcFixture(files) {
    t->dccsends().dccportfloor = floor;
    QDir(share.path()).mkpath("share/Sub");
    QDir(share.path()).mkpath("outside");
    // The root is one level below the temporary folder, so "outside" is its sibling and a path
    // with ".." would really lead to an existing file.
    root = share.path() + "/share";
    write("share/readme.txt", "hello");
    write("share/Sub/Deep.TXT", "deep data");
    write("outside/secret.txt", "secret");
    // A FIFO and a link out of the root: two entries that exist on disk but must be neither listed
    // nor served.
    mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600);
    symlink(QFile::encodeName(share.path() + "/outside").constData(), QFile::encodeName(root + "/out").constData());
    Settings::FileServer& f = t->settings().fileserver;
    f.Edit22 = root;
    f.RadioButton1 = true;
    // The trigger is answered in channels (a private "!" message is a sound request).
    logged = login("me");
    server.send(":me!u@h JOIN :#c");
    logged = logged && waitUntil([&] { return t->windows().findchannelitem("#c"); });
    server.clearLines();
    fileserver().fsheart.setManual(true);
    fileserver().fileservetimer.setManual(true);
  }
  void write(const QString& name, const QByteArray& data) {
    QFile f(share.path() + '/' + name);
    f.open(QIODevice::WriteOnly);
    f.write(data);
  }
  FileServer& fileserver() { return t->fileserver(); }
  Settings::FileServer& settings() { return t->settings().fileserver; }
  // Looks the window up afresh on each call and returns null once the chat is closed, so don't
  // keep the pointer across a heartbeat.
  Tpickeritem* chat(const QString& nick) {
    for (int i = 0; i < t->windows().size(); ++i) {
      Tpickeritem* w = t->windows().at(i);
      if (w->kind == windowkinds::dccchat && w->nick == nick) return w;
    }
    return nullptr;
  }
  // The trigger from nick; the port of the offer, or 0 when none was made.
  quint16 trigger(const QByteArray& nick) {
    server.clearLines();
    server.send(":" + nick + "!u@h PRIVMSG #c :!FileServe");
    // The wait may run out, which is the normal course when the trigger is refused; the loop then
    // finds no offer and the result is 0.
    server.waitForLine("PRIVMSG " + nick + " :\x01", 1000);
    // The port is the last word of the offer with the closing \x01 cut off: "5001\x01" becomes
    // 5001.
    for (const QByteArray& line : sent())
      if (line.startsWith("PRIVMSG " + nick + " :\x01" "DCC CHAT chat ")) return quint16(line.split(' ').last().chopped(1).toUInt());
    return 0;
  }
  // A peer of nick connected to its file-server chat, greeted and given the root listing.
  bool open(const QByteArray& nick, Peer& peer) {
    const quint16 port = trigger(nick);
    // The steps depend on each other from left to right: no connection without a port, and the
    // window is looked for only after the peer has connected.
    return port && peer.connectTo(port) && waitUntil([&] { return chat(QString::fromLatin1(nick)); });
  }
  QString rootline() const { return root + '/'; }
  QString listing() const {
    return "  readme.txt  -         5";
  }
};

}  // namespace

TEST(FileServer, TheTriggerGreetsListsAndServesTheCommands) {
  FileServerFixture f({{"fileserver/greet.txt", "Hello <innick>\n\\\\bbold\n"},
                       {"fileserver/connect.txt", "Welcome <innick>, <slotsleft> of <slotstotal>\n"}});
  ASSERT_TRUE(f.logged);
  EXPECT_TRUE(f.status().contains("FileServer is On."));
  f.settings().Edit27 = "greet.txt";
  f.settings().Edit20 = "connect.txt";
  f.server.clearLines();
  f.server.send(":bob!u@h PRIVMSG #c :!FileServe");
  ASSERT_TRUE(f.server.waitForLine("PRIVMSG bob :\x01"));
  const QList<QByteArray> offer = f.sent();
  ASSERT_EQ(offer.size(), 3);
  // Bob's own slot is already taken when the text is filled in, so 3 - 1 = 2 are left.
  EXPECT_EQ(offer[0], "NOTICE bob :Welcome bob, 2 of 3");
  EXPECT_EQ(offer[1], "NOTICE bob :DCC Chat (127.0.0.1)");
  Peer peer;
  ASSERT_TRUE(peer.connectTo(quint16(offer[2].split(' ').last().chopped(1).toUInt())));
  // The folder "out" leads outside the root and the FIFO is no file: neither is listed.
  const QStringList root = {"  readme.txt  -         5", " [Sub]", f.rootline()};
  // Two greeting lines and three of listing. The file holds the characters \\b before "bold", and
  // they arrive as the bold code \x02.
  EXPECT_EQ(peer.lines(5), QStringList({"Hello bob", "\x02" "bold"}) + root);
  Tpickeritem* w = f.chat("bob");
  ASSERT_TRUE(w);
  EXPECT_TRUE(f.fileserver().isfileserverchat(*w));
  EXPECT_EQ(w->chattext->lineText(w->chattext->lineCount() - 1), "<me> " + f.rootline());

  struct Step {
    QByteArray line;
    QStringList replies;
  };
  const QString sub = f.rootline() + "Sub/";
  // The order matters, as "cd" changes the folder for the steps after it. Names are found in any
  // case and with either slash, and "get" needs no space before the name. Paths that leave the
  // root, directly or through the link, get the same answer as names that don't exist.
  const Step steps[] = {
      {"DIR", root},
      {"dir ", {}},  // no command
      {"ls", {f.rootline(), " readme.txt   [Sub]  ", f.rootline()}},
      {"cd SUB", {sub}},
      {"dir", {"  Deep.TXT  -         9", sub}},
      {"cd ..", {f.rootline()}},
      {"cd..", {f.rootline()}},
      {"cd out", {"Can't find out"}},
      {"cd ../outside", {"Can't find ../outside"}},
      {"cd sub/../..", {"Can't find sub/../.."}},
      {"get ../outside/secret.txt", {"../outside/secret.txt doesn't exist."}},
      {"get out/secret.txt", {"out/secret.txt doesn't exist."}},
      {"get /etc/passwd", {"/etc/passwd doesn't exist."}},
      {"get pipe", {"pipe doesn't exist."}},
      {"get Sub", {"sub doesn't exist."}},
      {"getREADME.TXT", {"Sending readme.txt"}},
      {"get sub\\deep.txt", {"Sending Deep.TXT"}},
  };
  for (const Step& s : steps) {
    f.t.clock().advanceSeconds(1);  // within the peer's command rate
    peer.say(s.line);
    peer.say("cd .");  // a marker: its reply is the current folder
    // Asks for one line more than expected, to include the marker's reply. If a command answers
    // too much, the surplus stays in the buffer and upsets the next step.
    QStringList got = peer.lines(int(s.replies.size()) + 1);
    ASSERT_FALSE(got.isEmpty()) << s.line.toStdString();
    got.removeLast();
    EXPECT_EQ(got, s.replies) << s.line.toStdString();
  }
  const QList<QByteArray> wire = f.sent();
  QList<QByteArray> offers;
  // Split at spaces, the offer has the file name as its fifth word: PRIVMSG, bob, :\x01DCC, SEND,
  // name.
  for (const QByteArray& l : wire)
    if (l.startsWith("PRIVMSG bob :\x01" "DCC SEND ")) offers << l.split(QLatin1Char(0x20).toLatin1())[4];
  EXPECT_EQ(offers, QList<QByteArray>({"readme.txt", "Deep.TXT"}));
  EXPECT_EQ(f.fileserver().statistics().fstotalgets, 2);
  // "hello" and "deep data" make 5 + 9 = 14 bytes. They count as soon as the files are offered;
  // the peer never fetches them here.
  EXPECT_EQ(f.fileserver().statistics().fsbytessent, 14);

  // "quit" closes the chat at the next heartbeat, and gives its slot back once.
  peer.say("quit");
  // The line must have been handled before the heartbeat is fired, or there would be nothing to
  // close yet.
  ASSERT_TRUE(waitUntil([&] { return f.chat("bob")->chattext->lineText(f.chat("bob")->chattext->lineCount() - 1) == "<bob> quit"; }));
  f.fileserver().fsheart.fire();
  EXPECT_FALSE(f.chat("bob"));
  EXPECT_TRUE(f.status().contains("FileServer for bob Terminated."));
  EXPECT_EQ(f.fileserver().statistics().fsslotsused, 0);
  EXPECT_EQ(f.fileserver().labels().Label35, "Slots Used: 0");
  EXPECT_EQ(f.fileserver().labels().Label26, "Total Gets: 2");
}

TEST(FileServer, GetsLimitAndCredit) {
  FileServerFixture f;
  ASSERT_TRUE(f.logged);
  f.write("share/big.bin", QByteArray(30000, 'x'));
  f.settings().UpDown3 = 1;
  Peer peer;
  ASSERT_TRUE(f.open("bob", peer));
  // Reads the opening listing away, so that the replies below start with an empty buffer.
  peer.lines(4);  // big.bin, readme.txt, [Sub], the root
  peer.say("get readme.txt");
  peer.say("get big.bin");
  EXPECT_EQ(peer.lines(2), QStringList({"Sending readme.txt", "File Limit Exceeded."}));
  // A send that cannot start (this file already goes to bob) is not counted.
  f.settings().UpDown3 = 5;
  peer.say("get readme.txt");
  peer.say("cd .");
  EXPECT_EQ(peer.lines(1), QStringList({f.rootline()}));
  EXPECT_EQ(f.fileserver().statistics().fstotalgets, 1);

  // With the ratio on, the credit counts and the gets limit does not.
  f.settings().CheckBox16 = true;
  f.settings().UpDown4 = 5;
  // The credit entry is there before the ratio has been used for anything. Its 20000 bytes don't
  // cover the 30000 of big.bin.
  EXPECT_EQ(f.settings().Memo1, QStringList({"bob,20000"}));
  peer.say("get big.bin");
  EXPECT_EQ(peer.lines(1), QStringList({"You don't have enough Credit(20000 bytes)"}));
  // An upload earns its size times the ratio: 20000 + 5000 * 5 = 45000. The statistics count the
  // plain 5000.
  f.fileserver().fsonupload("bob", 5000);
  EXPECT_EQ(f.settings().Memo1, QStringList({"bob,45000"}));
  EXPECT_EQ(f.fileserver().statistics().fsbytesgot, 5000);
  // With the ratio off, a path into a subfolder is served, as the test above shows; with it on,
  // the name must be in the current folder.
  peer.say("get Sub/Deep.TXT");  // not an entry of the current folder
  EXPECT_EQ(peer.lines(2), QStringList({"Can't find sub/deep.txt", "Credit is 45000 bytes."}));
  peer.say("get big.bin");
  // 45000 - 30000 = 15000, taken off when the send starts.
  EXPECT_EQ(peer.lines(2), QStringList({"Sending big.bin", "Credit is 15000 bytes."}));
  EXPECT_EQ(f.settings().Memo1, QStringList({"bob,15000"}));
  peer.say("ls");
  EXPECT_EQ(peer.lines(4).last(), "Credit is 15000 bytes.");
}

TEST(FileServer, SlotsBusySignalsIdleKickAndBoundedPeers) {
  FileServerFixture f({{"fileserver/busy.txt", "Sorry <innick>\n\nnot sent\n"}});
  ASSERT_TRUE(f.logged);
  f.settings().UpDown2 = 1;
  f.settings().Edit26 = "busy.txt";
  Peer bob;
  ASSERT_TRUE(f.open("bob", bob));
  bob.lines(3);
  f.server.clearLines();
  f.server.send(":carol!u@h PRIVMSG #x :!FileServe");  // no window for #x: no trigger
  // The trigger works in any case. With one slot and bob in it, carol gets the busy text, which
  // ends at its first empty line, so "not sent" stays out.
  f.server.send(":carol!u@h PRIVMSG #c :!fileserve");
  ASSERT_TRUE(f.server.waitForLine("NOTICE carol"));
  EXPECT_EQ(f.sent(), QList<QByteArray>({"NOTICE carol :Sorry carol"}));
  // The labels are read after a heartbeat, which brings them up to date with the counters.
  f.fileserver().fsheart.fire();
  EXPECT_EQ(f.fileserver().labels().Label25, "Busy Signals: 1");
  EXPECT_EQ(f.fileserver().labels().Label33, "Slots Left: 0");

  // A flood of commands is answered as far as the burst goes, then at the steady rate.
  for (int i = 0; i < 30; ++i) bob.say("cd .");
  // Bob has typed nothing until now, so the whole burst is available; of the 30 commands just that
  // many are answered.
  EXPECT_EQ(bob.rest().size(), f.fileserver().commandburst);
  f.t.clock().advanceSeconds(1);
  for (int i = 0; i < 30; ++i) bob.say("cd .");
  // One second on the test's clock allows four more answers, however many commands arrive.
  EXPECT_EQ(bob.rest().size(), 4);

  // The idle kick says goodbye and the next heartbeat closes the chat.
  f.t.clock().advanceSeconds(61 * 60);
  f.fileserver().fsheart.fire();
  EXPECT_EQ(bob.lines(1), QStringList({"Idle Time Exceeded.  Goodbye."}));
  EXPECT_EQ(f.status().last(), ".");
  // The chat outlives the heartbeat that says goodbye, so that the line can still reach the peer.
  ASSERT_TRUE(f.chat("bob"));
  f.fileserver().fsheart.fire();
  EXPECT_FALSE(f.chat("bob"));
  EXPECT_TRUE(waitUntil([&] { return bob.socket.state() == QAbstractSocket::UnconnectedState; }));

  // A peer that does not take what it is sent is cut off at the cap.
  f.fileserver().maxunsent = 40;
  Peer eve;
  ASSERT_TRUE(f.open("eve", eve));
  EXPECT_EQ(eve.rest(), QStringList());
  f.fileserver().fsheart.fire();
  EXPECT_TRUE(f.status().contains("FileServer for eve Terminated."));
  EXPECT_FALSE(f.chat("eve"));
}

TEST(FileServer, TwoQuitsCloseAtTheSameHeartbeatAndTheUserClosingQueuesToo) {
  FileServerFixture f;
  ASSERT_TRUE(f.logged);
  Peer a, b;
  ASSERT_TRUE(f.open("ann", a));
  ASSERT_TRUE(f.open("bea", b));
  a.lines(3);
  b.lines(3);
  a.say("quit");
  // Bea drops the connection without a word, while ann quits by command; both ways must end in the
  // same clean-up.
  b.socket.disconnectFromHost();
  ASSERT_TRUE(waitUntil([&] {
    return f.chat("bea")->chattext->lineText(f.chat("bea")->chattext->lineCount() - 1) ==
           "DCC Chat has been Terminated.";
  }));
  ASSERT_TRUE(waitUntil([&] { return f.chat("ann")->chattext->lineText(f.chat("ann")->chattext->lineCount() - 1) == "<ann> quit"; }));
  // Both chats are due at this one heartbeat, so closing the first must not make it pass over the
  // second.
  f.fileserver().fsheart.fire();
  EXPECT_FALSE(f.chat("ann"));
  EXPECT_FALSE(f.chat("bea"));
  EXPECT_TRUE(f.status().contains("FileServer for ann Terminated."));
  EXPECT_TRUE(f.status().contains("FileServer for bea Terminated."));
}

TEST(FileServer, TimedMessageSwitchAndDisconnect) {
  FileServerFixture f({{"fileserver/timed.txt", "Files: <trigger> <innick>|<slotsleft>\n\nend\n"}});
  ASSERT_TRUE(f.logged);
  f.settings().Edit13 = "timed.txt";
  f.settings().Edit17 = "#c";
  f.settings().UpDown1 = 10;
  f.settings().CheckBox12 = true;
  f.fileserver().CheckBox12Click();
  EXPECT_TRUE(f.fileserver().fileservetimer.isEnabled());
  f.server.clearLines();
  // With a delay of 10, nine firings send nothing and the tenth sends the text.
  for (int i = 0; i < 9; ++i) f.fileserver().fileservetimer.fire();
  EXPECT_EQ(f.sent(), QList<QByteArray>());
  f.fileserver().fileservetimer.fire();
  // No single user is addressed, so <innick> becomes empty, and all 3 slots are free. Unlike the
  // busy text, this one doesn't stop at an empty line but sends it too.
  EXPECT_EQ(f.sent(), QList<QByteArray>({"PRIVMSG #c :Files: !FileServe |3", "PRIVMSG #c :", "PRIVMSG #c :end"}));
  Tchattext* view = f.t->windows().findchannelitem("#c")->chattext;
  EXPECT_EQ(view->lineText(view->lineCount() - 1), "<me> end");
  // Out of range, the delay is held to its range: a delay of 0 sends at every tick.
  f.settings().UpDown1 = 0;
  f.fileserver().fileservetimer.fire();
  EXPECT_EQ(f.sent().size(), 3);
  f.settings().Edit13 = "missing.txt";
  f.fileserver().fileservetimer.fire();
  EXPECT_EQ(f.status().last(), "Can't Open " + f.t->appfile("fileserver\\missing.txt"));

  f.fileserver().RadioButton2Click();
  EXPECT_FALSE(f.fileserver().fsheart.isEnabled());
  EXPECT_EQ(f.status().last(), "FileServer is Offline");
  f.fileserver().RadioButton1Click();
  EXPECT_TRUE(f.fileserver().fsheart.isEnabled());
  f.fileserver().fsonupload("nobody", 10);  // ratio off: nothing counted
  f.settings().CheckBox16 = true;
  f.fileserver().fsonupload("nobody", 10);
  // 10 and not 20: only the upload made with the ratio on is counted, and it counts although
  // nobody has a chat open.
  EXPECT_EQ(f.fileserver().statistics().fsbytesgot, 10);
  f.server.closeClient();
  ASSERT_TRUE(f.waitStatus("Disconnected."));
  // Losing the connection switches the setting itself off, stops the heartbeat and clears the
  // statistics, so a later login doesn't bring the server back by itself.
  EXPECT_FALSE(f.settings().RadioButton1);
  EXPECT_FALSE(f.fileserver().fsheart.isEnabled());
  EXPECT_EQ(f.fileserver().statistics().fsbytesgot, 0);
  EXPECT_TRUE(f.status().contains("FileServer is Offline"));
  // Off and logged out, the switch does not start the timers.
  f.settings().RadioButton1 = true;
  f.fileserver().RadioButton1Click();
  EXPECT_FALSE(f.fileserver().fsheart.isEnabled());
}
