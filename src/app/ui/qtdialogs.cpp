/*
 * Keeps dialogs in a hash of weak pointers keyed by object name, and runs one by passing a
 * caller's fields through it. add() registers a dialog and links it back to this object.
 * execFields() then finds it by class name, loads the fields, runs it modally and stores them
 * back. Message boxes and file choosers go straight to Qt's static functions with the current
 * parent.
 */
#include "app/ui/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "base/ui/fielddialog.h"

namespace {

// A filter given as caption|patterns|caption|patterns (patterns separated by ";") in the file
// dialog's form: caption (patterns);;caption (patterns). One without "|" is that form already.
QString qtfilter(const QString& filter) {
  // "Text|*.txt;*.log|All|*" becomes "Text (*.txt *.log);;All (*)".
  if (!filter.contains('|')) return filter;
  const QStringList parts = filter.split('|');
  QStringList out;
  // The bound needs a whole pair, so a last caption without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ')';
  return out.join(QLatin1String(";;"));
}

}  // namespace

QtDialogs::~QtDialogs() {
  // A dialog can outlive this object, so its back link is cleared, unless it has since been linked
  // to another one.
  for (const QPointer<FieldDialog>& d : std::as_const(dialogs_))
    if (d && d->dialogs == this) d->dialogs = nullptr;
}

void QtDialogs::add(FieldDialog* dialog) {
  // The object name must be set before this call; a second dialog of the same name replaces the
  // first.
  dialogs_.insert(dialog->objectName(), dialog);
  dialog->dialogs = this;
}

bool QtDialogs::execFields(const char* classname, std::type_index type, void* fields) {
  const QPointer<FieldDialog> d = dialogs_.value(QString::fromLatin1(classname));
  // False means an unknown or destroyed dialog, or fields it did not load, as well as a cancelled
  // one.
  if (!d || !d->loadAny(type, fields)) return false;
  // The result is kept apart from the store below, which runs after a cancel too.
  const bool accepted = d->exec() == QDialog::Accepted;
  // The dialog may be gone after the nested loop; then the fields keep the caller's presets.
  if (d) d->storeAny(fields);
  return accepted;
}

void QtDialogs::messageBox(const QString& caption, const QString& text) {
  QMessageBox::information(parent_, caption, text);
}

void QtDialogs::warningBox(const QString& caption, const QString& text) {
  QMessageBox::warning(parent_, caption, text);
}

void QtDialogs::errorBox(const QString& caption, const QString& text) {
  QMessageBox::critical(parent_, caption, text);
}

bool QtDialogs::confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, caption, folder, qtfilter(filter));
}

QString QtDialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter) {
  return QFileDialog::getSaveFileName(parent_, caption, folder, qtfilter(filter));
}
