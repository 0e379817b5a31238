/*
 * Types command lines into a channel, a private chat, a DCC chat or no window, and compares what
 * leaves on the server connection with what the window and the status list show. run() takes a
 * window letter and a line and returns the bytes sent meanwhile, while calls into other areas
 * collect as strings in the fixture's calls list. One table covers commands that a single line can
 * exercise, its rows sharing one fixture in order. The later tests set up what a row can't: files
 * on disk, aliases, a pending lookup, another channel status, an open log or a window that closes.
 */
#include "commands/commands.h"

#include <QFile>

#include "base/settings.h"
#include "commandsfixture.h"
#include "irc/rawwindow.h"

namespace {

using Bytes = QList<QByteArray>;
// Kept as a separate constant because a hex escape takes in the hex digits after it: "\x01ACTION"
// would read A and C as part of the number.
const QByteArray c1("\x01");

}  // namespace

// Typed lines to the lines on the wire, the window's lines, the status lines and the calls into
// other areas, for every command and window kind ("c" channel, "p" private, "d" DCC, "-" none).
TEST_F(CommandsFixture, CommandTable) {
  // The /sound rows name only ding.wav; this folder is what turns it into the played path
  // /snd/ding.wav.
  f.t->settings().sound.pdefaultsoundpath = "/snd/";
  chan->channelstate->topic = "The topic";
  // Read once before the table, so the /ping row holds only if the stamp is still the same when
  // that row runs.
  const QByteArray pingstamp = QByteArray::number(f.t->inquiries().ctcppingstamp());
  // One typed line and all it may cause. An empty list is a check too: nothing may appear there.
  struct Row {
    char window;
    QString line;
    Bytes wire;
    QStringList shown;
    QStringList status;
    QStringList calls;
  } rows[] = {
      {'c', "/raw PRIVMSG x :hi", {"PRIVMSG x :hi"}, {"-- RAW SERVER COMMAND: PRIVMSG x :hi"}, {}, {}},
      {'-', "/raw NICK other", {"NICK other"}, {}, {}, {}},
      {'c',
       "/dcc send bob /no/such b.txt",
       {},
       {"-- Sending /no/such b.txt to bob"},
       {"Can't send /no/such b.txt: the file can't be opened."},
       {}},
      {'-', "/dcc send bob a", {}, {}, {}, {}},
      {'c', "/dcc chatty", {}, {"ERROR: Unknown command: dcc"}, {}, {}},
      {'c', "/run /no/such", {}, {"-- Opening /no/such...", "-- Can't find /no/such"}, {}, {"open /no/such"}},
      {'c', "/notice bob hi there", {"NOTICE bob :hi there"}, {"-- Notice to bob: hi there"}, {}, {}},
      {'-', "/notice bob hi", {}, {}, {}, {}},
      {'c', "/showtopic", {}, {"TOPIC: The topic"}, {}, {}},
      {'p', "/showtopic", {}, {}, {}, {}},
      {'-', "/join #new ", {"JOIN #new"}, {}, {"Trying to Join #new."}, {}},
      {'c', "/JOIN #up", {"JOIN #up"}, {}, {"Trying to Join #up."}, {}},
      {'p', "/join #CHAN", {}, {}, {"You are already on #CHAN."}, {}},
      {'p', "/nick  newnick ", {"NICK newnick"}, {}, {"Trying to your change Nickname to newnick."}, {}},
      {'c', "/whois bob ", {"WHOIS bob"}, {}, {}, {"whois bob|#chan"}},
      {'p', "/version bob", {"PRIVMSG bob :" + c1 + "VERSION" + c1}, {}, {}, {"version bob|bob"}},
      {'d', "/ping bob", {"PRIVMSG bob :" + c1 + "PING " + pingstamp + c1}, {}, {}, {"ping bob|carol"}},
      {'c', "/time bob", {"PRIVMSG bob :" + c1 + "TIME" + c1}, {}, {}, {"time bob|#chan"}},
      {'-', "/whois bob", {}, {}, {}, {}},
      {'c', "/dns bob", {"USERHOST bob"}, {"- Finding IP Address for bob..."}, {}, {"userhost bob|#chan"}},
      {'c', "/action waves", {"PRIVMSG #chan :" + c1 + "ACTION waves" + c1}, {"* me waves"}, {}, {}},
      {'p', "/me waves", {"PRIVMSG bob :" + c1 + "ACTION waves" + c1}, {"* me waves"}, {}, {}},
      {'d', "/me waves", {}, {"* me waves"}, {}, {}},
      {'c', "/me", {"PRIVMSG #chan :" + c1 + "ACTION " + c1}, {"* me "}, {}, {}},
      // A command word ends at a blank: these are aliases, and none is defined.
      {'c', "/meet you", {}, {"ERROR: Unknown command: meet"}, {}, {}},
      {'c', "/message hi", {}, {"ERROR: Unknown command: message"}, {}, {}},
      {'c', "/nickserv identify pw", {}, {"ERROR: Unknown command: nickserv"}, {}, {}},
      {'c', "/joinx", {}, {"ERROR: Unknown command: joinx"}, {}, {}},
      {'c', "/type hello", {"PRIVMSG #chan :hello"}, {"<me> hello"}, {}, {}},
      {'d', "/type hello", {}, {"<me> hello"}, {}, {}},
      {'-', "/msg bob hi there", {"PRIVMSG bob :hi there"}, {}, {}, {}},
      {'p', "/msg bob hi", {"PRIVMSG bob :hi"}, {"-- Message to bob: hi"}, {}, {}},
      // A command short of its words sends nothing and shows its help line; a kick needs no reason,
      // and a topic without text is asked for, never cleared.
      {'c', "/msg bob", {}, {"  /msg dest message -  Sends a Private Message to dest"}, {}, {}},
      {'c',
       "/notice bob",
       {},
       {"  /notice nickorchannel message  -  Sends a Notice to nick or channel"},
       {},
       {}},
      {'c', "/ctcp bob", {}, {"  /ctcp dest message -  Sends a CTCP to dest with message"}, {}, {}},
      {'c', "/kick irs", {"KICK #chan irs"}, {}, {}, {}},
      {'c', "/kick", {}, {"  /kick nick message  -  Kicks nick with message"}, {}, {}},
      {'c', "/invite irs", {}, {"  /invite nick #channelname -  Invites nick to channelname"}, {}, {}},
      {'c', "/topic", {"TOPIC #chan"}, {}, {}, {}},
      {'c', "/topic  ", {"TOPIC #chan"}, {}, {}, {}},
      {'c',
       "/msg NickServ identify sekrit",
       {"PRIVMSG NickServ :identify sekrit"},
       {"-- Message to NickServ: identify ******"},
       {},
       {}},
      {'c',
       "/ctcp bob VERSION",
       {"PRIVMSG bob :" + c1 + "VERSION" + c1},
       {"-- CTCP to bob: VERSION"},
       {},
       {}},
      {'-', "/ctcp bob ping 1", {"PRIVMSG bob :" + c1 + "ping 1" + c1}, {}, {}, {}},
      {'c', "/kick bob go away", {"KICK #chan bob :go away"}, {}, {}, {}},
      {'p', "/kick bob go away", {}, {}, {}, {}},
      {'c', "/invite bob #other", {"INVITE bob #other"}, {}, {"Invited bob to #other."}, {}},
      {'-', "/invite bob #other", {}, {}, {}, {}},
      {'c', "/topic new topic", {"TOPIC #chan :new topic"}, {}, {}, {}},
      {'d', "/topic new topic", {}, {}, {}, {}},
      {'c',
       "/omsg ops only",
       {"PRIVMSG op1 :ops only", "PRIVMSG Op2 :ops only"},
       {"-- Message to Ops Only: ops only"},
       {},
       {}},
      {'-', "/mode #chan +m", {"MODE #chan  +m"}, {}, {}, {}},
      {'c', "/mode #chan +o bob", {"MODE #chan +o bob"}, {"-- MODE: #chan +o bob"}, {}, {}},
      {'c', "/mode #chan +k key", {"MODE #chan +k key"}, {"-- MODE: #chan +k ***"}, {}, {}},
      {'c',
       "/sound ding.wav",
       {"PRIVMSG #chan :" + c1 + "SOUND ding.wav" + c1},
       {"* me Plays ding.wav"},
       {},
       {"play wave /snd/ding.wav"}},
      {'d', "/sound ding.wav", {}, {"* me Plays ding.wav"}, {}, {"play wave /snd/ding.wav"}},
      {'c', "/names #CHAN", {}, {"*** You are already on #CHAN"}, {}, {}},
      {'p', "/names #other", {"NAMES #other"}, {}, {}, {"names #other|bob"}},
      {'c', "/help", {}, Commands::helplines(), {}, {}},
      {'-', "/help", {}, {}, {}, {}},
      {'c', "hello", {}, {}, {}, {}},
  };
  // Makes the recorded open call report failure, which gives the /run row its second line, "--
  // Can't find /no/such".
  openresult = false;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line.toStdString());
    // The rows share their windows, so what an earlier row showed or called must go before the
    // next one is compared.
    clearviews();
    calls.clear();
    // The status list is not emptied between rows. Its length is kept instead, and mid(before)
    // picks out the new lines: with 3 lines before and 4 after, only the fourth is compared.
    const int before = f.t->status().count();
    EXPECT_EQ(run(r.window, r.line), r.wire);
    Tpickeritem* w = window(r.window);
    // Without a window of its own, a row is checked against the channel, which must then have
    // stayed empty.
    EXPECT_EQ(lines(w ? w : chan), r.shown);
    EXPECT_EQ(f.status().mid(before), r.status);
    EXPECT_EQ(calls, r.calls);
  }
  // Text typed in the DCC chat goes over its own connection, so those rows expect nothing on the
  // server wire. What the peer got is checked once here: /me, /type and /sound in table order, a
  // newline after each. The /ping typed there went to the server and is absent.
  EXPECT_TRUE(dccreceived(c1 + "ACTION waves" + c1 + "\nhello\n" + c1 + "SOUND ding.wav" + c1 + "\n"));
}

