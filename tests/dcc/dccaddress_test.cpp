/*
 * Checks the conversion between dotted IPv4 addresses and the decimal numbers that DCC requests
 * carry, and the search for the lowest free port.
 */
#include "dcc/dccaddress.h"

#include <gtest/gtest.h>

TEST(DccAddress, DottedAndNumberBothWays) {
  struct Row {
    const char* dotted;
    const char* number;
  };
  for (const Row& r : {Row{"1.2.3.4", "16909060"}, Row{"127.0.0.1", "2130706433"}, Row{"0.0.0.0", "0"},
                       Row{"255.255.255.255", "4294967295"}, Row{"192.168.1.20", "3232235796"}}) {
    EXPECT_EQ(dottedtoipnumber(r.dotted), r.number) << r.dotted;
    EXPECT_EQ(ipnumbertodotted(r.number), r.dotted) << r.number;
  }
  // Our own address on a link that runs over IPv6-mapped IPv4.
  EXPECT_EQ(dottedtoipnumber("::ffff:127.0.0.1"), "2130706433");
}

TEST(DccAddress, TextsThatAreNoAddress) {
  for (const char* t : {"", "1.2.3", "1.2.3.x", "1.2.3.256", "::1", "a.b.c.d"})
    EXPECT_EQ(dottedtoipnumber(t), "") << t;
  // A bad number gives "-1", not the empty text of a bad address; 4294967296 is one past the
  // 32-bit range.
  for (const char* t : {"", "abc", "12ab", "-1", "4294967296", "99999999999999"})
    EXPECT_EQ(ipnumbertodotted(t), "-1") << t;
  EXPECT_EQ(ipnumbertodotted(" 16909060 "), "1.2.3.4");
  EXPECT_EQ(ipnumbertodotted("16909060.4"), "1.2.3.4");  // rounded
}

TEST(DccAddress, FreePortIsLowestAbove1059) {
  EXPECT_EQ(findfreeport({}), "1060");
  EXPECT_EQ(findfreeport({1060}), "1061");
  // The ports come unsorted; 1060 and 1061 are taken, so the gap at 1062 is used.
  EXPECT_EQ(findfreeport({1061, 1060, 1063}), "1062");
  EXPECT_EQ(findfreeport({1059, 2000}), "1060");
  EXPECT_EQ(findfreeport({5001}, 5000), "5002");
}
