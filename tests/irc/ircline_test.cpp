/*
 * Checks how one received IRC line is split into prefix, command and parameters, and how the parts
 * are read back. A table of lines goes through parseircline field by field; a second test then
 * reads parsed lines through restfrom, param and numeric. Absent parts come out as empty values.
 */
#include "irc/ircline.h"

#include <gtest/gtest.h>

namespace {

// prefix is the whole source, with nick, user and host as its pieces; trailing tells whether a
// colon introduced the last parameter.
struct Case {
  const char* line;
  const char* prefix;
  const char* nick;
  const char* user;
  const char* host;
  const char* command;
  QStringList params;
  bool trailing;
};

TEST(IrcLine, SplitsPrefixCommandAndParameters) {
  // A prefix without ! or @ lands whole in nick, and n!u@h@x splits at its first @. Runs of blanks
  // separate like a single one, but stay as they are inside a trailing parameter. A bare colon
  // still counts: "PRIVMSG #c :" gives two parameters, the second empty.
  const Case cases[] = {
      {":nick!user@host PRIVMSG #chan :hello there",
       "nick!user@host",
       "nick",
       "user",
       "host",
       "PRIVMSG",
       {"#chan", "hello there"},
       true},
      {"PING :token", "", "", "", "", "PING", {"token"}, true},
      {"PING token", "", "", "", "", "PING", {"token"}, false},
      {":irc.example.net 001 me :Welcome",
       "irc.example.net",
       "irc.example.net",
       "",
       "",
       "001",
       {"me", "Welcome"},
       true},
      {":irc.example.net 353 me = #c :@a +b c",
       "irc.example.net",
       "irc.example.net",
       "",
       "",
       "353",
       {"me", "=", "#c", "@a +b c"},
       true},
      {"QUIT", "", "", "", "", "QUIT", {}, false},
      {":n!u@h QUIT", "n!u@h", "n", "u", "h", "QUIT", {}, false},
      {"", "", "", "", "", "", {}, false},
      {"   ", "", "", "", "", "", {}, false},
      {"  :n!u@h   MODE  #c   +o   x ", "n!u@h", "n", "u", "h", "MODE", {"#c", "+o", "x"}, false},
      {":n!u@h PRIVMSG #c :", "n!u@h", "n", "u", "h", "PRIVMSG", {"#c", ""}, true},
      {":n!u@h PRIVMSG #c :a  :b ", "n!u@h", "n", "u", "h", "PRIVMSG", {"#c", "a  :b "}, true},
      {":n@h JOIN #c", "n@h", "n", "", "h", "JOIN", {"#c"}, false},
      {":n!u JOIN #c", "n!u", "n", "u", "", "JOIN", {"#c"}, false},
      {":n!u@h@x JOIN #c", "n!u@h@x", "n", "u", "h@x", "JOIN", {"#c"}, false},
      {":onlyprefix", "onlyprefix", "onlyprefix", "", "", "", {}, false},
  };
  for (const Case& c : cases) {
    // Names the input line in a failure, as all cases share these checks.
    SCOPED_TRACE(c.line);
    const IrcLine l = parseircline(QString::fromUtf8(c.line));
    EXPECT_EQ(l.line, QString::fromUtf8(c.line));
    EXPECT_EQ(l.prefix, c.prefix);
    EXPECT_EQ(l.nick, c.nick);
    EXPECT_EQ(l.user, c.user);
    EXPECT_EQ(l.host, c.host);
    EXPECT_EQ(l.command, c.command);
    EXPECT_EQ(l.params, c.params);
    EXPECT_EQ(l.trailing, c.trailing);
  }
}

TEST(IrcLine, RestFromKeepsTheLineAsReceived) {
  // Parameters count from 0, so this line has 0 to 2 and index 3 gives an empty string. Unlike
  // params, restfrom keeps the colon.
  const IrcLine l = parseircline(":s 332 me #chan :the  topic");
  EXPECT_EQ(l.restfrom(0), "me #chan :the  topic");
  EXPECT_EQ(l.restfrom(2), ":the  topic");
  EXPECT_EQ(l.restfrom(3), "");
  EXPECT_EQ(l.param(1), "#chan");
  EXPECT_EQ(l.param(7), "");
  EXPECT_EQ(l.numeric(), 332);
  // A letter among the digits or a fourth digit gives -1.
  EXPECT_EQ(parseircline(":s 33a x").numeric(), -1);
  EXPECT_EQ(parseircline(":s 3321 x").numeric(), -1);
}

}  // namespace
