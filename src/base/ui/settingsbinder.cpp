/*
 * Ties controls to values in both directions: a Qt signal writes the control's new state to its
 * value at once, and a stored loader puts the value back into the control. Both sides are held by
 * raw pointer, so they must still exist whenever a load runs.
 */
#include "base/ui/settingsbinder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

void SettingsBinder::edit(QLineEdit* control, QString* value, int maxLength) {
  if (maxLength > 0) control->setMaxLength(maxLength);
  connect(control, &QLineEdit::textChanged, this, [value](const QString& t) { *value = t; });
  loaders_.push_back({value, [control, value] { control->setText(*value); }});
}

void SettingsBinder::check(QAbstractButton* control, bool* value, std::function<void()> changed) {
  connect(control, &QAbstractButton::toggled, this, [this, value, changed](bool on) {
    *value = on;
    if (!loading_ && changed) changed();
  });
  loaders_.push_back({value, [control, value] { control->setChecked(*value); }});
}

void SettingsBinder::choice(QComboBox* control, int* value) {
  connect(control, &QComboBox::currentIndexChanged, this, [value](int i) { *value = i; });
  loaders_.push_back({value, [control, value] { control->setCurrentIndex(*value); }});
}

void SettingsBinder::number(QSpinBox* control, int* value, int min, int max, std::function<void()> changed) {
  // Set before connecting, so clamping the control's present number does not overwrite the value.
  // A loaded 120 with a max of 100 shows as 100, and if that changes the control, 100 is written
  // back.
  control->setRange(min, max);
  connect(control, &QSpinBox::valueChanged, this, [this, value, changed](int v) {
    *value = v;
    if (!loading_ && changed) changed();
  });
  loaders_.push_back({value, [control, value] { control->setValue(*value); }});
}

void SettingsBinder::memo(QPlainTextEdit* control, QStringList* value) {
  connect(control, &QPlainTextEdit::textChanged, this, [control, value] {
    // Splitting an empty text would give a list of one empty line, so it is turned into an empty
    // list.
    const QString text = control->toPlainText();
    *value = text.isEmpty() ? QStringList() : text.split('\n');
  });
  loaders_.push_back({value, [control, value] { control->setPlainText(value->join('\n')); }});
}

void SettingsBinder::custom(const void* value, std::function<void()> load) {
  loaders_.push_back({value, std::move(load)});
}

void SettingsBinder::reload(const void* value) {
  // The setters below emit the controls' signals; the flag keeps those from running the changed
  // callbacks, while the values are still written.
  loading_ = true;
  for (const Loader& l : loaders_)
    if (l.value == value) l.load();
  loading_ = false;
}

void SettingsBinder::load() {
  loading_ = true;
  for (const Loader& l : loaders_) l.load();
  loading_ = false;
}
