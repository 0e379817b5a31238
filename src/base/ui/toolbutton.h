#pragma once
// A toolbar button under its control name, with its caption and hint, added to the bar.
#include <QToolBar>
#include <QToolButton>

inline QToolButton* toolbutton(QToolBar* bar, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(bar);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(hint);
  bar->addWidget(b);
  return b;
}
