#pragma once
// Sounds linked to events, and the one routine that plays a sound file for the events, "/sound",
// CTCP SOUND and the DCC chats' sound lines. The links are the Sound page's list (settings
// sound.soundlist, one item an event); the page's buttons act through the routines below.
#include <QObject>
#include <QString>
#include <memory>

#include "platform/soundplayer.h"

class Dialogs;
struct Settings;
struct Tpickeritem;

class EventSounds : public QObject {
  Q_OBJECT
 public:
  EventSounds(Settings& settings, Dialogs& dialogs);
  ~EventSounds() override;

  // The players; a null player until one is given.
  void setplayer(std::unique_ptr<SoundPlayer> player);
  SoundPlayer& player() { return *player_; }

  // The sound of a fired event: for a window only while it is on screen with its sounds on.
  void playeventsound(const QString& name, const Tpickeritem* window);

  // flag 0 always starts the file; flag 1 does nothing while the player of its kind plays. A name
  // holding ".wav" goes to the wave player, every other to the MIDI player.
  void playsoundfile(int flag, const QString& path);
  // The same for a name that is compared in lower case: ".WAV" counts as ".wav" too. The file
  // keeps its spelling.
  void playsoundfilefolded(int flag, const QString& path);

  // A file of the sound folder (sound requests, "/sound", CTCP SOUND).
  QString soundfolderfile(const QString& name) const;

  // The Sound page's buttons; row: the selected item, -1 for none.
  void ToolButton50Click(int row);  // "Link event to a Sound"
  void ToolButton51Click(int row);  // "Unlink event from sound"
  void ToolButton52Click(int row);  // "Play this sound" (also a double-click)
  void ToolButton53Click();         // "Stop all Sounds"
  void ToolButton55Click();         // "Specify where your sound files are located"

 signals:
  // An item's text or check changed through the buttons.
  void soundlistchanged(int row);

 private:
  void play(int flag, SoundPlayer::Kind kind, const QString& path);

  Settings& settings_;
  Dialogs& dialogs_;
  std::unique_ptr<SoundPlayer> player_;
};

// An item's caption: its text before the first "-", trimmed; a text without "-" is all caption.
QString soundcaption(const QString& text);
// An item's linked file: the text after the first " - ", trimmed; empty when it has none.
QString soundfile(const QString& text);
