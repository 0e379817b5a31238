/*
 * Maps the own channel status to its word and a nick-list letter to a status, both falling back to
 * slime.
 */
#include "chat/channelstate.h"

QString mystatustext(Mystatus status) {
  switch (status) {
    case Mystatus::op:
      return QStringLiteral("op");
    case Mystatus::voice:
      return QStringLiteral("voice");
    case Mystatus::slime:
      break;
  }
  return QStringLiteral("slime");
}

Mystatus statusofletter(QChar letter) {
  return letter == 'a' ? Mystatus::op : letter == 'b' ? Mystatus::voice : Mystatus::slime;
}
