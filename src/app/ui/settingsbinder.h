#pragma once
// Keeps settings controls and their values in the core in step: a change of the control writes
// the value at once; load() puts every value into its control (after the settings file was read).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

class SettingsBinder : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // changed: runs after a change the user made (not after load()).
  void edit(QLineEdit* control, QString* value, int maxLength = 0);
  void check(QAbstractButton* control, bool* value, std::function<void()> changed = {});
  // A memo: one value line a text line.
  void memo(QPlainTextEdit* control, QStringList* value);
  void load();

 private:
  std::vector<std::function<void()>> loaders_;
  bool loading_ = false;
};
