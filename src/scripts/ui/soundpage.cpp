#include "scripts/ui/soundpage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"

void buildsoundpage(QWidget* page, Settings& settings, SettingsBinder& binder) {
  auto* layout = new QVBoxLayout(page);
  auto* CheckBox15 = new QCheckBox("Accept Sound Requests", page);
  CheckBox15->setObjectName("CheckBox15");
  auto* CheckBox14 = new QCheckBox("Your Sound Requests are Private", page);
  CheckBox14->setObjectName("CheckBox14");
  layout->addWidget(CheckBox15);
  layout->addWidget(CheckBox14);
  layout->addStretch();
  binder.check(CheckBox15, &settings.sound.CheckBox15);
  binder.check(CheckBox14, &settings.sound.CheckBox14);
}
