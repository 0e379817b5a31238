#include "platform/mediasoundplayer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/fakeircserver.h"

namespace {

void put32le(QByteArray& d, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  d.append(b, 4);
}
void put16le(QByteArray& d, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  d.append(b, 2);
}

// A quarter second of a square wave, 8 kHz mono 8 bit.
QByteArray wavefile() {
  const int rate = 8000, samples = rate / 4;
  QByteArray d = "RIFF";
  put32le(d, 36 + samples);
  d += "WAVEfmt ";
  put32le(d, 16);
  put16le(d, 1);  // PCM
  put16le(d, 1);  // mono
  put32le(d, rate);
  put32le(d, rate);
  put16le(d, 1);
  put16le(d, 8);
  d += "data";
  put32le(d, samples);
  for (int i = 0; i < samples; ++i) d.append(char((i / 8) % 2 ? 0xA0 : 0x60));
  return d;
}

// One note of a quarter second (480 ticks a beat at 120 beats a minute).
QByteArray midifile() {
  // Note on at once, note off 240 ticks later, end of track.
  const QByteArray track = QByteArray::fromHex("00903C64" "8170803C00" "00FF2F00");
  // Format 0, one track, 480 ticks a beat.
  QByteArray d = "MThd" + QByteArray::fromHex("00000006" "0000" "0001" "01E0") + "MTrk";
  char b[4];
  qToBigEndian(quint32(track.size()), b);
  d.append(b, 4);
  return d + track;
}

}  // namespace

// Needs no sound card and no sound server: the players then play to an output that discards.
TEST(MediaSoundPlayer, PlaysAWaveAndAMidiFileToTheEnd) {
  QTemporaryDir dir;
  const QString wave = dir.path() + "/Ding.wav", midi = dir.path() + "/tune.mid";
  for (const auto& [path, bytes] : {std::pair{wave, wavefile()}, std::pair{midi, midifile()}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  MediaSoundPlayer player;
  QList<SoundPlayer::Kind> ended;
  QObject::connect(&player, &MediaSoundPlayer::ended, [&](SoundPlayer::Kind k) { ended << k; });
  player.play(SoundPlayer::Kind::wave, dir.path() + "/ding.WAV");  // found ignoring case
  player.play(SoundPlayer::Kind::midi, midi);
  EXPECT_TRUE(player.playing(SoundPlayer::Kind::wave));
  EXPECT_TRUE(player.playing(SoundPlayer::Kind::midi));
  EXPECT_TRUE(waitUntil([&] { return ended.size() == 2; }, 60000));
  EXPECT_TRUE(ended.contains(SoundPlayer::Kind::wave));
  EXPECT_TRUE(ended.contains(SoundPlayer::Kind::midi));
  EXPECT_FALSE(player.playing(SoundPlayer::Kind::wave));
  EXPECT_FALSE(player.playing(SoundPlayer::Kind::midi));

  // A file that is not there plays nothing and stops what played.
  player.play(SoundPlayer::Kind::wave, wave);
  player.play(SoundPlayer::Kind::wave, dir.path() + "/missing.wav");
  EXPECT_FALSE(player.playing(SoundPlayer::Kind::wave));
}
