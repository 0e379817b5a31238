#pragma once
// The look the transfer dialogs share: labels under their control names, and no close box, a
// single border and a place in the middle of the screen.
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

inline QLabel* dialoglabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

inline void placedialog(QDialog* d) {
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  d->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    d->move(screen->availableGeometry().center() - d->rect().center());
}