TEST_F(CommandsFixture, HelpHasItsThirtyOneLines) {
  const QStringList& help = Commands::helplines();
  // Stops the test on a wrong count, since help[27] below would otherwise index past a shorter
  // list.
  ASSERT_EQ(help.size(), 31);
  EXPECT_EQ(help.first(), "----- Command Reference -----");
  EXPECT_EQ(
      help[27],
      "  /run filename  -  Opens the filename.  filename must be full path like '/home/you/readme.txt' or "
      "'/usr/bin/xedit'");
  EXPECT_EQ(help.last(), "----- End -----");
}

// The channel starts with operator status, as the /omsg row of the table shows. With a lower
// status the command is dropped silently, without even an error line.
TEST_F(CommandsFixture, OmsgOnlyFromAnOperator) {
  for (const Mystatus status : {Mystatus::voice, Mystatus::slime}) {
    chan->channelstate->mystatus = status;
    clearviews();
    EXPECT_EQ(run('c', "/omsg hi"), Bytes());
    EXPECT_EQ(lines(chan), QStringList());
  }
}

TEST_F(CommandsFixture, StatusclearEmptiesTheStatusList) {
  run('-', "/statusclear");
  // Zero also means that the command reports nothing about itself after clearing.
  EXPECT_EQ(f.t->status().count(), 0);
}

