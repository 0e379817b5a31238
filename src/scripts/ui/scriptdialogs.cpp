/*
 * Builds three dialogs in code and moves values between their widgets and their fields structs.
 * loadFields fills the widgets, empties the result string and centres the window. The Okay handler
 * copies the widget's value into that string and accepts, and storeFields only hands the string
 * over. Since the string is filled just before accept(), a dialog left any other way yields an
 * empty result, even when the same object is loaded a second time.
 */
#include "scripts/ui/scriptdialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  return l;
}

// The stretch comes first, so it takes the spare width and the buttons sit at the right in the
// order given.
QHBoxLayout* buttonrow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

// The size is settled first because the position depends on it. With a free screen area of
// 1920x1040 at 0,0 and a 400x300 dialog, the centres are 959,519 and 199,149, so the dialog moves
// to 760,370. Without a screen it is only resized.
void centre(QDialog* d) {
  d->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    d->move(screen->availableGeometry().center() - d->rect().center());
}

}  // namespace

Tsoaddobject::Tsoaddobject(QWidget* parent) : TypedDialog("Tsoaddobject", "Add Scripting Object", parent) {
  Label1 = label(this, "Label1", "Select a Scripting Object to be added your Script");
  sobjectfilelist = new QListWidget(this);
  sobjectfilelist->setObjectName("sobjectfilelist");
  Button1 = dialogbutton(this, "Button1", "Okay");
  Button2 = dialogbutton(this, "Button2", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(sobjectfilelist, 1);
  layout->addLayout(buttonrow({Button1, Button2}));
  const auto okay = [this] {
    // The current item can be unselected, for instance when the list merely got the focus, so both
    // are checked. With nothing selected the dialog still accepts, with an empty filename.
    const QListWidgetItem* item = sobjectfilelist->currentItem();
    chosen_ = item && item->isSelected() ? item->text() : QString();
    accept();
  };
  connect(Button1, &QPushButton::clicked, this, okay);
  connect(sobjectfilelist, &QListWidget::itemDoubleClicked, this, okay);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tsoaddobject::loadFields(const TsoaddobjectFields& f) {
  sobjectfilelist->clear();
  sobjectfilelist->addItems(f.sobjectfilelist);
  chosen_.clear();
  centre(this);
}

void Tsoaddobject::storeFields(TsoaddobjectFields& f) { f.filename = chosen_; }

Tsorenameobject::Tsorenameobject(QWidget* parent)
    : TypedDialog("Tsorenameobject", "Rename Script Object", parent) {
  Label1 = label(this, "Label1", "Current Object name is:");
  Label2 = label(this, "Label2",
                 "The Name you enter is used as a Filename for this Script Object.  Use only the characters "
                 "0-9 and A-Z for the Name.  Don't add the .obj extension.");
  Label3 = label(this, "Label3", "Enter New Object name:");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Button1 = dialogbutton(this, "Button1", "Okay");
  Button2 = dialogbutton(this, "Button2", "Cancel");
  auto* layout = new QVBoxLayout(this);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // it.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(Label3), static_cast<QWidget*>(Edit1)})
    layout->addWidget(w);
  layout->addLayout(buttonrow({Button1, Button2}));
  const auto okay = [this] {
    newname_ = Edit1->text().trimmed();
    accept();
  };
  connect(Button1, &QPushButton::clicked, this, okay);
  connect(Edit1, &QLineEdit::returnPressed, this, okay);
  connect(Button2, &QPushButton::clicked, this, [this] {
    newname_.clear();
    reject();
  });
}

void Tsorenameobject::loadFields(const TsorenameobjectFields& f) {
  // The edit keeps what was typed the last time.
  Label1->setText(f.Label1);
  // Escape rejects without running the Cancel button's handler, so a name from an earlier use has
  // to be gone by now.
  newname_.clear();
  centre(this);
}

Tsoenterform::Tsoenterform(QWidget* parent) : TypedDialog("Tsoenterform", "Enter", parent) {
  edit1 = new QLineEdit(this);
  edit1->setObjectName("edit1");
  edit1->setMinimumWidth(260);
  Button2 = dialogbutton(this, "Button2", "Okay");
  Button1 = dialogbutton(this, "Button1", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit1);
  layout->addLayout(buttonrow({Button2, Button1}));
  const auto okay = [this] {
    text_ = edit1->text().trimmed();
    accept();
  };
  connect(Button2, &QPushButton::clicked, this, okay);
  connect(edit1, &QLineEdit::returnPressed, this, okay);
  connect(Button1, &QPushButton::clicked, this, [this] {
    text_.clear();
    reject();
  });
}

void Tsoenterform::loadFields(const TsoenterformFields& f) {
  // An empty caption leaves the title as it stands: "Enter", or the caption of an earlier load.
  if (!f.caption.isEmpty()) setWindowTitle(f.caption);
  edit1->setText(f.edit1);
  text_.clear();
  centre(this);
}

FieldDialog* createsoaddobject(QWidget* parent) { return new Tsoaddobject(parent); }
FieldDialog* createsorenameobject(QWidget* parent) { return new Tsorenameobject(parent); }
FieldDialog* createsoenterform(QWidget* parent) { return new Tsoenterform(parent); }
