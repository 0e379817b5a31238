#pragma once
// The Scripting page's toolbar: loading, saving and creating scripts, and adding, removing,
// renaming, editing and moving their objects, with the dialogs each asks. The page's list shows
// Scripts::objectlistbox; an action on an entry is given the selected row.
class Dialogs;
class QString;
class Scripts;

class ScriptManager {
 public:
  ScriptManager(Scripts& scripts, Dialogs& dialogs) : scripts_(scripts), dialogs_(dialogs) {}

  void ToolButton68Click();  // "Load a Script"
  void ToolButton69Click();  // "Save this Script"
  void ToolButton72Click();  // "Create New Script"
  void ToolButton30Click();  // "Add Script Object"
  void ToolButton62Click(int row);  // "Delete Object"
  void ToolButton71Click(int row);  // "Rename this Object"
  void ToolButton61Click(int row);  // "Edit Object", also a double-click on the list
  // "Move Object Up" / "Move Object Down"; the selection follows the entry: its new row.
  int ToolButton66Click(int row);
  int ToolButton65Click(int row);

 private:
  template <class Fields>
  void edit(const QString& path);

  Scripts& scripts_;
  Dialogs& dialogs_;
};
