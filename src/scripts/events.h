#pragma once
// The named events every area reports through: a fixed event name (eventnames.h), the window
// concerned (or none) and up to eight texts. Each event is given to every loaded script object in
// list order; the objects' lines go to the server and into the window.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "scripts/scriptobjects.h"

struct Tpickeritem;
class ServerLink;
class ChatWindows;
class DccSends;
class Inquiries;
class EventSounds;

class Events : public QObject {
  Q_OBJECT
 public:
  // Attaches itself to the link, whose clean-up fires its event. Each event plays its sound first.
  Events(ServerLink& link, ChatWindows& chats, EventSounds& sounds);

  // texts: s1 .. s8; the ones not given are empty.
  void fireevent(Tpickeritem* window, const QString& name, const QStringList& texts = {});

  // The objects of the current script's enabled entries, replaced whenever those change.
  const Scriptobjects& scriptobjects() const { return scriptobjects_; }
  void setscriptobjects(Scriptobjects objects) { scriptobjects_ = std::move(objects); }

  // The transfers, built on the events, which offer the auto-send objects' files.
  void attachsends(DccSends* sends) { sends_ = sends; }

  // The inquiries, built on the events, whose WHOIS answers the objects' kick-bans.
  void attachinquiries(Inquiries* inquiries) { inquiries_ = inquiries; }

 signals:
  // Every event as fired, its texts filled up to eight.
  void fired(Tpickeritem* window, const QString& name, const QStringList& texts);

 private:
  ServerLink& link_;
  ChatWindows& chats_;
  EventSounds& sounds_;
  DccSends* sends_ = nullptr;
  Inquiries* inquiries_ = nullptr;
  Scriptobjects scriptobjects_;
};
