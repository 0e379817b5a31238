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
class ChatWindows;
class ScriptActions;
class EventSounds;

class Events : public QObject {
  Q_OBJECT
 public:
  // Each event plays its linked sound first.
  Events(ChatWindows& chats, EventSounds& sounds);

  // texts: s1 .. s8; the ones not given are empty.
  void fireevent(Tpickeritem* window, const QString& name, const QStringList& texts = {});

  // The objects of the current script's enabled entries, replaced whenever those change.
  const Scriptobjects& scriptobjects() const { return scriptobjects_; }
  void setscriptobjects(Scriptobjects objects) { scriptobjects_ = std::move(objects); }

  // The areas above the events, which carry out the objects' actions; none: the actions that
  // need them do nothing.
  void attachactions(ScriptActions* actions) { actions_ = actions; }

 signals:
  // Every event as fired, its texts filled up to eight.
  void fired(Tpickeritem* window, const QString& name, const QStringList& texts);

 private:
  ChatWindows& chats_;
  EventSounds& sounds_;
  ScriptActions* actions_ = nullptr;
  Scriptobjects scriptobjects_;
};
