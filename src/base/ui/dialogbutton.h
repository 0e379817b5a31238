#pragma once
// A dialog's push button under its control name. Enter in an edit presses no button of ours:
// where Enter acts, the dialog says so itself.
#include <QPushButton>

inline QPushButton* dialogbutton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}
