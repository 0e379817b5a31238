#pragma once
// The seam to modal dialogs, message boxes and file choosers. The core asks; the UI shows real
// dialogs (created once and kept hidden, shown with exec()); tests answer from a script.
//
// A named dialog (its class name, "Tnickform") is given its input fields and returns its result
// fields in the same map: the caller fills the map, the dialog reads what it shows from it and
// writes back the trimmed texts and flags its buttons set.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Dialogs {
 public:
  enum class Answer { Ok, Cancel, Yes, No };

  virtual ~Dialogs() = default;
  // Shows the named dialog modally. Returns true when it was closed with its accepting button.
  virtual bool execDialog(const QString& name, QVariantMap& fields) = 0;
  // A message box with an OK button.
  virtual void messageBox(const QString& caption, const QString& text) = 0;
  // A warning with an OK button.
  virtual void warningBox(const QString& caption, const QString& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool confirm(const QString& caption, const QString& text) = 0;
  // A file to open; empty when cancelled.
  virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
  // A file to save to; empty when cancelled.
  virtual QString saveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
};
