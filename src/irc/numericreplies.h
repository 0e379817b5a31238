#pragma once
// The lines that carry the server's own prefix: the first reply (prefix and own nick), the nick
// rotation of the login, server notices and informational numerics, the end of the MOTD, and the
// error numerics. The numerics are a table of rows, each with its handling.
#include <QString>
#include <QStringList>

class Client;

// One reply, cut into its words.
struct ServerReply {
  QString prefix;   // with its ":"
  QString command;  // the word after the prefix
  QString target;   // the word after the command
  QString rest;     // the line after the target
  QString text;     // rest without one leading ":"
  QString param;    // the word of rest before its first blank
  bool resthasblank = false;
};

// Cuts a reply into its words. False when it lacks a prefix, a command or a target.
bool parsereply(const QString& line, ServerReply& out);
// Every ":" removed in one pass from the left; a ":" directly after a removed one stays.
QString removecolons(const QString& text);
// The commands on connect, each with its "/", in order; none when the text does not begin with
// "/". Commands are separated by a blank and a "/".
QStringList connectcommands(const QString& currentservercommand);

class NumericReplies {
 public:
  explicit NumericReplies(Client& client);

  void processserverreply(const QString& line);
  // A line of the Server Messages view; its row is marked unseen while the view is not shown.
  void addservertext(const QString& text);

  QString lusertext;
  int totalchannels = 0;

  // One row of the table: a numeric and its handling. Rows without a handler belong to areas not
  // built yet; their comment says what runs there.
  using Handler = void (NumericReplies::*)(const ServerReply&, const char* text);
  struct Row {
    int numeric;
    Handler handler;
    const char* text;  // the status text of an error row; %1 stands for param
  };

 private:
  // True when the first reply was consumed (a refused nick, or the nick it registered).
  bool firstreply(const ServerReply& r);
  void takenick(const QString& nick);
  void rotatenick(const QString& refused, bool firstreply);
  void logincomplete(const ServerReply& r);

  // Handlers of the table.
  void servertext(const ServerReply& r, const char*);
  void userstats(const ServerReply& r, const char*);
  void away(const ServerReply& r, const char*);
  void isupport(const ServerReply& r, const char*);
  void channelmodes(const ServerReply& r, const char*);
  void initialtopic(const ServerReply& r, const char*);
  void names(const ServerReply& r, const char*);
  void endofmotd(const ServerReply& r, const char*);
  void nomotd(const ServerReply& r, const char* text);
  void welcome(const ServerReply& r, const char*);
  void nickinuse(const ServerReply& r, const char*);
  void errorparam(const ServerReply& r, const char* text);
  void errorrest(const ServerReply& r, const char* text);
  void errorplain(const ServerReply& r, const char* text);

  static const Row* findrow(int numeric);

  Client& client_;
};
