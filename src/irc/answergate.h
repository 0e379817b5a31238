#pragma once
// How many CTCP answers may go out: a server disconnects a client that sends too fast, so a flood
// of requests must not become a flood of answers. At most `burst` answers in any `window` seconds;
// the requests beyond it are dropped without a word.
#include <deque>

class AnswerGate {
 public:
  static constexpr int burst = 4;
  static constexpr double window = 10.0;  // seconds

  // Whether an answer may go out at `seconds`; counts it when so. A clock set back empties the
  // window rather than stopping every answer.
  bool mayanswer(double seconds) {
    while (!sent_.empty() && (seconds - sent_.front() >= window || seconds < sent_.front())) sent_.pop_front();
    if (int(sent_.size()) >= burst) return false;
    sent_.push_back(seconds);
    return true;
  }

 private:
  std::deque<double> sent_;  // times of the answers within the window, oldest first
};
