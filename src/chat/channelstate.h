#pragma once
// What the program knows of a channel it is on: topic, key, limit, mode flags, its own status and
// the nick list. The channel window's record refers to it.
#include <QString>

#include "chat/nicklistmodel.h"

// The own status in a channel; the names are the words the program writes for them.
enum class Mystatus { slime, voice, op };
// "op", "voice" or "slime".
QString mystatustext(Mystatus status);
// The status of a nick-list letter: "a" op, "b" voice, anything else slime.
Mystatus statusofletter(QChar letter);

struct Tchannel {
  QString topic;
  bool haslimit = false;
  int limit = 0;  // 100 after a limit is removed
  bool haskey = false;
  QString key;
  bool modem = false;  // moderated
  bool moden = false;  // no outside messages
  bool modet = false;  // topic changes by operators only
  bool modep = false;  // private
  bool modes = false;  // secret
  bool modei = false;  // invite only
  Mystatus mystatus = Mystatus::slime;
  NickListModel nicklist;
};
