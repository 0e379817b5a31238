#pragma once
// Links in chat text: the token under the pointer, what kind of link it is, and what a press on
// one does. Links are found from the text alone; nothing marks them when a line is added.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "chat/chattext.h"

class ChatWindows;
class Dialogs;
class StatusList;
class WindowList;
struct Settings;

// The token around run hit, from the visible runs [firstvis, lastvis]: the runs up to the nearest
// blanks, joined and trimmed. first and last: the runs it spans.
struct Chattoken {
  QString text;
  int first = 0, last = 0;
};
Chattoken findtoken(const Chatwords& words, int hit, int firstvis, int lastvis);

// The nick that begins the line of run hit (its first word less the first and last character,
// the angle brackets); empty when the line begins above firstvis or the word does not end within
// lastvis.
QString linenick(const Chatwords& words, int hit, int firstvis, int lastvis);

// The kind of a token ("web", "channel", "xdcc", "wav", "nick", or empty for none) and the text the
// link keeps; nick: the line's nick, asked for only by the kinds that name it.
struct Linkmeaning {
  QString kind;
  QString linktext;
};
Linkmeaning linkmeaning(const QString& token, const std::function<QString()>& nick);

// Whether a channel link names exactly one channel that may be joined: a "#" and a name without
// blanks, commas or control characters. "#a,0" would join #a and then leave every channel.
bool isjoinablechannel(const QString& channel);
// Whether a nick taken from chat text may be the target of a line to the server: no blank, comma
// or control character, and not a channel's prefix, so that a line's text never picks several
// targets or a channel.
bool istargetnick(const QString& nick);

// What presses on links do in the chat windows and the Server Msgs. view. What belongs to the areas
// above the chat windows goes out as signals, which the client connects.
class ChatLinks final : public QObject, public Linkhandler {
  Q_OBJECT
 public:
  ChatLinks(WindowList& windows, ChatWindows& chatwindows, StatusList& status, const Settings& settings,
            Dialogs& dialogs, std::function<QString()> mynick);

  bool linkpressed(Tchattext& view, Chatlink& link, Qt::MouseButton button) override;

 signals:
  void joinrequested(const QString& channel);
  // A web link, for the browser link.
  void openurlrequested(const QString& url);
  void sendrequested(const QString& line);
  void privatechatrequested(const QString& nick);
  void dccchatrequested(const QString& nick);

 private:
  void soundrequest(Tchattext& view, const QString& nick, const QString& file);

  WindowList& windows_;
  ChatWindows& chatwindows_;
  StatusList& status_;
  const Settings& settings_;
  Dialogs& dialogs_;
  std::function<QString()> mynick_;
};
