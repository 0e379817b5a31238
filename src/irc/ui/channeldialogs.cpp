/*
 * Implements five small dialogs that each exchange a fields struct with their caller. loadFields
 * fills the widgets, presets result_ and lets prepare size and place the dialog. The button
 * handlers then overwrite result_ before they accept or reject, and storeFields copies only that
 * result back. The results carry their meaning in marks and special values, a leading or trailing
 * character 1 or a negative number, so those must stay in step with the code that reads the
 * fields. The create functions at the end hand each dialog out as a plain FieldDialog.
 */
#include "irc/ui/channeldialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"

namespace {

QLineEdit* edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// The stretch comes first and pushes the buttons to the right edge; they stand in the order of the
// list, whatever their member numbers are.
QHBoxLayout* buttonrow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

// A single border, centred on the screen; the caller's caption when it gives one.
void prepare(FieldDialog* d, const QString& caption) {
  // An empty caption leaves the title that the constructor gave.
  if (!caption.isEmpty()) d->setWindowTitle(caption);
  d->adjustSize();
  // The size is frozen from the current contents, so loadFields must fill the widgets before it
  // calls prepare; text set later would not enlarge the dialog.
  d->setFixedSize(d->sizeHint());
  // The position is the screen's centre less the dialog's own centre: a free area of 1920x1040 at
  // the origin has its centre at 959,519, a dialog of 300x100 at 149,49, so it moves to 810,470.
  // Without a screen it is not moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    d->move(screen->availableGeometry().center() - d->rect().center());
}

}  // namespace

