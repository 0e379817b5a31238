#pragma once
// The chat logs: one text file per channel or peer nick in the program's "logs" folder, with an
// opening block, every line the window shows, and a closing block.
#include <QPointer>
#include <QString>
#include <deque>

#include "platform/foldernames.h"

class QFile;
struct Tpickeritem;
class AppDir;
class Clock;
class StatusList;

// The file name (without a folder) of the log for a channel or nick: the name with ".txt", where
// folder separators, "%", control characters and a name of only dots are written as "%" and two
// hex digits per byte, so a name sent by the server always names a file inside the logs folder.
// Empty when the result would be too long for a file name.
QString chatlogfilename(const QString& name);

class ChatLogs {
 public:
  ChatLogs(const AppDir& dir, StatusList& status, Clock& clock);

  // Opens the window's log (appending to an existing file) with its opening lines and the status
  // line saying so; "Can't create a LogFile." and no log when that fails.
  void openchatlog(Tpickeritem& item);
  // Appends one line. A failed write closes the log and says so. False when nothing was written.
  bool writechatlog(Tpickeritem& item, const QString& line);
  // The closing lines, the status line "Logging Terminated. (...)", and the file closed.
  void closechatlog(Tpickeritem& item);

  // At most this many logs are open at once, well below the process's limit of open files
  // (sockets, sounds and Qt need theirs); the log opened longest ago is closed for a new one and
  // opened again, appending, when its window next writes.
  int maxopenlogs() const { return maxopen_; }
  void setmaxopenlogs(int n) { maxopen_ = n < 1 ? 1 : n; }
  int openlogs() const { return open_; }

 private:
  bool reopen(Tpickeritem& item);
  void opened(QFile* file);
  void closing(Tpickeritem& item);
  FolderNames names_;
  std::deque<QPointer<QFile>> order_;  // open logs, the one opened longest ago first
  int open_ = 0;
  int maxopen_ = 0;
  const AppDir& dir_;
  StatusList& status_;
  Clock& clock_;
};
