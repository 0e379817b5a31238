/*
 * Checks which sound an event plays, and the buttons of the page that links sounds to events. The
 * fixture fills the client's sound list with the known captions; a test links files to items,
 * fires events and reads what a recording player was asked to play. An item's text carries both
 * the caption and the file, so linking, playing and unlinking all work on that one string. The
 * last test checks on real files which paths count as playable.
 */
#include "scripts/eventsounds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>

#include "base/settings.h"
#include "chat/pickeritem.h"
#include "scripts/events.h"
#include "scripts/soundevents.h"
#include "support/testclient.h"
#include "support/windowrecords.h"

namespace {

struct SoundsFixture {
  TestClient t;
  RecordingSoundPlayer& player = t.player();
  // A reference into the client's own settings: a change made here takes effect at the next event,
  // with no further call.
  QList<Settings::Sound::Item>& items = t->settings().sound.soundlist;

  SoundsFixture() {
    for (std::string_view c : soundevents::captions)
      items.append({QString::fromLatin1(c.data(), qsizetype(c.size())), false});
  }
  // Only the caption of the old text is kept, so linking an item twice does not pile up file
  // names.
  void link(int index, const QString& file, bool checked = true) {
    items[index] = {soundcaption(items[index].text) + " - " + file, checked};
  }
  // Clears the record first, so the result holds the sounds of this one event.
  QStringList fire(Tpickeritem* window, const QString& name) {
    player.plays.clear();
    t->events().fireevent(window, name);
    return player.plays;
  }
};

}  // namespace

TEST(EventSounds, WhichItemPlaysAnEvent) {
  SoundsFixture f;
  f.link(7, "/snd/userjoins.mid", false);  // not checked
  f.items[25].checked = true;              // checked, but no file
  f.link(33, "/snd/a user is joining channel.wav");
  f.link(34, "/snd/Mode.WAV");
  EXPECT_EQ(f.fire(nullptr, "Inbound Message"), QStringList());
  // The whole text is searched: a file named like another event makes its item match that event.
  EXPECT_EQ(f.fire(nullptr, "a user is joining channel"), QStringList({"wave /snd/a user is joining channel.wav"}));
  // Items 7 and 33 now both match the event, and only the earlier one plays.
  f.link(7, "/snd/userjoins.mid");
  EXPECT_EQ(f.fire(nullptr, "a user is joining channel"), QStringList({"midi /snd/userjoins.mid"}));
  // The name is compared in lower case and played as linked.
  EXPECT_EQ(f.fire(nullptr, "Channel Mode has Changed"), QStringList({"wave /snd/Mode.WAV"}));
  EXPECT_EQ(f.fire(nullptr, "Initial TOPIC"), QStringList());

  auto owned = windowrecord(windowkinds::channel, "#chan");
  Tpickeritem* chan = owned.get();
  // A window's event plays only if the window is both shown and has its sound on. The events
  // above, fired without a window, are not held back by this.
  for (const auto& [shown, sound, plays] : {std::tuple{true, true, true}, std::tuple{false, true, false},
                                            std::tuple{true, false, false}}) {
    chan->shown = shown;
    chan->sound = sound;
    EXPECT_EQ(f.fire(chan, "Channel Mode has Changed").size(), plays ? 1 : 0) << shown << sound;
  }
}

TEST(EventSounds, OneWaveAndOneMidiAtOnce) {
  SoundsFixture f;
  f.link(4, "/snd/join.wav");      // "You Joining Channel" plays over a playing sound
  f.link(7, "/snd/userjoin.wav");  // "A User is Joining Channel" does not
  f.link(8, "/snd/userpart.mid");
  // Tells the client that a wave is still playing. That silences a further wave but not a MIDI
  // file, since the two kinds are tracked apart.
  f.player.wave = true;
  EXPECT_EQ(f.fire(nullptr, "you joining channel"), QStringList({"wave /snd/join.wav"}));
  EXPECT_EQ(f.fire(nullptr, "a user is joining channel"), QStringList());
  EXPECT_EQ(f.fire(nullptr, "a user is leaving channel"), QStringList({"midi /snd/userpart.mid"}));
  f.player.wave = false;
  f.player.midi = true;
  EXPECT_EQ(f.fire(nullptr, "a user is joining channel"), QStringList({"wave /snd/userjoin.wav"}));
  EXPECT_EQ(f.fire(nullptr, "a user is leaving channel"), QStringList());

  // "/sound" names are tested as given: an upper-case extension goes to the MIDI player.
  f.player.plays.clear();
  f.t->sounds().playsoundfile(0, "/snd/X.WAV");
  EXPECT_EQ(f.player.plays, QStringList({"midi /snd/X.WAV"}));
}

