#pragma once
// The "Sound" page: the list of events with their linked sounds, the buttons that link, unlink,
// play and stop them and choose the sound folder, and the two switches of sound requests.
#include <QWidget>

class EventSounds;
class QCheckBox;
class QListWidget;
class QToolButton;
class SettingsBinder;
struct Settings;

class SoundPage final : public QWidget {
  Q_OBJECT
 public:
  SoundPage(Settings& settings, EventSounds& sounds, SettingsBinder& binder, QWidget* parent = nullptr);

  QToolButton* ToolButton50;
  QToolButton* ToolButton51;
  QToolButton* ToolButton52;
  QToolButton* ToolButton53;
  QToolButton* ToolButton55;
  QListWidget* soundlist;
  QCheckBox* CheckBox15;
  QCheckBox* CheckBox14;

 private:
  // The items again from the settings (all, or one row).
  void loadsoundlist();
  void loadrow(int row);
  int selectedrow() const;

  Settings& settings_;
  bool loading_ = false;
};
