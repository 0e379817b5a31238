#pragma once
// The "Menu Mod" settings page: the toolbar (compile, compile and view, save, load), the name of
// the current menu mod and the memo `menupile`.
#include <QPlainTextEdit>
#include <QWidget>

class MenuMods;
class QLabel;
class QToolButton;

class MenuModPage : public QWidget {
  Q_OBJECT
 public:
  MenuModPage(MenuMods& mods, QWidget* parent = nullptr);

  QToolButton* ToolButton43;  // "Compile Menu"
  QToolButton* ToolButton75;  // "Compile and View Menu"
  QToolButton* ToolButton74;  // "Save this Menu Mod"
  QToolButton* ToolButton73;  // "Load a Menu Mod"
  QLabel* Label50;
  QPlainTextEdit* menupile;

 private:
  void memoChanged();
  void showmemo();

  MenuMods& mods_;
  bool showing_ = false;
};
