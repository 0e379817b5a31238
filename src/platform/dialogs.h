#pragma once
// The seam to modal dialogs, message boxes and file choosers. The core asks; the UI shows real
// dialogs (created once and kept hidden, shown with exec()); tests answer from a script.
//
// A named dialog is asked with its fields: one struct per dialog, declared in the area that asks,
// holding what the dialog shows and the results its buttons set, and naming the dialog's class
// (`static constexpr const char* classname = "Tnickform"`). The caller presets the results it
// wants back when the dialog is closed without setting them.
#include <QString>
#include <QStringList>
#include <typeindex>

class Dialogs {
 public:
  enum class Answer { Ok, Cancel, Yes, No };

  virtual ~Dialogs() = default;
  // Shows the dialog of these fields modally. Returns true when it was closed with its accepting
  // button.
  template <class Fields>
  bool execDialog(Fields& fields) {
    return execFields(Fields::classname, typeid(Fields), &fields);
  }
  // A message box with an OK button.
  virtual void messageBox(const QString& caption, const QString& text) = 0;
  // A warning with an OK button.
  virtual void warningBox(const QString& caption, const QString& text) = 0;
  // An error message with an OK button.
  virtual void errorBox(const QString& caption, const QString& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool confirm(const QString& caption, const QString& text) = 0;
  // A file to open; empty when cancelled.
  virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
  // A file to save to; empty when cancelled.
  virtual QString saveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;

 protected:
  // fields points to a struct of the given type; a dialog that answers another type is not shown.
  virtual bool execFields(const char* classname, std::type_index type, void* fields) = 0;
};