Tchanpword::Tchanpword(QWidget* parent)
    : TypedDialog("Tchanpword", "Enter a Password for #channelname", parent) {
  Edit1 = edit(this, "Edit1");
  Edit1->setEchoMode(QLineEdit::Password);
  Button2 = dialogbutton(this, "Button2", "Okay");
  Button3 = dialogbutton(this, "Button3", "No Password Required");
  Button1 = dialogbutton(this, "Button1", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  layout->addLayout(buttonrow({Button2, Button3, Button1}));
  connect(Button2, &QPushButton::clicked, this, [this] {
    result_ = Edit1->text().trimmed();
    accept();
  });
  connect(Button3, &QPushButton::clicked, this, [this] {
    // The leading character 1 tells this choice from a typed password: "key" becomes four
    // characters. An empty field still gives one character, so the result differs from the empty
    // one of Cancel.
    result_ = QChar(1) + Edit1->text().trimmed();
    accept();
  });
  connect(Button1, &QPushButton::clicked, this, [this] {
    result_.clear();
    reject();
  });
}

void Tchanpword::loadFields(const TchanpwordFields& fields) {
  Edit1->setText(fields.Edit1);
  result_ = fields.chanpwordresult;
  prepare(this, fields.caption);
}

void Tchanpword::storeFields(TchanpwordFields& fields) { fields.chanpwordresult = result_; }

Tsetuserlimit::Tsetuserlimit(QWidget* parent)
    : TypedDialog("Tsetuserlimit", "Set User Limit for #channelname", parent) {
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setObjectName("TrackBar1");
  // Real limits start at 1, which leaves the negative results free: -2 for no limit and -1 for
  // Cancel.
  TrackBar1->setRange(1, 1000);
  TrackBar1->setValue(100);
  Label1 = new QLabel("100", this);
  Label1->setObjectName("Label1");
  Button1 = dialogbutton(this, "Button1", "Okay");
  Button3 = dialogbutton(this, "Button3", "No User Limit");
  Button2 = dialogbutton(this, "Button2", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TrackBar1);
  layout->addWidget(Label1);
  layout->addLayout(buttonrow({Button1, Button3, Button2}));
  connect(TrackBar1, &QSlider::valueChanged, Label1, [this](int v) { Label1->setText(QString::number(v)); });
  connect(Button1, &QPushButton::clicked, this, [this] {
    result_ = TrackBar1->value();
    accept();
  });
  connect(Button3, &QPushButton::clicked, this, [this] {
    result_ = -2;
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    result_ = -1;
    reject();
  });
}

void Tsetuserlimit::loadFields(const TsetuserlimitFields& fields) {
  TrackBar1->setValue(fields.TrackBar1);
  // The label is set by hand because valueChanged stays silent when the loaded value equals the
  // current one. Reading it back from the slider shows the clamped number: 5000 appears as 1000.
  Label1->setText(QString::number(TrackBar1->value()));
  result_ = fields.userlimitresult;
  prepare(this, fields.caption);
}

void Tsetuserlimit::storeFields(TsetuserlimitFields& fields) { fields.userlimitresult = result_; }

Tsettopicform::Tsettopicform(QWidget* parent)
    : TypedDialog("Tsettopicform", "Set Topic for #channelname", parent) {
  Edit1 = edit(this, "Edit1");
  Edit1->setMinimumWidth(360);
  Button2 = dialogbutton(this, "Button2", "Okay");
  Button1 = dialogbutton(this, "Button1", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  layout->addLayout(buttonrow({Button2, Button1}));
  connect(Button2, &QPushButton::clicked, this, [this] {
    result_ = Edit1->text().trimmed();
    accept();
  });
  connect(Button1, &QPushButton::clicked, this, [this] {
    result_.clear();
    reject();
  });
}

void Tsettopicform::loadFields(const TsettopicformFields& fields) {
  Edit1->setText(fields.Edit1);
  result_ = fields.topicresult;
  prepare(this, fields.caption);
}

void Tsettopicform::storeFields(TsettopicformFields& fields) { fields.topicresult = result_; }

Tbanwindow::Tbanwindow(QWidget* parent) : TypedDialog("Tbanwindow", "Banlist for #Channelname", parent) {
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Button1 = dialogbutton(this, "Button1", "UnBan");
  Button2 = dialogbutton(this, "Button2", "Close");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1);
  layout->addLayout(buttonrow({Button1, Button2}));
  connect(Button1, &QPushButton::clicked, this, [this] {
    // Drops the preset result, so that only the entry selected now is reported.
    result_.clear();
    // Each selected entry is followed by a character 1, the last one too. Single selection allows
    // at most one entry; with none selected the result is empty, and the dialog is still accepted.
    for (int i = 0; i < ListBox1->count(); ++i)
      if (ListBox1->item(i)->isSelected()) result_ += ListBox1->item(i)->text() + QChar(1);
    accept();
  });
  // Close leaves result_ alone, so storeFields hands back the unbanlist that was loaded.
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tbanwindow::loadFields(const TbanwindowFields& fields) {
  ListBox1->clear();
  ListBox1->addItems(fields.ListBox1);
  channelvar = fields.channelvar;
  result_ = fields.unbanlist;
  prepare(this, fields.caption);
}

void Tbanwindow::storeFields(TbanwindowFields& fields) { fields.unbanlist = result_; }

Tnickform::Tnickform(QWidget* parent) : TypedDialog("Tnickform", "Nickname", parent) {
  // No close box: Okay or Cancel ends it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setMinimumWidth(320);
  Edit1 = edit(this, "Edit1");
  // The limit holds for the loaded nick as well: setText cuts anything after 30 characters.
  Edit1->setMaxLength(30);
  Button2 = dialogbutton(this, "Button2", "Okay");
  Button1 = dialogbutton(this, "Button1", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  layout->addLayout(buttonrow({Button2, Button1}));
  // Shared by the Okay button and the Enter key in the field. With an empty field it returns early
  // and the dialog stays open.
  const auto okay = [this] {
    if (Edit1->text().isEmpty()) return;
    result_ = Edit1->text().trimmed();
    accept();
  };
  connect(Button2, &QPushButton::clicked, this, okay);
  connect(Edit1, &QLineEdit::returnPressed, this, okay);
  connect(Button1, &QPushButton::clicked, this, [this] {
    result_.clear();
    reject();
  });
}

void Tnickform::loadFields(const TnickformFields& fields) {
  Label1->setText(fields.Label1);
  Edit1->setText(fields.Edit1);
  // Unlike the other dialogs this one takes no preset from the fields: the result is empty until
  // Okay stores a nick.
  result_.clear();
  prepare(this, fields.caption);
  Edit1->setFocus();
}

void Tnickform::storeFields(TnickformFields& fields) { fields.nickformresult = result_; }

// The parent owns the new dialog; with a null parent its deletion is up to the caller.
FieldDialog* createchanpword(QWidget* parent) { return new Tchanpword(parent); }
FieldDialog* createsetuserlimit(QWidget* parent) { return new Tsetuserlimit(parent); }
FieldDialog* createsettopicform(QWidget* parent) { return new Tsettopicform(parent); }
FieldDialog* createbanwindow(QWidget* parent) { return new Tbanwindow(parent); }
FieldDialog* createnickform(QWidget* parent) { return new Tnickform(parent); }