TEST_F(CommandsFixture, RunOpensTheFileAndSaysNothingMoreWhenItOpens) {
  // Here the open call succeeds, as openresult keeps its starting value. Without a window there is
  // nowhere to show "-- Opening", but the file is opened all the same.
  EXPECT_EQ(run('-', "/run /etc/hostname"), Bytes());
  EXPECT_EQ(calls, QStringList({"open /etc/hostname"}));
  run('p', "/run /etc/hostname");
  EXPECT_EQ(lines(priv), QStringList({"-- Opening /etc/hostname..."}));
}

TEST_F(CommandsFixture, DnsWhileALookupIsPendingDoesNothingAndDropsTheQueue) {
  // A host name left here marks a lookup as still running.
  f.t->inquiries().lookuphost = "pending.example";
  f.t->settings().misc.aliaslist = {"/two /dns bob  /msg x after"};
  // Empty for two reasons: /dns sends no USERHOST, and the /msg queued behind it by the alias
  // never runs.
  EXPECT_EQ(run('c', "/two"), Bytes());
  EXPECT_EQ(calls, QStringList());
  EXPECT_EQ(lines(chan), QStringList());
}

TEST_F(CommandsFixture, TextSendsTheFileUpToItsFirstEmptyLine) {
  const QString path = f.t.folder() + "t.txt";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Mixes both line endings on purpose. The third line is empty and ends the sending, so "not
  // sent" must not appear anywhere.
  file.write("one \\\\bbold\r\ntwo\n\nnot sent\n");
  // Closed first so that the text is on disk before the command reads it.
  file.close();
  EXPECT_EQ(run('c', "/text " + path), Bytes({"PRIVMSG #chan :one \x02"
                                              "bold",
                                              "PRIVMSG #chan :two"}));
  // The window's lines are compared without the bold code that went out on the wire.
  EXPECT_EQ(lines(chan), QStringList({"<me> one bold", "<me> two"}));
  run('d', "/text " + path);
  // The DCC peer gets the same two lines, each ended by a bare newline whatever the file used.
  EXPECT_TRUE(
      dccreceived("one \x02"
                  "bold\ntwo\n"));

  // A missing file or one that is no regular file: nothing, and the queued pieces are dropped.
  f.t->settings().misc.aliaslist = {"/t1 /text /no/such/file  /msg x after",
                                    "/t2 /text /dev/zero  /msg x after"};
  // Removes the two lines shown by the first /text, so the last check sees only what the aliases
  // add.
  clearviews();
  EXPECT_EQ(run('c', "/t1"), Bytes());
  EXPECT_EQ(run('c', "/t2"), Bytes());
  EXPECT_EQ(lines(chan), QStringList());
}

