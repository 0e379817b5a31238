/*
 * Runs pickport over a table of port lists, together with the state left by the attempt before,
 * and compares the verdict and the port it returns. The state is the host and port last used and
 * whether that port worked; from it pickport keeps the port, steps to the next entry or starts
 * again at the first.
 */
#include "irc/portchoice.h"

#include <gtest/gtest.h>

// A lone entry that is no number, or too long for an integer, gives NoNumber; a number outside 1
// to 65535 gives Invalid. In a list one bad entry makes the whole list Invalid, even when the
// first port is good, as in 6667,99999. Empty entries are passed over as long as a port remains.
// The port is 0 whenever the result is not Ok.
TEST(PortChoice, ListsStepWrapAndReuseThePortThatWorked) {
  struct Case {
    QString host, ports, currenthost;
    int currentport;
    bool worked;
    PortChoice::Result result;
    int port;
  };
  const Case cases[] = {
      {"h", "6667", "h", 0, false, PortChoice::Ok, 6667},
      {"h", "6667", "h", 6667, true, PortChoice::Ok, 6667},
      {"h", "abc", "", 0, false, PortChoice::NoNumber, 0},
      {"h", "0", "", 0, false, PortChoice::Invalid, 0},
      {"h", "65536", "", 0, false, PortChoice::Invalid, 0},
      {"h", "70000", "", 0, false, PortChoice::Invalid, 0},
      {"h", "-5", "", 0, false, PortChoice::Invalid, 0},
      {"h", "99999999999999999999", "", 0, false, PortChoice::NoNumber, 0},
      {"h", "6667,6668,6669", "other", 6668, false, PortChoice::Ok, 6667},  // another host: first
      {"h", "6667,6668,6669", "h", 0, false, PortChoice::Ok, 6667},         // not in the list: first
      {"h", "6667,6668,6669", "h", 6667, false, PortChoice::Ok, 6668},
      {"h", "6667,6668,6669", "h", 6668, false, PortChoice::Ok, 6669},
      {"h", "6667,6668,6669", "h", 6669, false, PortChoice::Ok, 6667},  // the last wraps
      {"h", "6667,6668,6669", "h", 6668, true, PortChoice::Ok, 6668},   // the one that worked
      // Numbers, not text: 666 is not found inside 6667, 7 not inside 6667.
      {"h", "6667,666,7", "h", 666, false, PortChoice::Ok, 7},
      {"h", "6667,666,7", "h", 7, false, PortChoice::Ok, 6667},
      {"h", "6667,666", "h", 66, false, PortChoice::Ok, 6667},
      {"h", "6667,,6668", "h", 6667, false, PortChoice::Ok, 6668},
      {"h", "6667,66a8", "h", 0, false, PortChoice::Invalid, 0},
      {"h", "6667, 6668", "h", 0, false, PortChoice::Invalid, 0},
      {"h", "6667,99999", "h", 0, false, PortChoice::Invalid, 0},
      {"h", "6667,0", "h", 0, false, PortChoice::Invalid, 0},
      {"h", ",", "h", 0, false, PortChoice::Invalid, 0},
  };
  for (const Case& c : cases) {
    const PortChoice got = pickport(c.host, c.ports, c.currenthost, c.currentport, c.worked);
    EXPECT_EQ(got.result, c.result) << c.ports.toStdString() << " from " << c.currentport;
    EXPECT_EQ(got.port, c.port) << c.ports.toStdString() << " from " << c.currentport;
  }
}
