#pragma once
// A dialog of the program: created once at start-up, kept hidden, shown modally by its callers.
// The Dialogs seam hands it its caller's fields and takes its results back; a dialog answers the
// one fields struct of its TypedDialog base.
#include <QDialog>
#include <typeindex>

class Dialogs;

class FieldDialog : public QDialog {
  Q_OBJECT
 public:
  FieldDialog(const QString& className, const QString& caption, QWidget* parent = nullptr);
  // Fills the controls from fields of the given type before the dialog is shown; false when this
  // dialog does not answer that type.
  virtual bool loadAny(std::type_index type, const void* fields) { return false; }
  // Writes the results its buttons set into the fields it was loaded with, after it closed.
  virtual void storeAny(void* fields) {}

  // The seam this dialog is shown through, for a dialog whose buttons open another; set when the
  // dialog is added to the seam.
  Dialogs* dialogs = nullptr;

 protected:
  // Tab moves through the fields in the order they stand on screen, whatever order they were made
  // in: row by row from the top, left to right within a row.
  void showEvent(QShowEvent* e) override;
};

// Chains the tab order of the widgets inside root that take the focus by Tab, in their order on
// screen.
void followscreenorder(QWidget* root);

template <class Fields>
class TypedDialog : public FieldDialog {
 public:
  using FieldDialog::FieldDialog;
  virtual void loadFields(const Fields& fields) = 0;
  virtual void storeFields(Fields& fields) = 0;

  bool loadAny(std::type_index type, const void* fields) final {
    if (type != std::type_index(typeid(Fields))) return false;
    loadFields(*static_cast<const Fields*>(fields));
    return true;
  }
  void storeAny(void* fields) final { storeFields(*static_cast<Fields*>(fields)); }
};
