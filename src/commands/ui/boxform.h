#pragma once
// `Tboxform`, the prompt box: the prompt as its caption and one edit. Enter takes the trimmed text;
// closing the box any other way (the window manager's close) is a cancel.
#include <QLineEdit>

#include "base/ui/fielddialog.h"
#include "commands/boxform.h"

class Tboxform final : public TypedDialog<TboxformFields> {
  Q_OBJECT
 public:
  explicit Tboxform(QWidget* parent = nullptr);
  void loadFields(const TboxformFields& fields) override;
  void storeFields(TboxformFields& fields) override;

  QLineEdit* Edit1;

 private:
  QString boxtext_;
};

FieldDialog* createboxform(QWidget* parent);
