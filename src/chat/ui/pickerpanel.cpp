#include "chat/ui/pickerpanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "chat/windowlist.h"

TPickerpanel::TPickerpanel(WindowList& windows, QWidget* parent) : QWidget(parent), windows_(windows) {
  setObjectName("picker");
}

void TPickerpanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  for (int i = windows_.pickertop; i < windows_.size(); ++i) {
    const Tpickeritem* item = windows_.at(i);
    const int y = (i - windows_.pickertop) * rowheight;
    if (y > height()) break;
    const QRect row(0, y, width(), rowheight);
    if (item->state == 2 || item->state > 9) p.fillRect(row, palette().color(QPalette::Highlight));
    QFont f = font();
    f.setBold(item->unseen);
    p.setFont(f);
    p.setPen(item->state == 2 ? palette().color(QPalette::HighlightedText)
                              : palette().color(QPalette::WindowText));
    const int indent = item->isCategory() ? 22 : 29;
    p.drawText(row.adjusted(indent, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, item->caption);
  }
}

void TPickerpanel::mousePressEvent(QMouseEvent* e) {
  const int index = windows_.pickertop + int(e->position().y()) / rowheight;
  if (index < windows_.size()) emit rowClicked(index, e->button(), e->modifiers());
}
