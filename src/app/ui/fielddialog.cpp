/*
 * Gives a dialog its name, title and modality and leaves it hidden.
 */
#include "app/ui/fielddialog.h"

FieldDialog::FieldDialog(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent) {
  setObjectName(className);
  setWindowTitle(caption);
  setModal(true);
  hide();
}
