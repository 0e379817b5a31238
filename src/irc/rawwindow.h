#pragma once
// The raw window and the raw log: the protocol traffic as it passes (every received line, and
// every sent line while raw display is on), the same lines in a log file, and an input line that
// sends typed text to the server. The window's text is kept here as lines; the "Server Info" page
// shows them.
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AppDir;
class Clock;
class ServerLink;
class StatusList;
struct Settings;

class RawWindow : public QObject {
  Q_OBJECT
 public:
  // The raw input line sends through the link that owns the window.
  RawWindow(const AppDir& dir, Clock& clock, const Settings& settings, StatusList& status, ServerLink& link,
            QObject* parent = nullptr);
  ~RawWindow() override;

  // The start-up phase "constants and connection state": an empty history.
  void reset();

  enum class Kind { server, user };
  // One line into the raw window and the raw log: a received line (server) or a sent one (user).
  void addrawline(const QString& text, Kind kind);
  // The text as it is shown and logged: a sent line's password masked, control characters
  // escaped.
  static QString displaytext(const QString& text, Kind kind);
  // Every "|" becomes the CTCP delimiter, byte 1.
  static QString pipetoctcp(QString text);

  // The toolbar buttons; each keeps its Tag equal to its down state.
  void rawbuttonshowClick();
  void rawbuttonlogClick();
  void rawbuttonclearClick();
  bool rawbuttonshow() const { return rawbuttonshowTag_; }
  bool rawbuttonlog() const { return rawbuttonlogTag_; }
  bool rawlogging() const { return rawlogging_; }
  // Ends an open log with the shutdown trailer and switches logging off (the clean-up of a
  // connection and shutdown).
  void endrawlog();

  // The raw input line. KeyPress: Enter sends the input (true: the key is swallowed). KeyDown:
  // Up and Down walk the history (Qt::Key_Up, Qt::Key_Down).
  bool rawinputKeyPress(QChar key, QString& input);
  void rawinputKeyDown(int key, QString& input);
  const QStringList& rawhistory() const { return rawhistory_; }
  int rawhistoryindex() const { return rawhistoryindex_; }

  // The raw window's text, oldest line first; sent lines are shown bold.
  struct Line {
    QString text;
    bool bold;
  };
  const QList<Line>& rawtext() const { return rawtext_; }
  // The log file, with the program folder's spelling of the folder.
  QString rawlogpath() const;

 signals:
  void lineAdded(const QString& text, bool bold);
  void cleared();
  void buttonsChanged();

 private:
  bool writelog(const QStringList& lines);
  // The closing lines; at a disconnect and at shutdown the "by Shutdown" variant.
  void closelog(bool shutdown);
  QString stamp() const;

  const AppDir& dir_;
  Clock& clock_;
  const Settings& settings_;
  StatusList& status_;
  ServerLink& link_;
  QList<Line> rawtext_;
  bool rawbuttonshowTag_ = false;
  bool rawbuttonlogTag_ = false;
  bool rawlogging_ = false;
  QFile rawlogfile_;
  QStringList rawhistory_;
  int rawhistoryindex_ = -1;
};
