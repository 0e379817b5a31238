/*
 * Finds the sound linked to an event in the settings' sound list and starts it on the wave or MIDI
 * player, and edits those links for the Sound page. An item's text carries both caption and file,
 * joined by " - ": soundcaption and soundfile take it apart, ToolButton50Click puts it together.
 * Events and the page's play button both end in play, which holds the rule about busy players.
 */
#include "scripts/eventsounds.h"

#include <QFileInfo>

#include "base/settings.h"
#include "chat/pickeritem.h"
#include "platform/dialogs.h"
#include "scripts/soundevents.h"

namespace {

const QString linkfilter = QStringLiteral("All Files|*.mid;*.wav|.Wav Files|*.wav|.MID Files|*.mid");
const QString folderfilter = QStringLiteral("All Sound Files|*.mid;*.wav|.Wav Files|*.wav|.MID Files|*.mid");
const QString linkmark = QStringLiteral(" - ");

SoundPlayer::Kind kindof(const QString& name) {
  return name.contains(QLatin1String(".wav")) ? SoundPlayer::Kind::wave : SoundPlayer::Kind::midi;
}

QString folderof(const QString& file) {
  // The path comes without a final slash except for the root, hence the test: "/a/b.wav" gives
  // "/a/" and "/b.wav" gives "/".
  QString folder = QFileInfo(file).path();
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

}  // namespace

QString soundcaption(const QString& text) {
  const qsizetype dash = text.indexOf('-');
  return dash < 0 ? text : text.left(dash).trimmed();
}

QString soundfile(const QString& text) {
  // The split is at the first mark, so a later one stays part of the file: "Join - /snd/my -
  // ding.wav" gives "/snd/my - ding.wav".
  const qsizetype at = text.indexOf(linkmark);
  return at < 0 ? QString() : text.mid(at + linkmark.size()).trimmed();
}

EventSounds::EventSounds(Settings& settings, Dialogs& dialogs)
    : settings_(settings), dialogs_(dialogs), player_(std::make_unique<NullSoundPlayer>()) {}

EventSounds::~EventSounds() = default;

void EventSounds::setplayer(std::unique_ptr<SoundPlayer> player) {
  // A null argument becomes a NullSoundPlayer, so player_ can be dereferenced everywhere without a
  // test.
  player_ = player ? std::move(player) : std::make_unique<NullSoundPlayer>();
}

void EventSounds::playeventsound(const QString& name, const Tpickeritem* window) {
  if (window && !(window->shown && window->sound)) return;
  const QString event = name.toLower();
  const QList<Settings::Sound::Item>& items = settings_.sound.soundlist;
  // The first checked and linked item whose text holds the event name decides, and the search ends
  // there. The position counts too: soundevents::interrupts is asked by index, so reordering the
  // list would change which sounds interrupt.
  for (int i = 0; i < items.size(); ++i) {
    const Settings::Sound::Item& item = items[i];
    if (!item.checked || !item.text.contains(linkmark) || !item.text.toLower().contains(event)) continue;
    // Linux tells case apart: the name keeps the spelling it was linked with.
    playsoundfilefolded(soundevents::interrupts(i) ? 0 : 1, soundfile(item.text));
    return;
  }
}

void EventSounds::playsoundfile(int flag, const QString& path) { play(flag, kindof(path), path); }

void EventSounds::playsoundfilefolded(int flag, const QString& path) {
  play(flag, kindof(path.toLower()), path);
}

void EventSounds::play(int flag, SoundPlayer::Kind kind, const QString& path) {
  // Only the player of the same kind counts as busy: with flag 1 a MIDI file still starts while a
  // wave plays.
  if (flag == 1 && player_->playing(kind)) return;
  player_->play(kind, path);
}

QString EventSounds::soundfolderfile(const QString& name) const {
  QString folder = settings_.sound.pdefaultsoundpath;
  // An empty folder stays empty, so the name comes back alone instead of as "/name".
  if (!folder.isEmpty() && !folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
  return folder + name;
}

void EventSounds::ToolButton50Click(int row) {
  QList<Settings::Sound::Item>& items = settings_.sound.soundlist;
  const bool valid = row >= 0 && row < items.size();
  const bool checked = valid && items[row].checked;
  const QString file = dialogs_.openFileName("Select Sound", settings_.sound.sounddialogpath, linkfilter);
  if (file.isEmpty()) return;
  settings_.sound.sounddialogpath = folderof(file);
  // The folder is remembered even with no row selected; only the link itself needs one.
  if (!valid) return;
  // The caption is cut out first, so linking again replaces the old file instead of adding a
  // second one.
  items[row].text = soundcaption(items[row].text) + linkmark + file;
  // Linking does not tick the item: an unchecked one stays silent in playeventsound.
  items[row].checked = checked;
  emit soundlistchanged(row);
}

void EventSounds::ToolButton51Click(int row) {
  QList<Settings::Sound::Item>& items = settings_.sound.soundlist;
  if (row < 0 || row >= items.size()) return;
  items[row].text = soundcaption(items[row].text);
  items[row].checked = false;
  emit soundlistchanged(row);
}

void EventSounds::ToolButton52Click(int row) {
  const QList<Settings::Sound::Item>& items = settings_.sound.soundlist;
  if (row < 0 || row >= items.size() || !items[row].text.contains(linkmark)) return;
  playsoundfilefolded(0, soundfile(items[row].text));
}

void EventSounds::ToolButton53Click() {
  for (const SoundPlayer::Kind kind : {SoundPlayer::Kind::wave, SoundPlayer::Kind::midi})
    if (player_->playing(kind)) player_->stop(kind);
}

void EventSounds::ToolButton55Click() {
  const QString file =
      dialogs_.openFileName("Select Path for /Sounds", settings_.sound.pdefaultsoundpath, folderfilter);
  if (!file.isEmpty()) settings_.sound.pdefaultsoundpath = folderof(file);
}
