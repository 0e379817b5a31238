#include "app/ui/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/ui/fielddialog.h"

void QtDialogs::add(FieldDialog* dialog) { dialogs_.insert(dialog->objectName(), dialog); }

bool QtDialogs::execDialog(const QString& name, QVariantMap& fields) {
  const QPointer<FieldDialog> d = dialogs_.value(name);
  if (!d) return false;
  d->loadFields(fields);
  const bool accepted = d->exec() == QDialog::Accepted;
  if (d) d->storeFields(fields);
  return accepted;
}

void QtDialogs::messageBox(const QString& caption, const QString& text) {
  QMessageBox::information(parent_, caption, text);
}

void QtDialogs::warningBox(const QString& caption, const QString& text) {
  QMessageBox::warning(parent_, caption, text);
}

bool QtDialogs::confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, caption, folder, filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter) {
  return QFileDialog::getSaveFileName(parent_, caption, folder, filter);
}