TEST(EventSounds, SoundPageButtons) {
  SoundsFixture f;
  EventSounds& s = f.t->sounds();
  Settings::Sound& sound = f.t->settings().sound;
  sound.sounddialogpath = "/start/";
  f.items[2].checked = true;
  // The "-" in this file name does no harm later, because the caption ends at an earlier one.
  f.t.dialogs().queueFileName("/home/u/snd/Notify-On.wav");
  s.ToolButton50Click(2);
  EXPECT_EQ(f.t.dialogs().calls().last().caption, "Select Sound");
  EXPECT_EQ(f.t.dialogs().calls().last().folder, "/start/");
  EXPECT_EQ(f.items[2].text, "A User on your Notify List has Joined IRC - /home/u/snd/Notify-On.wav");
  EXPECT_TRUE(f.items[2].checked);
  EXPECT_EQ(sound.sounddialogpath, "/home/u/snd/");
  // Linking again replaces the file: the caption ends at the first "-".
  f.t.dialogs().queueFileName("/other/b.mid");
  s.ToolButton50Click(2);
  EXPECT_EQ(f.items[2].text, "A User on your Notify List has Joined IRC - /other/b.mid");
  // Cancelled: nothing changes; no item selected: only the folder is remembered.
  s.ToolButton50Click(3);
  EXPECT_EQ(f.items[3].text, "A User on your Notify List as Left IRC");
  f.t.dialogs().queueFileName("/third/c.wav");
  // With -1 no item may be touched, but the chosen folder still becomes the next starting folder.
  s.ToolButton50Click(-1);
  EXPECT_EQ(sound.sounddialogpath, "/third/");

  s.ToolButton52Click(2);
  s.ToolButton52Click(3);  // no file: nothing
  EXPECT_EQ(f.player.plays, QStringList({"midi /other/b.mid"}));
  // MIDI alone is marked as playing, and the stop button stops that kind alone.
  f.player.midi = true;
  s.ToolButton53Click();
  EXPECT_EQ(f.player.stops, QStringList({"midi"}));

  s.ToolButton51Click(2);
  s.ToolButton51Click(3);  // an item without a file keeps its caption
  EXPECT_EQ(f.items[2].text, "A User on your Notify List has Joined IRC");
  EXPECT_FALSE(f.items[2].checked);
  EXPECT_EQ(f.items[3].text, "A User on your Notify List as Left IRC");

  // The dialog picks a file, but only its folder is kept, with the closing slash that
  // soundfolderfile needs to put a name behind it.
  f.t.dialogs().queueFileName("/my/sounds/any.mid");
  s.ToolButton55Click();
  EXPECT_EQ(f.t.dialogs().calls().last().caption, "Select Path for /Sounds");
  EXPECT_EQ(sound.pdefaultsoundpath, "/my/sounds/");
  EXPECT_EQ(s.soundfolderfile("ding.wav"), "/my/sounds/ding.wav");
}

TEST(EventSounds, OnlyRegularFilesFoundIgnoringCaseArePlayed) {
  QTemporaryDir dir;
  const QString d = dir.path() + '/';
  QDir().mkpath(d + "Sounds/Sub");
  QFile f(d + "Sounds/Ding.WAV");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // A named pipe has the right extension and does exist, but opening it to read could wait forever
  // for a writer.
  ASSERT_EQ(mkfifo(QFile::encodeName(d + "Sounds/pipe.wav").constData(), 0600), 0);
  // Folder and file name are both matched ignoring case, and the result is the spelling on disk.
  EXPECT_EQ(playablefile(d + "sounds/ding.wav"), d + "Sounds/Ding.WAV");
  EXPECT_EQ(playablefile(d + "SOUNDS\\DING.wav"), d + "Sounds/Ding.WAV");
  for (const QString& none : {d + "Sounds/pipe.wav", d + "Sounds/Sub", d + "Sounds/none.wav", QString()})
    EXPECT_EQ(playablefile(none), QString()) << none.toStdString();
}
