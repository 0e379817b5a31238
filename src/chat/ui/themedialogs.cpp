/*
 * Both dialogs take their starting values in loadFields, work only on their own members while
 * open, and give the answer in storeFields. The theme chooser lists the theme files of one folder
 * and answers a file name, or "-1" for no choice. The colour dialog wraps Qt's colour picker and
 * answers the picked colour only after OK, otherwise the colour it was given.
 */
#include "chat/ui/themedialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tthemewiz::Tthemewiz(QWidget* parent) : TypedDialog(QStringLiteral("Tthemewiz"), "Change Theme for this Chat", parent) {
  setFixedSize(420, 300);
  auto* col = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* Label2 = new QLabel(
      "Select the Theme from the list on the right, then click on the 'Okay' button below.  When you click on "
      "the button, you will leave and rejoin the chat automatically.",
      this);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName("FileListBox1");
  row->addWidget(Label2, 1);
  row->addWidget(FileListBox1, 1);
  col->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* Button1 = new QPushButton("Okay", this);
  Button1->setObjectName("Button1");
  auto* Button2 = new QPushButton("Cancel", this);
  Button2->setObjectName("Button2");
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  col->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &Tthemewiz::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &Tthemewiz::Button2Click);
}

void Tthemewiz::loadFields(const TthemewizFields& fields) {
  folder_ = fields.folder;
  // Set before the list is filled, so "-1" stands until Okay is clicked with a row selected,
  // however else the dialog ends.
  themewizresult_ = QStringLiteral("-1");
  FormShow();
}

void Tthemewiz::FormShow() {
  FileListBox1->clear();
  const QDir dir(folder_);
  // Only the part after the last dot counts, in either case: "Dark.VTF" is listed, "dark.vtf.bak"
  // is not.
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (f.suffix().compare(QLatin1String("vtf"), Qt::CaseInsensitive) == 0) FileListBox1->addItem(f.fileName());
  FileListBox1->setFocus();
}

void Tthemewiz::Button1Click() {
  QListWidgetItem* item = FileListBox1->currentItem();
  // A list can have a current row that is not selected, so both are checked; without a choice the
  // dialog stays open.
  if (!item || !item->isSelected()) return;
  themewizresult_ = item->text();
  accept();
}

void Tthemewiz::Button2Click() {
  themewizresult_ = QStringLiteral("-1");
  reject();
}

FieldDialog* createthemewiz(QWidget* parent) { return new Tthemewiz(parent); }

ColorDialog1::ColorDialog1(QWidget* parent) : TypedDialog(QStringLiteral("ColorDialog1"), "Color", parent) {
  auto* col = new QVBoxLayout(this);
  picker_ = new QColorDialog(this);
  // A colour dialog is a window by default. As a plain widget, and not the platform's native
  // dialog, it can sit in this layout, and without its own buttons only the box below ends the
  // dialog.
  picker_->setWindowFlags(Qt::Widget);
  picker_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
  col->addWidget(picker_);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  col->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    chosen_ = true;
    accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ColorDialog1::loadFields(const Colordialogfields& fields) {
  start_ = fields.color;
  chosen_ = false;
  picker_->setCurrentColor(toQColor(fields.color));
}

void ColorDialog1::storeFields(Colordialogfields& fields) {
  if (!chosen_) {
    fields.color = start_;
    return;
  }
  const QColor c = picker_->currentColor();
  fields.color = colorvalues::rgb(c.red(), c.green(), c.blue());
}
