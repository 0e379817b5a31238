#pragma once
// Keeps settings controls and their values in the core in step: a change of the control writes
// the value at once; load() puts every value into its control (after the settings file was read).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class SettingsBinder : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // changed: runs after a change the user made (not after load()).
  void edit(QLineEdit* control, QString* value, int maxLength = 0);
  void check(QAbstractButton* control, bool* value, std::function<void()> changed = {});
  // A drop-down list's choice (-1 for none).
  void choice(QComboBox* control, int* value);
  // An up-down with its edit: the value held in min to max.
  void number(QSpinBox* control, int* value, int min, int max, std::function<void()> changed = {});
  // A memo: one value line a text line.
  void memo(QPlainTextEdit* control, QStringList* value);
  // Any other control: load puts the value into it.
  void custom(const void* value, std::function<void()> load);
  void load();
  // Puts one value into its controls again, after the program changed it.
  void reload(const void* value);

 private:
  struct Loader {
    const void* value;
    std::function<void()> load;
  };
  std::vector<Loader> loaders_;
  bool loading_ = false;
};
