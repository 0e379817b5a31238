/*
 * Tests the CTCP parser on plain strings, with no connection: taking the body out of its \x01
 * delimiters, telling request kinds apart, splitting the DCC forms into fields, and reading and
 * building replies. Parsers that can fail return an optional, so a missing field shows as no
 * value. The DCC numbers, ports and sizes stay text at this stage.
 */
#include "irc/ctcp.h"

#include <gtest/gtest.h>

using ctcp::Request;

TEST(Ctcp, BodyNeedsBothDelimiters) {
  EXPECT_EQ(ctcp::body("\x01VERSION\x01"), QString("VERSION"));
  // Nothing between two delimiters is an empty body, which differs from no body. A single \x01
  // cannot serve as both ends.
  EXPECT_EQ(ctcp::body("\x01\x01"), QString(""));
  EXPECT_FALSE(ctcp::body("\x01VERSION"));
  EXPECT_FALSE(ctcp::body("VERSION\x01"));
  EXPECT_FALSE(ctcp::body("\x01"));
  EXPECT_FALSE(ctcp::body("hello"));
}

TEST(Ctcp, RequestKindsInTheirOrder) {
  struct Row {
    const char* body;
    Request kind;
  };
  // Keywords ignore case, but how much must match depends on the kind. VERSION and TIME take no
  // argument, PING looks at four characters only, and SOUND needs a blank or the end after it, so
  // "SOUNDS x" is unknown. A DCC keyword without its fields is unknown as well.
  for (const Row& r : {
           Row{"SOUND bell.wav", Request::sound},
           Row{"sound", Request::sound},
           Row{"SOUNDS x", Request::unknown},
           Row{"VERSION", Request::version},
           Row{"version x", Request::unknown},  // the whole body only
           Row{"Time", Request::time},
           Row{"TIME now", Request::unknown},
           Row{"PING 12345", Request::ping},
           Row{"PINGX", Request::ping},  // the first four characters
           Row{"ACTION waves", Request::action},
           Row{"DCC SEND a.txt 1 2 3", Request::dccsend},
           Row{"DCC SEND", Request::unknown},
           Row{"dcc accept file.ext 1060 0", Request::dccaccept},
           Row{"DCC CHAT chat 1 2", Request::dccchat},
           Row{"DCC CHAT other 1 2", Request::unknown},
           Row{"DCC RESUME file.ext 1060 5", Request::dccresume},
           Row{"CLIENTINFO", Request::unknown},
       })
    EXPECT_EQ(ctcp::requestkind(r.body), r.kind) << r.body;
}

TEST(Ctcp, SendOffers) {
  struct Row {
    const char* body;
    bool ok;
    const char* name;
    const char* number;
    const char* port;
    const char* size;
  };
  // The blank after the port decides whether there is a size field: "a.txt 1 2 " is accepted with
  // an empty size, while "a.txt 1 2" is refused. Quotes let a name hold blanks, and an opening
  // quote without its partner refuses the offer.
  for (const Row& r : {
           // For ab"cd 1 2 3 below, the name is the b before the quote. The c after it is skipped
           // like a separating blank, so the number is "d", the port "1" and the rest, "2 3", the
           // size.
           Row{"DCC SEND a.txt 2130706433 1060 100", true, "a.txt", "2130706433", "1060", "100"},
           Row{"DCC SEND \"my file.txt\" 16909060 1061 20 ", true, "my file.txt", "16909060", "1061", "20"},
           // A quote only in the middle: the name runs from the second character to it.
           Row{"DCC SEND ab\"cd 1 2 3", true, "b", "d", "1", "2 3"},
           Row{"DCC SEND \"open 1 2 3", false, "", "", "", ""},
           Row{"DCC SEND a.txt 1 2 ", true, "a.txt", "1", "2", ""},
           Row{"DCC SEND a.txt 1 2", false, "", "", "", ""},
           Row{"DCC SEND a.txt 1", false, "", "", "", ""},
           Row{"DCC SEND a.txt", false, "", "", "", ""},
           Row{"DCC SEND \"theme name.vtfzzz\" 1 2 3", true, "theme name.vtfzzz", "1", "2", "3"},
       }) {
    const auto offer = ctcp::parsesend(r.body);
    ASSERT_EQ(bool(offer), r.ok) << r.body;
    // A refused offer has no fields to compare.
    if (!offer) continue;
    EXPECT_EQ(offer->name, r.name) << r.body;
    EXPECT_EQ(offer->number, r.number) << r.body;
    EXPECT_EQ(offer->port, r.port) << r.body;
    EXPECT_EQ(offer->size, r.size) << r.body;
  }
}

TEST(Ctcp, ChatResumeAndAcceptFields) {
  // The blank at the end does not become part of the port.
  auto chat = ctcp::parsechat("DCC CHAT chat 2130706433 1060 ");
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->number, "2130706433");
  EXPECT_EQ(chat->port, "1060");
  EXPECT_FALSE(ctcp::parsechat("DCC CHAT chat 2130706433"));

  auto resume = ctcp::parseresume("DCC RESUME file.ext 1060 4096");
  ASSERT_TRUE(resume);
  EXPECT_EQ(resume->name, "file.ext");
  EXPECT_EQ(resume->port, "1060");
  EXPECT_EQ(resume->position, "4096");
  // All three fields are required, so a resume without a position is refused.
  EXPECT_FALSE(ctcp::parseresume("DCC RESUME file.ext 1060"));
  auto accept = ctcp::parseaccept("DCC ACCEPT file.ext 1061 10");
  ASSERT_TRUE(accept);
  EXPECT_EQ(accept->port, "1061");
  EXPECT_FALSE(ctcp::parseaccept("DCC ACCEPT file.ext"));
}

TEST(Ctcp, RepliesAndPingLag) {
  EXPECT_EQ(ctcp::replykind("VERSION x 1.0"), ctcp::Reply::version);
  // The text starts after the keyword and its blank.
  EXPECT_EQ(ctcp::replytext(ctcp::Reply::version, "VERSION x 1.0"), "x 1.0");
  EXPECT_EQ(ctcp::replytext(ctcp::Reply::time, "TIME noon"), "noon");
  EXPECT_EQ(ctcp::replykind("FINGER me"), ctcp::Reply::other);
  struct Row {
    const char* value;
    std::optional<qint64> lag;
  };
  // The lag is the current time less the echoed value, so 1005 - 1000 = 5. A negative value, the
  // later time 2000 and text that is no number give none.
  for (const Row& r : {Row{"1000", 5}, Row{"-5", std::nullopt}, Row{"2000", std::nullopt},
                       Row{"20000000000", -19999998995}, Row{"abc", std::nullopt}})
    EXPECT_EQ(ctcp::pinglag(r.value, 1005), r.lag) << r.value;
}

TEST(Ctcp, RequestAndReplyLines) {
  // Requests travel as PRIVMSG and replies as NOTICE, which keeps the two apart. The literal is
  // split because "\x01DCC" would be read as one long hex escape.
  EXPECT_EQ(ctcp::request("bob", "DCC CHAT chat 1 2"),
            "PRIVMSG bob :\x01"
            "DCC CHAT chat 1 2\x01");
  EXPECT_EQ(ctcp::reply("bob", "PING 1"), "NOTICE bob :\x01PING 1\x01");
}
