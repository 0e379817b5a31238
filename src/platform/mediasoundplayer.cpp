/*
 * Gives each sound kind its own player and output, both owned by this object. play() passes the
 * path through playablefile() and hands the result to the player. Reaching the end of a file comes
 * back as ended().
 */
#include "platform/mediasoundplayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/appdir.h"

QString playablefile(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  const QString real = resolvePathIgnoringCase(path);
  return QFileInfo(real).isFile() ? real : QString();
}

MediaSoundPlayer::MediaSoundPlayer(QObject* parent) : QObject(parent) {
  for (int i = 0; i < 2; ++i) {
    outputs_[i] = new QAudioOutput(this);
    players_[i] = new QMediaPlayer(this);
    players_[i]->setAudioOutput(outputs_[i]);
    // Index 0 is wave and 1 is midi, the same mapping player() uses.
    const Kind kind = i == 0 ? Kind::wave : Kind::midi;
    connect(players_[i], &QMediaPlayer::mediaStatusChanged, this, [this, kind](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia) emit ended(kind);
    });
  }
}

MediaSoundPlayer::~MediaSoundPlayer() {
  for (QMediaPlayer* p : players_) p->stop();
}

bool MediaSoundPlayer::playing(Kind kind) const {
  return player(kind)->playbackState() == QMediaPlayer::PlayingState;
}

void MediaSoundPlayer::play(Kind kind, const QString& path) {
  QMediaPlayer* p = player(kind);
  // Stops before the path is checked, so a missing file also silences what was playing.
  p->stop();
  const QString file = playablefile(path);
  if (file.isEmpty()) return;
  p->setSource(QUrl::fromLocalFile(file));
  p->play();
}

void MediaSoundPlayer::stop(Kind kind) { player(kind)->stop(); }

std::unique_ptr<SoundPlayer> mediasoundplayer() { return std::make_unique<MediaSoundPlayer>(); }
