#pragma once
// A sound player that plays nothing: it records each file it was asked to play and is "playing"
// as long as the test says.
#include <QStringList>
#include <functional>

#include "platform/soundplayer.h"

class RecordingSoundPlayer final : public SoundPlayer {
 public:
  bool playing(Kind kind) const override { return kind == Kind::wave ? wave : midi; }
  // Recorded as "wave " or "midi " + the path as asked.
  void play(Kind kind, const QString& path) override {
    const QString call = (kind == Kind::wave ? "wave " : "midi ") + path;
    plays << call;
    if (onplay) onplay(call);
  }
  void stop(Kind kind) override {
    stops << (kind == Kind::wave ? "wave" : "midi");
    (kind == Kind::wave ? wave : midi) = false;
  }

  bool wave = false;
  bool midi = false;
  QStringList plays;
  QStringList stops;
  std::function<void(const QString& call)> onplay;
};
