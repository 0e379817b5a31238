#pragma once
// A splitter whose handle answers a left double-click (the auto-width of the picker and of a
// channel's nick list).
#include <QSplitter>

class Txsplitter : public QSplitter {
  Q_OBJECT
 public:
  explicit Txsplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Sets the first pane's width, the rest going to the panes after it.
  void setfirstwidth(int width);

 signals:
  void wmlbuttondblclk();

 protected:
  QSplitterHandle* createHandle() override;
};