TEST_F(CommandsFixture, LeaveClosesTheWindowOfEachKind) {
  Settings& s = f.t->settings();
  s.you.CheckBox2 = true;
  // Longer than the leave message may be, with a typed bold code near its start, to show where the
  // cut falls.
  s.you.Edit7 = "bye \\\\bnow" + QString(300, 'x');
  // In order: PART, the event, the status line, the close.
  QStringList order;
  // The slot runs at the moment the event fires, so it records which steps were already done by
  // then.
  QObject::connect(&f.t->events(), &Events::fired, [&](Tpickeritem*, const QString& e, const QStringList&) {
    const bool statusfirst = f.t->status().newest() == "Left #chan.";
    order << e + (statusfirst ? " after the status line" : " before the status line")
          << (windows().findchannelitem("#chan") ? "window open" : "window closed");
  });
  const Bytes sent = run('c', "/leave");
  EXPECT_EQ(order, QStringList({"you leaving channel before the status line", "window open"}));
  ASSERT_EQ(sent.size(), 2);
  // The cut comes at 200 typed characters, before codes are converted: "bye \\\\bnow" in the
  // source is 10 characters, which leaves room for 190 x. The three characters of the bold code
  // then become one byte, so 198 bytes of text go out.
  EXPECT_EQ(sent[0], "PRIVMSG #chan :bye \x02now" + QByteArray(190, 'x'));
  EXPECT_EQ(sent[1], "PART :#chan");
  EXPECT_EQ(f.t->status().newest(), "Left #chan.");
  EXPECT_EQ(calls, QStringList({"event -|you leaving channel|#chan"}));
  // From here chan points to a closed window and must not be used; the checks ask the window list
  // instead.
  EXPECT_EQ(windows().findchannelitem("#chan"), nullptr);

  // The leave message is still set, yet a private chat closes without sending it.
  EXPECT_EQ(run('p', "/leave"), Bytes());
  EXPECT_EQ(windows().findprivateitem("bob"), nullptr);

  // A DCC chat closes only with a connection; one without stays.
  Tpickeritem* lone = add(windowkinds::dccchat, "dave");
  // run() knows only the fixture's own windows, so this added one is passed to the command
  // processor directly.
  wire([&] { commands().processcommand(lone, windowkinds::dccchat, "/leave", "dave"); });
  EXPECT_GE(windows().indexOf(lone), 0);
  run('d', "/leave");
  EXPECT_EQ(windows().indexOf(dcc), -1);
}

