#pragma once
// The two players of sounds: one for wave files, one for MIDI and every other file, each with its
// own output, so a wave and a MIDI sound can play at once. A player plays one file at a time and
// reports nothing: a file that is missing or cannot be played plays nothing.
#include <QString>
#include <memory>

class SoundPlayer {
 public:
  enum class Kind { wave, midi };
  virtual ~SoundPlayer() = default;
  virtual bool playing(Kind kind) const = 0;
  // Ends what the player plays and starts the file. The path is taken as the Part of the system
  // that asks names it; playablefile() decides what is played.
  virtual void play(Kind kind, const QString& path) = 0;
  virtual void stop(Kind kind) = 0;
};

// Plays nothing: a client without sound.
class NullSoundPlayer final : public SoundPlayer {
 public:
  bool playing(Kind) const override { return false; }
  void play(Kind, const QString&) override {}
  void stop(Kind) override {}
};

// The file a player opens for a path: backslashes turned into "/", each part found ignoring case
// and spelt as on disk; empty unless that is a regular file (a FIFO or a device would never end).
QString playablefile(const QString& path);

// The Qt Multimedia players (mediasoundplayer.h).
std::unique_ptr<SoundPlayer> mediasoundplayer();
