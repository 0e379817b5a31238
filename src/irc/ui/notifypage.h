#pragma once
// The "Notify List" settings page: the toolbar of action and column buttons over the list view
// of the notify list, which follows the model's selection, widths and button states.
#include <QWidget>
#include <array>

class NotifyList;
class QToolButton;
class QTreeView;

class NotifyPage : public QWidget {
  Q_OBJECT
 public:
  NotifyPage(NotifyList& list, QWidget* parent = nullptr);

  QTreeView* notifylistview() const { return view_; }
  // The action buttons, in the order of the model's Buttons.
  QToolButton* ToolButton5;
  QToolButton* ToolButton18;
  QToolButton* ToolButton19;
  QToolButton* ToolButton23;
  QToolButton* ToolButton24;
  QToolButton* ToolButton26;
  // The column buttons of columns 1 to 8 (index 0 unused).
  std::array<QToolButton*, 9> columnbuttons{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncbuttons();
  void applywidths();
  void focusrow(int row);

  NotifyList& list_;
  QTreeView* view_;
};
