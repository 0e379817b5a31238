#pragma once
// The "Scripting" page: the current script's objects in a check list (the mark enables an object)
// under the script manager's toolbar.
#include <QWidget>

#include "scripts/scriptmanager.h"

class Dialogs;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class Scripts;

class ScriptingPage final : public QWidget {
  Q_OBJECT
 public:
  ScriptingPage(Scripts& scripts, Dialogs& dialogs, QWidget* parent = nullptr);

  QToolButton* ToolButton69;  // "Save this Script"
  QToolButton* ToolButton72;  // "Create New Script"
  QToolButton* ToolButton68;  // "Load a Script"
  QToolButton* ToolButton30;  // "Add Script Object"
  QToolButton* ToolButton62;  // "Delete Object"
  QToolButton* ToolButton71;  // "Rename this Object"
  QToolButton* ToolButton61;  // "Edit Object"
  QToolButton* ToolButton66;  // "Move Object Up"
  QToolButton* ToolButton65;  // "Move Object Down"
  QListWidget* objectlistbox;
  QLabel* Label44;

 private:
  // The list as the script holds it, the selection kept on its row.
  void showentries();
  void itemChanged(QListWidgetItem* item);
  int selectedrow() const;
  void select(int row);

  Scripts& scripts_;
  ScriptManager manager_;
  bool filling_ = false;
};
