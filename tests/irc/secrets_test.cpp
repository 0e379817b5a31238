/*
 * Checks maskedsecrets, which puts stars in place of the passwords and keys of a sent line and
 * leaves other lines as they are.
 */
#include "irc/secrets.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

TEST(Secrets, SentLinesHaveTheirSecretsMasked) {
  // A hidden part keeps its length, blanks included: "bob key" becomes seven stars. With +k among
  // the modes the parameters are hidden together, while -k leaves them readable. Commands and
  // service names match in any case. The same identify text is masked for NickServ but not for
  // bob, so the addressee decides.
  const std::pair<QString, QString> cases[] = {
      {"PASS pw", "PASS **"},
      {"pass pw", "pass **"},
      {"OPER admin hunter2", "OPER admin *******"},
      {"JOIN #a,#b k1,k2", "JOIN #a,#b *****"},
      {"JOIN #a", "JOIN #a"},
      {"MODE #c +k key", "MODE #c +k ***"},
      {"MODE #c +ok bob key", "MODE #c +ok *******"},
      {"MODE #c -k key", "MODE #c -k key"},
      {"MODE #c +o bob", "MODE #c +o bob"},
      {"PRIVMSG NickServ :identify pw", "PRIVMSG NickServ :identify **"},
      {"PRIVMSG nickserv@services.net :IDENTIFY acct pw", "PRIVMSG nickserv@services.net :IDENTIFY *******"},
      {"PRIVMSG ChanServ :register #c pw", "PRIVMSG ChanServ :register *****"},
      {"NOTICE nickserv :identify pw", "NOTICE nickserv :identify **"},
      {"PRIVMSG NickServ :info bob", "PRIVMSG NickServ :info bob"},
      {"PRIVMSG bob :identify pw", "PRIVMSG bob :identify pw"},
      {"NICKSERV IDENTIFY pw", "NICKSERV IDENTIFY **"},
      {"ns identify pw", "ns identify **"},
      {"cs register #c pw", "cs register *****"},
      {"NICK identify", "NICK identify"},
      {"PRIVMSG NickServ :identify", "PRIVMSG NickServ :identify"},
  };
  for (const auto& [line, shown] : cases) EXPECT_EQ(maskedsecrets(line), shown) << line.toStdString();
}
