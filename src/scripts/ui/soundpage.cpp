/*
 * Shows the event sounds held in the settings as a check list, with buttons that act on the
 * selected one. A check mark is written straight into settings.sound.soundlist, while the buttons
 * hand the selected row to EventSounds. Its soundlistchanged signal refreshes a single row, and
 * the settings binder gets a callback that reloads the whole list. Rows and settings entries share
 * their index, and loading_ marks changes the page makes itself.
 */
#include "scripts/ui/soundpage.h"

#include <QCheckBox>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "base/ui/toolbutton.h"
#include "scripts/eventsounds.h"

SoundPage::SoundPage(Settings& settings, EventSounds& sounds, SettingsBinder& binder, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QToolBar(this);
  ToolButton50 = toolbutton(bar, "ToolButton50", "Link", "Link event to a Sound");
  ToolButton51 = toolbutton(bar, "ToolButton51", "Unlink", "Unlink event from sound");
  ToolButton52 = toolbutton(bar, "ToolButton52", "Play", "Play this sound");
  ToolButton53 = toolbutton(bar, "ToolButton53", "Stop", "Stop all Sounds");
  ToolButton55 = toolbutton(bar, "ToolButton55", "Sound Folder", "Specify where your sound files are located");
  layout->addWidget(bar);
  soundlist = new QListWidget(this);
  soundlist->setObjectName("soundlist");
  layout->addWidget(soundlist, 1);
  CheckBox15 = new QCheckBox("Accept Sound Requests", this);
  CheckBox15->setObjectName("CheckBox15");
  CheckBox14 = new QCheckBox("Your Sound Requests are Private", this);
  CheckBox14->setObjectName("CheckBox14");
  layout->addWidget(CheckBox15);
  layout->addWidget(CheckBox14);
  binder.check(CheckBox15, &settings.sound.CheckBox15);
  binder.check(CheckBox14, &settings.sound.CheckBox14);
  binder.custom(&settings.sound.soundlist, [this] { loadsoundlist(); });
  loadsoundlist();

  // The handlers hold sounds by reference, so it must outlive their use. A row of -1 means that
  // nothing is selected.
  connect(ToolButton50, &QToolButton::clicked, this, [this, &sounds] { sounds.ToolButton50Click(selectedrow()); });
  connect(ToolButton51, &QToolButton::clicked, this, [this, &sounds] { sounds.ToolButton51Click(selectedrow()); });
  connect(ToolButton52, &QToolButton::clicked, this, [this, &sounds] { sounds.ToolButton52Click(selectedrow()); });
  connect(soundlist, &QListWidget::itemDoubleClicked, this,
          [this, &sounds] { sounds.ToolButton52Click(selectedrow()); });
  connect(ToolButton53, &QToolButton::clicked, this, [&sounds] { sounds.ToolButton53Click(); });
  connect(ToolButton55, &QToolButton::clicked, this, [&sounds] { sounds.ToolButton55Click(); });
  connect(&sounds, &EventSounds::soundlistchanged, this, &SoundPage::loadrow);
  connect(soundlist, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = soundlist->row(item);
    // Changes made while loading come from the settings and must not be written back. The range
    // check covers a list that is longer than the settings' list.
    if (loading_ || row < 0 || row >= settings_.sound.soundlist.size()) return;
    settings_.sound.soundlist[row].checked = item->checkState() == Qt::Checked;
  });
}

int SoundPage::selectedrow() const {
  QListWidgetItem* item = soundlist->currentItem();
  return item && item->isSelected() ? soundlist->row(item) : -1;
}

void SoundPage::loadsoundlist() {
  // Read before clear(), which drops the current row; it is restored below if the new list still
  // reaches that far.
  const int row = soundlist->currentRow();
  // Setting the check state of an item already in the list emits itemChanged, which the handler
  // has to ignore here.
  loading_ = true;
  soundlist->clear();
  for (const Settings::Sound::Item& i : settings_.sound.soundlist) {
    auto* item = new QListWidgetItem(i.text, soundlist);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i.checked ? Qt::Checked : Qt::Unchecked);
  }
  loading_ = false;
  if (row >= 0 && row < soundlist->count()) soundlist->setCurrentRow(row);
}

// Updates one row in place, which leaves the other items and the selection alone. If the row is
// missing from the list or from the settings, the two no longer match and the whole list is
// rebuilt. With 10 items shown and row 10 reported, item(10) is null and loadsoundlist runs.
void SoundPage::loadrow(int row) {
  QListWidgetItem* item = soundlist->item(row);
  if (!item || row >= settings_.sound.soundlist.size()) return loadsoundlist();
  loading_ = true;
  item->setText(settings_.sound.soundlist[row].text);
  item->setCheckState(settings_.sound.soundlist[row].checked ? Qt::Checked : Qt::Unchecked);
  loading_ = false;
}
