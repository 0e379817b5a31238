#pragma once
// The rows of the channel list and the tests that decide which are shown: a keyword, a range of
// user counts and the adult-topic words. The rows keep a channel's name and user count whole; the
// line form (name and count padded into columns, then the topic) is what the list shows and what
// an archive stores.
#include <QString>
#include <QStringView>
#include <climits>
#include <cstdint>
#include <vector>

struct Chanrow {
  QString name;
  QString users;  // as the server gave it
  QString topic;  // without control codes
  // users read as a whole number; notanumber when it is none (such a row is never shown).
  int usercount = notanumber;
  static constexpr int notanumber = INT_MIN;
};

// The name padded to 25 characters, 2 blanks, the users padded to 5, 3 blanks, the topic. Longer
// names and counts are kept whole.
QString chanlistline(const Chanrow& row);
// A row from a line of that form (also one whose name or count was cut by an older writer).
Chanrow parsechanlistline(QStringView line);
// The users text read as a whole number, or Chanrow::notanumber.
int usercountof(const QString& users);

// The adult-topic fragments, matched as substrings of a lower-cased line: one pass over the line
// tries all of them at once.
class Chanfilterwords {
 public:
  Chanfilterwords();
  // True when some fragment occurs in the row's line in lower case.
  bool matches(const Chanrow& row) const;
  // The same for any text.
  bool matches(QStringView text) const;
  // The table as the filter uses it, in its order (some fragments occur twice).
  static const std::vector<const char*>& fragments();

 private:
  // Feeds text from state; true when a fragment ended on the way.
  bool feed(QStringView text, int& state) const;
  int classof(char16_t c) const;

  std::vector<int8_t> class_;  // per ASCII character: its class, 0 for one no fragment holds
  int classes_ = 1;
  std::vector<int32_t> next_;  // state * classes_ + class -> state
  std::vector<bool> final_;
};

// Text in lower case, character by character, as the filters compare it.
QString loweredtext(QStringView text);

// What decides whether a row is shown, as read from the page once per operation.
struct Chanfilter {
  bool usekeyword = false;  // "Keyword" ticked
  QString keyword;          // trimmed; compared in lower case (faster when given so)
  int minimum = 1;
  int maximum = 500;
  bool removeadult = false;  // "Remove Adult Topics" down
};

// The keyword (when ticked) somewhere in the line ignoring case, the user count within the range,
// and (when asked) no adult fragment in the line.
bool chanlistfilter(const Chanrow& row, const Chanfilter& filter, const Chanfilterwords& words);
