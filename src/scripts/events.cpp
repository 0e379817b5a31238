/*
 * Turns one named event into its effects in a fixed order: the linked sound, the fired signal,
 * then the actions of the script objects. The rules in scriptobjectactions only compute a list of
 * actions; the loop here carries them out through the attached actions and the chat windows.
 */
#include "scripts/events.h"

#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "scripts/eventnames.h"
#include "scripts/eventsounds.h"
#include "scripts/objectrules.h"
#include "scripts/scriptactions.h"

Events::Events(ChatWindows& chats, EventSounds& sounds) : chats_(chats), sounds_(sounds) {}

void Events::fireevent(Tpickeritem* window, const QString& name, const QStringList& texts) {
  Q_ASSERT_X(eventnames::isknown(name), "fireevent", qPrintable(name));
  // Receivers of the signal get exactly eight texts: two given become two plus six empty ones, and
  // a ninth is dropped.
  QStringList s = texts.mid(0, 8);
  while (s.size() < 8) s.append(QString());
  sounds_.playeventsound(name, window);
  emit fired(window, name, s);

  Eventscene scene;
  if (actions_) scene.mynick = actions_->mynick();
  if (window) {
    // A window without channelstate leaves mystatus empty, so the rules that demand "op" do
    // nothing.
    if (window->channelstate) scene.mystatus = mystatustext(window->channelstate->mystatus);
    scene.channelwindow = window->kind == windowkinds::channel;
  }
  // A copy: an object's action may lead to the objects being replaced.
  const Scriptobjects objects = scriptobjects_;
  for (const tscriptobject& object : objects) {
    for (const Scriptaction& a : scriptobjectactions(object, name, s, scene)) {
      switch (a.kind) {
        case Scriptaction::send:
          if (actions_) actions_->sendtoserver(a.text);
          break;
        case Scriptaction::show:
          if (window) chats_.addline(*window, a.text, a.linekind);
          break;
        case Scriptaction::kickban:
          if (actions_) actions_->kickban(a.text, window);
          break;
        case Scriptaction::sendfile:
          if (actions_) actions_->sendfile(a.text, a.file, a.folder);
          break;
      }
    }
  }
}