TEST_F(CommandsFixture, DccSendOffersTheFileFromItsFolder) {
  // Both the folder and the file name hold a blank: everything after the nick has to be taken as
  // one path.
  const QString folder = f.t.folder() + "send dir/";
  f.t.writeFile("send dir/a b.txt", "hello");
  const Bytes sent = run('c', "/dcc send bob " + folder + "a b.txt");
  EXPECT_EQ(lines(chan), QStringList({"-- Sending " + folder + "a b.txt to bob"}));
  ASSERT_FALSE(sent.isEmpty());
  EXPECT_TRUE(
      sent.last().startsWith("PRIVMSG bob :\x01"
                             "DCC SEND a_b.txt 2130706433 "))
      << sent.last().toStdString();
  // The last field is the file size, 5 bytes for "hello".
  EXPECT_TRUE(sent.last().endsWith(" 5\x01"));
}

TEST_F(CommandsFixture, DccChatOffersAChat) {
  const Bytes sent = run('p', "/dcc chat dave");
  EXPECT_EQ(lines(priv), QStringList({"-- Requesting DCC Chat with dave..."}));
  // The status line ends in four dots, the window's line above in three.
  EXPECT_TRUE(f.status().contains("Requesting DCC Chat with dave...."));
  // The offer must not be followed by a failure message.
  EXPECT_NE(f.t->status().newest(), "Unable to Connect to dave");
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0], "NOTICE dave :DCC Chat (127.0.0.1)");
  EXPECT_TRUE(
      sent[1].startsWith("PRIVMSG dave :\x01"
                         "DCC CHAT chat 2130706433 "));
}

TEST_F(CommandsFixture, ClearEmptiesTheView) {
  // Gives the view something to lose; on an empty view the check would pass even if /clear did
  // nothing.
  chan->chattext->addline(0, "old");
  run('c', "/clear");
  EXPECT_EQ(lines(chan), QStringList());
}

TEST_F(CommandsFixture, PasswordsTypedInCommandsAreMaskedInTheRawWindowAndLog) {
  RawWindow& raw = f.link().raw();
  // Both are switched on before the first command, so that the lines sent below can reach the raw
  // window and its log.
  raw.rawbuttonshowClick();
  raw.rawbuttonlogClick();
  // The password arrives through $1, so masking has to work on the expanded line and not just on
  // what was typed.
  f.t->settings().misc.aliaslist = {"/id /msg nickserv identify $1"};
  EXPECT_EQ(run('c', "/id hunter2"), Bytes({"PRIVMSG nickserv :identify hunter2"}));  // the server gets it
  run('c', "/raw NICKSERV IDENTIFY s3cret");
  run('-', "/raw OPER me 0per");
  run('c', "/mode #chan +k k3y");
  run('c', "/join #a 0pen");
  QStringList shown;
  for (const RawWindow::Line& l : raw.rawtext()) shown << l.text;
  // The mask has one star per character: seven for hunter2, six for s3cret.
  EXPECT_TRUE(shown.contains("PRIVMSG nickserv :identify *******"));
  EXPECT_TRUE(shown.contains("NICKSERV IDENTIFY ******"));
  // The log is read while logging is still on, so its lines must already have been written out.
  QFile log(raw.rawlogpath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.contains("PRIVMSG nickserv :identify *******"));
  // Looks for the bare words as well, in case one shows up in some line other than those compared
  // above.
  for (const char* secret : {"hunter2", "s3cret", "0per", "k3y"}) {
    EXPECT_FALSE(text.contains(secret)) << secret;
    EXPECT_FALSE(shown.join('\n').contains(secret)) << secret;
  }
}
