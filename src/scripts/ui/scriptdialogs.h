/*
 * Declares dialogs that each work on one fields struct through TypedDialog. loadFields puts the
 * struct's values into the widgets, and storeFields answers from a private string instead of
 * reading the widgets. That string is set only on the accepting path, so a cancelled dialog
 * reports an empty one.
 */
#pragma once
// The three small dialogs of the script manager: the chooser that adds an object to the script,
// the rename dialog, and the one-line entry the editors' Add buttons open.
#include "base/ui/fielddialog.h"
#include "scripts/scriptdialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Tsoaddobject final : public TypedDialog<TsoaddobjectFields> {
  Q_OBJECT
 public:
  explicit Tsoaddobject(QWidget* parent = nullptr);
  void loadFields(const TsoaddobjectFields& fields) override;
  void storeFields(TsoaddobjectFields& fields) override;

  QLabel* Label1;
  QListWidget* sobjectfilelist;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  // Empty until Okay, and still empty after it if no list item was selected.
  QString chosen_;
};

class Tsorenameobject final : public TypedDialog<TsorenameobjectFields> {
  Q_OBJECT
 public:
  explicit Tsorenameobject(QWidget* parent = nullptr);
  void loadFields(const TsorenameobjectFields& fields) override;
  void storeFields(TsorenameobjectFields& fields) override { fields.newname = newname_; }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  // The typed name without blanks at either end; Cancel empties it.
  QString newname_;
};

class Tsoenterform final : public TypedDialog<TsoenterformFields> {
  Q_OBJECT
 public:
  explicit Tsoenterform(QWidget* parent = nullptr);
  void loadFields(const TsoenterformFields& fields) override;
  void storeFields(TsoenterformFields& fields) override { fields.text = text_; }

  QLineEdit* edit1;
  QPushButton* Button2;
  QPushButton* Button1;

 private:
  QString text_;
};

// Callers get the common base type; a dialog made with a null parent has to be deleted by its
// caller.
FieldDialog* createsoaddobject(QWidget* parent);
FieldDialog* createsorenameobject(QWidget* parent);
FieldDialog* createsoenterform(QWidget* parent);
