#pragma once
// The row of a chat category window that starts a chat: a caption, the nick's edit and "Do".
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "base/ui/dialogbutton.h"

inline std::pair<QLineEdit*, QPushButton*> startrow(QWidget* page, QBoxLayout* layout, const QString& caption,
                                                    const char* editname, const char* buttonname) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption, page));
  auto* edit = new QLineEdit(page);
  edit->setObjectName(QString::fromLatin1(editname));
  row->addWidget(edit);
  auto* button = dialogbutton(page, buttonname, "Do");
  row->addWidget(button);
  row->addStretch();
  layout->addLayout(row);
  return {edit, button};
}
