#pragma once
// Running a user's command line: the commands a server entry performs after login (and, later,
// the join commands of a favourite channel) come from the IRC side; the command processor runs
// them.
#include <QString>

struct Tpickeritem;

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // window may be null; kind 0 and an empty target go with it.
  virtual void processcommand(Tpickeritem* window, int kind, const QString& line, const QString& target) = 0;
};
