/*
 * Types text into channel, private and DCC windows and compares what reaches the fake server and
 * the DCC peer, what the window shows and which events fire. The wire helper behind type() ends
 * with a marker line, so the returned list is complete when compared. Recorded calls and window
 * text pile up within a test, so they are cleared between steps. The last test builds its own
 * client, because its settings must be in place before login.
 */
#include "base/settings.h"
#include "commandsfixture.h"

namespace {

using Bytes = QList<QByteArray>;

}  // namespace

TEST_F(CommandsFixture, TypedTextGoesOutOneMessageALine) {
  // The literal holds two backslashes and a b as typed. They become \x02 on the wire and in the
  // event, while the window's line text comes out without the code.
  EXPECT_EQ(type(chan, "hello \\\\bthere"), Bytes({"PRIVMSG #chan :hello \x02there"}));
  EXPECT_EQ(lines(chan), QStringList({"<me> hello there"}));
  EXPECT_EQ(calls, QStringList({"event #chan|You Sending Message|hello \x02there"}));

  calls.clear();
  // The empty middle line still goes out as an empty message, and the event carries only the last
  // line.
  EXPECT_EQ(type(priv, "one\r\n\r\ntwo"), Bytes({"PRIVMSG bob :one", "PRIVMSG bob :", "PRIVMSG bob :two"}));
  EXPECT_EQ(lines(priv), QStringList({"<me> one", "<me> ", "<me> two"}));
  EXPECT_EQ(calls, QStringList({"event bob|You Sending Message|two"}));

  // Ending with a line break: no last line, no event.
  calls.clear();
  EXPECT_EQ(type(dcc, "a\r\nb\r\n"), Bytes());
  EXPECT_TRUE(dccreceived("a\nb\n"));
  EXPECT_EQ(lines(dcc), QStringList({"<me> a", "<me> b"}));
  EXPECT_EQ(calls, QStringList());
}

TEST_F(CommandsFixture, APasswordTypedToTheServicesIsShownMasked) {
  Tpickeritem* ns = add(windowkinds::privatechat, "NickServ");
  EXPECT_EQ(type(ns, "identify hunter2"), Bytes({"PRIVMSG NickServ :identify hunter2"}));
  EXPECT_EQ(lines(ns), QStringList({"<me> identify *******"}));
}

TEST_F(CommandsFixture, TypedCommandRunsAndFiresTheEvent) {
  // The literal is split after \x01 because A and C are hex digits and would be read into the
  // escape.
  EXPECT_EQ(type(chan, "/me \\\\uwaves"), Bytes({"PRIVMSG #chan :\x01"
                                                 "ACTION \x1fwaves\x01"}));
  EXPECT_EQ(calls, QStringList({"event #chan|You Sending Message|/me \x1fwaves"}));
}

TEST_F(CommandsFixture, PastedCommandsRunLineByLine) {
  // No line break reaches the server inside a line; a line of the paste that is no command is
  // sent as typed text, and never defines an alias.
  EXPECT_EQ(type(chan, "/msg a one\n/raw PRIVMSG b :two\nsee http://x /y\n/leave"),
            Bytes({"PRIVMSG a :one", "PRIVMSG b :two", "PRIVMSG #chan :see http://x /y", "PART :#chan"}));
  EXPECT_TRUE(f.t->settings().misc.aliaslist.isEmpty());
  EXPECT_EQ(windows().findchannelitem("#chan"), nullptr);
  // The event fires after the lines have run. By then /leave has closed #chan, so no window is
  // passed and the fixture records "-".
  EXPECT_EQ(calls.last(),
            "event -|You Sending Message|/msg a one\n/raw PRIVMSG b :two\nsee http://x /y\n/leave");
  // The paste fires its event once, for the whole text.
  EXPECT_EQ(calls.filter("You Sending Message").size(), 1);
}

TEST_F(CommandsFixture, SoundRequests) {
  Settings& s = f.t->settings();
  struct Row {
    char window;
    bool rprivate;
    QString typed;
    Bytes wire;
    QStringList shown;
  } rows[] = {
      {'c',
       false,
       "!voiced tune.wav ",
       {"PRIVMSG #chan :!voiced tune.wav"},
       {"- Requesting tune.wav from voiced."}},
      {'c',
       true,
       "!VOICED tune.wav",
       {"PRIVMSG VOICED :!VOICED tune.wav"},
       {"- Requesting tune.wav from VOICED."}},
      // Not in the nick list, no blank after the nick, or no nick: a plain message as typed.
      {'c', false, "!stranger tune.wav", {"PRIVMSG #chan :!stranger tune.wav"}, {"<me> !stranger tune.wav"}},
      {'c', false, "!voiced", {"PRIVMSG #chan :!voiced"}, {"<me> !voiced"}},
      {'c', false, "! voiced x", {"PRIVMSG #chan :! voiced x"}, {"<me> ! voiced x"}},
      {'p', false, "! x", {"PRIVMSG bob :! x"}, {"<me> ! x"}},
      {'d', false, "! x", {}, {"<me> ! x"}},
      {'p', false, "!other a.mid", {"PRIVMSG other :!other a.mid"}, {"- Requesting a.mid from other."}},
      {'d', false, "!carol  b.wav", {"PRIVMSG carol :!carol b.wav"}, {"- Requesting b.wav from carol."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed.toStdString());
    clearviews();
    // When set, the request goes to the nick as typed instead of the channel. The entry "bvoiced"
    // matches "!VOICED" too, as case is ignored.
    s.sound.CheckBox14 = r.rprivate;
    EXPECT_EQ(type(window(r.window), r.typed), r.wire);
    EXPECT_EQ(lines(window(r.window)), r.shown);
  }
  // Both DCC rows are read together here, since nothing in the loop empties the socket: the plain
  // line ends in \n, the request in \r\n.
  EXPECT_TRUE(dccreceived("! x\n b.wav\r\n"));
  EXPECT_EQ(calls.last(), "event carol|You Sending Message| b.wav");
}

TEST(StoredTexts, AwayAndQuitTextsHaveTheirCodesConverted) {
  IrcFixture f;
  Settings& s = f.t->settings();
  s.you.CheckBox8 = true;
  s.you.Edit14 = "\\\\bgone";
  s.you.CheckBox6 = true;
  s.you.Edit2 = "\\\\ubye";
  ASSERT_TRUE(f.login("me"));
  EXPECT_TRUE(f.server.received("AWAY :\x02gone"));
  f.link().connectbuttondisconnectClick();
  EXPECT_TRUE(
      f.server.waitForLine("QUIT :\x1f"
                           "bye"));
}
