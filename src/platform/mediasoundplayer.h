#pragma once
// The players of Qt Multimedia, each with its own audio output. Both load and play in the
// background: nothing here waits for a file. An error of a player (no device, a file it cannot
// decode) only leaves it stopped.
#include <QObject>

#include "platform/soundplayer.h"

class QMediaPlayer;
class QAudioOutput;

class MediaSoundPlayer final : public QObject, public SoundPlayer {
  Q_OBJECT
 public:
  explicit MediaSoundPlayer(QObject* parent = nullptr);
  ~MediaSoundPlayer() override;

  bool playing(Kind kind) const override;
  void play(Kind kind, const QString& path) override;
  void stop(Kind kind) override;

 signals:
  // The file of a player has played to its end.
  void ended(SoundPlayer::Kind kind);

 private:
  QMediaPlayer* player(Kind kind) const { return players_[kind == Kind::wave ? 0 : 1]; }
  QAudioOutput* outputs_[2];
  QMediaPlayer* players_[2];
};
