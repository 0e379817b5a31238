#include "commands/ui/boxform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

Tboxform::Tboxform(QWidget* parent) : TypedDialog("Tboxform", "Input", parent) {
  // No border icons beyond what the window manager insists on.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  // Enter is swallowed by the edit and closes the box with the text.
  connect(Edit1, &QLineEdit::returnPressed, this, [this] {
    boxtext_ = Edit1->text().trimmed();
    accept();
  });
}

void Tboxform::loadFields(const TboxformFields& fields) {
  setWindowTitle(fields.caption);
  Edit1->setText(fields.Edit1);
  boxtext_ = fields.boxtext;
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Edit1->setFocus();
}

void Tboxform::storeFields(TboxformFields& fields) { fields.boxtext = boxtext_; }

FieldDialog* createboxform(QWidget* parent) { return new Tboxform(parent); }
