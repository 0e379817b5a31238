#pragma once
// A dialog of the program: created once at start-up, kept hidden, shown modally by its callers.
// The Dialogs seam hands it its input fields and takes its result fields back.
#include <QDialog>
#include <QVariantMap>

class FieldDialog : public QDialog {
  Q_OBJECT
 public:
  FieldDialog(const QString& className, const QString& caption, QWidget* parent = nullptr);
  // Fills the controls from the caller's fields before the dialog is shown.
  virtual void loadFields(const QVariantMap& fields) {}
  // Writes the results its buttons set (trimmed texts, flags) after it closed.
  virtual void storeFields(QVariantMap& fields) {}
};
