#pragma once
// The dialogs of themes: `Tthemewiz`, which picks a theme for one chat, and the theme editor's
// colour dialog (`ColorDialog1`, the "Mix" button's).
#include "base/ui/fielddialog.h"
#include "chat/themeeditor.h"
#include "chat/themeuses.h"

class QColorDialog;
class QListWidget;

class Tthemewiz final : public TypedDialog<TthemewizFields> {
  Q_OBJECT
 public:
  explicit Tthemewiz(QWidget* parent = nullptr);
  void loadFields(const TthemewizFields& fields) override;
  void storeFields(TthemewizFields& fields) override { fields.themewizresult = themewizresult_; }

  QListWidget* FileListBox1 = nullptr;
  void FormShow();
  void Button1Click();
  void Button2Click();

 private:
  QString folder_;
  QString themewizresult_ = QStringLiteral("-1");
};
FieldDialog* createthemewiz(QWidget* parent);

class ColorDialog1 final : public TypedDialog<Colordialogfields> {
  Q_OBJECT
 public:
  explicit ColorDialog1(QWidget* parent = nullptr);
  void loadFields(const Colordialogfields& fields) override;
  void storeFields(Colordialogfields& fields) override;
  QColorDialog* picker() const { return picker_; }

 private:
  QColorDialog* picker_ = nullptr;
  ColorValue start_ = 0;
  bool chosen_ = false;
};
