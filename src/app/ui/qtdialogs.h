/*
 * Implements the dialog interface with widgets that it refers to but does not own. Dialogs are
 * added under their object names, and execFields() looks them up again by class name. The parent
 * is read at each call, so setParent() affects the boxes and choosers opened afterwards.
 */
#pragma once
// The Dialogs seam over real widgets: the program's dialogs by class name, message boxes and
// file choosers.
#include <QHash>
#include <QPointer>

#include "base/ui/fielddialog.h"
#include "platform/dialogs.h"

class FieldDialog;
class QWidget;

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  ~QtDialogs() override;
  void setParent(QWidget* parent) { parent_ = parent; }
  void add(FieldDialog* dialog);
  // Null for an unknown name and for a dialog destroyed since it was added.
  FieldDialog* dialog(const QString& name) const { return dialogs_.value(name); }

  void messageBox(const QString& caption, const QString& text) override;
  void warningBox(const QString& caption, const QString& text) override;
  void errorBox(const QString& caption, const QString& text) override;
  bool confirm(const QString& caption, const QString& text) override;
  QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;

 protected:
  bool execFields(const char* classname, std::type_index type, void* fields) override;

 private:
  QWidget* parent_;
  // QPointer turns null when its dialog is deleted, so a stale entry can be tested.
  QHash<QString, QPointer<FieldDialog>> dialogs_;
};
