// Script objects loaded from their files at start-up answer what the server says in a channel.
#include <gtest/gtest.h>

#include "chat/chattext.h"
#include "chat/windowlist.h"
#include "irc/ircfixture.h"
#include "support/qtprint.h"

namespace {

// Each entry is a path below the client's folder with the bytes of that file. velmar.ini names
// "chan" as the last script, which makes the client load scripts/chan.sct at start-up. The script
// lists "bye" twice, as entry 3 switched off and as entry 5 switched on, so one farewell and not
// two is expected when bob leaves.
const QMap<QString, QByteArray> scriptfiles{
    {"velmar.ini", "[SCRIPTS]\r\nlast=chan\r\n"},
    {"scripts/chan.sct",
     "[DATA]\r\nmaxobject=5\r\n0=1,op\r\n1=1,hi\r\n2=1,guard\r\n3=0,bye\r\n4=1,faq\r\n5=1,bye\r\n"},
    {"scripts/objects/op.obj",
     "[DATA]\r\ntype=channelautoop\r\nchannel=#chan\r\naddresslist=*!*@*.friends.example,\r\n"},
    {"scripts/objects/hi.obj",
     "[DATA]\r\ntype=channelautogreet\r\nchannel=all\r\nmessage=Welcome "
     "<nick>\r\nsendto=0\r\nsendnicklist=\r\n"
     "sendas=1\r\n"},
    {"scripts/objects/guard.obj",
     "[DATA]\r\ntype=channelautoprotect\r\nchannel=#chan\r\nnicklist=bob,\r\nkickmsg=\r\nresponse=1\r\n"},
    {"scripts/objects/faq.obj",
     "[DATA]\r\ntype=channelautoontext\r\nchannel=#chan\r\nwordlist=faq,\r\nmessage=see "
     "<word>\r\nmessageoption=3\r\n"},
    {"scripts/objects/bye.obj",
     "[DATA]\r\ntype=channelautofarewell\r\nchannel=#chan\r\nmessage=Bye "
     "<nick>\r\nsendto=1\r\nsendnicklist=bob,\r\n"
     "sendas=0\r\n"},
};

struct ScriptedChannel : IrcFixture {
  ScriptedChannel() : IrcFixture(scriptfiles) {}
  // The lines the client sends while the server's lines are handled.
  QList<QByteArray> answer(const QByteArray& line) {
    // The count runs on across calls, so a PONG belonging to an earlier line cannot end the wait
    // for this one.
    static int mark = 0;
    const QByteArray ping = "PING :mark" + QByteArray::number(++mark);
    server.clearLines();
    server.send(line);
    // The PING goes out behind the line, so its PONG marks the point where the answers to the line
    // have been sent. That lets a row expect silence without waiting for a time limit. mid(6) cuts
    // "PING :" and leaves "mark1".
    server.send(ping);
    EXPECT_TRUE(server.waitForLine("PONG :" + ping.mid(6))) << line.toStdString();
    QList<QByteArray> out = server.lines();
    out.removeAll("PONG :" + ping.mid(6));
    return out;
  }
};

}  // namespace

TEST(ScriptedChannel, ObjectsAnswerTheServersLines) {
  ScriptedChannel f;
  ASSERT_TRUE(f.login("me"));
  // The client has to be in the channel and hold operator status, given by the "@me" in the names
  // reply, before it can answer with a MODE.
  f.answer(":me!u@h JOIN :#chan");
  f.answer(":irc.fake.test 353 me = #chan :@me");
  Tpickeritem* chan = f.t->windows().findchannelitem("#chan");
  ASSERT_TRUE(chan);

  // The rows share one connection and depend on their order. bob's host matches
  // *!*@*.friends.example, so he is opped and greeted, while eve is only greeted. bob is also in
  // the guard's nicklist, so his de-op by eve is undone and eve loses her own status. The farewell
  // names bob alone, so eve's PART stays unanswered.
  const std::pair<QByteArray, QList<QByteArray>> table[] = {
      {":bob!~b@pc.friends.example JOIN :#chan", {"MODE #chan +o bob", "NOTICE bob :Welcome bob"}},
      {":eve!~e@pc.strangers.example JOIN :#chan", {"NOTICE eve :Welcome eve"}},
      {":eve!~e@pc.strangers.example MODE #chan -o bob", {"MODE #chan +o bob", "MODE #chan -o eve"}},
      {":me!u@h MODE #chan -o bob", {}},  // the user's own de-op is not answered
      {":eve!~e@pc.strangers.example PRIVMSG #chan :where is the faq?", {"PRIVMSG #chan :see faq"}},
      {":eve!~e@pc.strangers.example PRIVMSG #chan :nothing to see", {}},
      {":eve!~e@pc.strangers.example PART #chan", {}},
      {":bob!~b@pc.friends.example PART #chan", {"PRIVMSG bob :Bye bob"}},
  };
  for (const auto& [line, sent] : table) EXPECT_EQ(f.answer(line), sent) << line.toStdString();
  // The protection and the channel answer are shown in the window.
  QStringList shown;
  for (int i = 0; i < chan->chattext->lineCount(); ++i) shown << chan->chattext->lineText(i);
  EXPECT_TRUE(shown.contains("<me> see faq")) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown.contains("PROTECTION - De-Opping eve...")) << shown.join('\n').toStdString();

  // Without operator status nobody is given any.
  f.answer(":x!y@z MODE #chan -o me");
  // ann's host matches the auto-op list just as bob's did, so the lost status alone explains why
  // no MODE precedes the greeting.
  EXPECT_EQ(f.answer(":ann!~a@pc.friends.example JOIN :#chan"),
            QList<QByteArray>({"NOTICE ann :Welcome ann"}));
}
