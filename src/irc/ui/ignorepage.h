#pragma once
// The "Ignore" settings page: the ignore list's view over its model, "Delete" and "Delete All",
// the time a new row is ignored for, and the flood protection settings. Its controls are placed
// by layoutignorepage from the page's size.
#include <QWidget>

class IgnoreList;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeView;
class SettingsBinder;
struct Settings;

class IgnorePage : public QWidget {
  Q_OBJECT
 public:
  IgnorePage(IgnoreList& list, Settings& settings, SettingsBinder& binder, QWidget* parent = nullptr);

  // Places the controls from the page's current width and height.
  void layoutignorepage();

  QTreeView* ignorelistview;
  QPushButton* Button10;  // "Delete"
  QLabel* Label22;
  QComboBox* ComboBox1;
  QPushButton* Button4;  // "Delete All"
  QCheckBox* CheckBox3;
  QLabel* Label20;
  QSpinBox* SpinEdit2;
  QLabel* Label21;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void syncbuttons();
  void focusrow(int row);

  IgnoreList& list_;
};
