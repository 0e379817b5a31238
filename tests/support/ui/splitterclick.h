#pragma once
// A left double-click on a splitter's handle, as the user gives it, with what it sets off handled.
#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>

inline void doubleclicksplitter(QSplitter* splitter) {
  QSplitterHandle* handle = splitter->handle(1);
  const QPointF at(1, 5);
  QMouseEvent e(QEvent::MouseButtonDblClick, at, handle->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(handle, &e);
  QApplication::processEvents();
}
