/*
 * Checks what a transfer list shows for a row's status and figures. addrow returns a key, and the
 * calls that change or read a cell take that key. Figures start as "---", are set by zerofigures
 * and setfigures, and are settled by finishrow according to how the transfer ended. The list's
 * direction decides the wording while data is moving.
 */
#include "dcc/transferlist.h"

#include <gtest/gtest.h>

using S = TransferList::Status;
using C = TransferList::Cell;

TEST(TransferList, StatusTexts) {
  TransferList in({}, TransferList::Direction::receiving);
  TransferList out({}, TransferList::Direction::sending);
  // A new row starts out looking for the peer, with 240 seconds left.
  const quint64 r = in.addrow("bob", "/files/a.bin", 10);
  const quint64 s = out.addrow("bob", "/files/a.bin", 10);
  EXPECT_EQ(in.cell(r, C::status), "Looking...240 sec. to Timeout");
  const std::pair<S, QString> cases[] = {
      {S::cantopensocket, "Error: Can't Open Socket"},
      {S::connected, "Connected..."},
      {S::cantopenfile, "Error: Can't Open File"},
      {S::cantsendfile, "Error: Can't Send File"},
      {S::cantcreatefile, "Error: Can't Create File  /files/a.bin"},
      {S::shuttingdown, "Shutting Down..."},
      {S::timeout, "Timeout Error: Can't find bob"},
      {S::timeoutgone, "Timeout Error: Can't find bob anymore."},
      {S::terminated, "Transfer Terminated by bob"},
  };
  for (const auto& [status, text] : cases) {
    // The one row passes through all these states, errors included, so setstatus must not hold on
    // to an earlier end state.
    in.setstatus(r, status);
    EXPECT_EQ(in.cell(r, C::status), text);
  }
  // The third argument is the number of seconds left that the text shows.
  in.setstatus(r, S::looking, 35);
  EXPECT_EQ(in.cell(r, C::status), "Looking...35 sec. to Timeout");
  in.setstatus(r, S::moving);
  out.setstatus(s, S::moving);
  EXPECT_EQ(in.cell(r, C::status), "Receiving...");
  EXPECT_EQ(out.cell(s, C::status), "Sending...");
}

// Rates are cut to four characters, not rounded: 0.5234 reads "0.52" and 999.9 reads "999." with
// its point. A longer whole part such as 352000 is kept entire.
TEST(TransferList, FiguresAndTheirEnd) {
  TransferList list({}, TransferList::Direction::sending);
  const quint64 a = list.addrow("bob", "/a", 2000);
  const quint64 b = list.addrow("ann", "/b", 2000);
  const quint64 c = list.addrow("cid", "/c", 2000);
  auto figures = [&](quint64 key) {
    return QStringList{list.cell(key, C::completed), list.cell(key, C::progress), list.cell(key, C::rate)};
  };
  EXPECT_EQ(figures(a), QStringList({"---", "---", "---"}));
  list.zerofigures(a);
  EXPECT_EQ(figures(a), QStringList({"0", "0", "0"}));
  // 500 of 2000 is 25%; the completed cell holds the percentage and the progress cell the byte
  // count.
  list.setfigures(a, 500, 12.3456);
  EXPECT_EQ(figures(a), QStringList({"25%", "500", "12.3"}));
  // Done: the whole size at 100%, the rate that was shown stays.
  list.finishrow(a, S::done);
  EXPECT_EQ(figures(a), QStringList({"100%", "2000", "12.3"}));
  EXPECT_EQ(list.cell(a, C::status), "Done.");
  // A rate that showed 0 reads "n/a" at the end; a time-out leaves the figures as they were.
  list.zerofigures(b);
  list.finishrow(b, S::terminated);
  EXPECT_EQ(figures(b), QStringList({"0", "0", "n/a"}));
  list.zerofigures(c);
  list.finishrow(c, S::timeoutgone);
  EXPECT_EQ(figures(c), QStringList({"0", "0", "0"}));

  // The whole part of a rate is never cut.
  for (const auto& [rate, text] : std::initializer_list<std::pair<double, QString>>{{0, "0"},
                                                                                    {0.5234, "0.52"},
                                                                                    {12.3456, "12.3"},
                                                                                    {999.9, "999."},
                                                                                    {1234.5, "1234"},
                                                                                    {352000.7, "352000"}})
    EXPECT_EQ(ratetext(rate), text) << rate;

  list.addrow("dan", "/d", 1);  // live
  // The first three rows have ended as done, terminated and timed out, so only dan's may remain.
  list.removedead();
  // Stops here on a wrong count, since the next check reads index 0.
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.captionat(0), "dan");
}
