/*
 * Makes a splitter whose handles report a left double-click through the splitter's own signal, and
 * which can give its first pane a set width.
 */
#include "base/ui/txsplitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>
#include <algorithm>

namespace {

class Txsplitterhandle : public QSplitterHandle {
 public:
  Txsplitterhandle(Qt::Orientation orientation, Txsplitter* parent)
      : QSplitterHandle(orientation, parent), owner_(parent) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) emit owner_->wmlbuttondblclk();
  }

 private:
  Txsplitter* owner_;
};

}  // namespace

Txsplitter::Txsplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

QSplitterHandle* Txsplitter::createHandle() { return new Txsplitterhandle(orientation(), this); }

void Txsplitter::setfirstwidth(int width) {
  QList<int> sizes = this->sizes();
  if (sizes.size() < 2) return;
  // The second pane takes up the difference: 100 and 300 with a width of 150 become 150 and 250.
  // It stops at 0.
  sizes[1] = std::max(0, sizes[1] + sizes[0] - width);
  sizes[0] = width;
  setSizes(sizes);
}
