/*
 * Builds the two dialogs, which keep their results apart from their widgets. loadFields fills the
 * widgets and copies the caller's preset results, a button then changes those results and closes
 * the dialog, and storeFields hands them back. A dialog closed without a button therefore returns
 * what the caller preset. loadFields has to run before each showing, since it also centres the
 * dialog and sets the focus.
 */
#include "irc/ui/serverdialogs.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"
#include "irc/servertree.h"

namespace {

// The limit holds for text set by code too: QLineEdit cuts a loaded name of 40 characters to 34 if
// that is its limit, and Okay then stores the short form.
QLineEdit* edit(QWidget* parent, const char* name, int maxlength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxlength);
  return e;
}

// The stretch comes first and pushes both buttons to the right. The row has no parent yet; the
// caller's addLayout takes ownership.
QHBoxLayout* buttonrow(QPushButton* a, QPushButton* b) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(a);
  row->addWidget(b);
  return row;
}

// With CustomizeWindowHint only the hints named here apply, so the title bar comes without a close
// button. Escape still rejects the dialog.
void noclosebox(QDialog* d) { d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); }

// The size must be settled before the move, because the position is worked out from the dialog's
// own middle. With a free area of 1920 by 1040 at the origin and a dialog of 380 by 400, (959,
// 519) minus (189, 199) puts the corner at (770, 320).
void centre(QDialog* d) {
  d->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    d->move(screen->availableGeometry().center() - d->rect().center());
}

// The longest comment in characters. QPlainTextEdit has no length limit of its own, so the
// textChanged handler applies this one.
constexpr int memolimit = 120;

}  // namespace

Tsrvinfo::Tsrvinfo(QWidget* parent) : TypedDialog("Tsrvinfo", "Server Information", parent) {
  noclosebox(this);
  Edit27 = edit(this, "Edit27", 34);
  Edit25 = edit(this, "Edit25", 70);
  Edit26 = edit(this, "Edit26", 60);
  Edit28 = edit(this, "Edit28", 20);
  Edit28->setEchoMode(QLineEdit::Password);
  Edit29 = edit(this, "Edit29", 125);
  Edit1 = edit(this, "Edit1", 25);
  Edit2 = edit(this, "Edit2", 40);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setFixedHeight(60);
  Memo1->installEventFilter(this);
  // Setting the cut text emits textChanged again from inside the handler. That second call finds
  // exactly 120 characters and changes nothing, so the recursion ends there.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = Memo1->toPlainText();
    if (text.size() > memolimit) Memo1->setPlainText(text.left(memolimit));
  });
  // The link target is only a placeholder that makes the label clickable. The linkActivated
  // handler ignores it and reads the address from Edit2.
  Label2 = new QLabel("<a href=\"website\">Website</a>", this);
  Label2->setObjectName("Label2");
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  Button1 = dialogbutton(this, "Button1", "Okay");
  Button2 = dialogbutton(this, "Button2", "Cancel");

  auto* form = new QFormLayout;
  form->addRow("Name", Edit27);
  form->addRow("Address", Edit25);
  form->addRow("Port(s)", Edit26);
  form->addRow("Password", Edit28);
  form->addRow("IRC Network", Edit1);
  form->addRow(Label2, Edit2);
  auto* perform = new QLabel("Commands performed on connecting (for example: /join #one /join #two)", this);
  perform->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(perform);
  layout->addWidget(Edit29);
  layout->addWidget(new QLabel("Comments", this));
  layout->addWidget(Memo1);
  layout->addLayout(buttonrow(Button1, Button2));
  setMinimumWidth(380);

  // Okay puts "-1" where the website link puts an address, so the caller can tell the two ways of
  // accepting apart.
  connect(Button1, &QPushButton::clicked, this, [this] {
    takefields("-1");
    accept();
  });
  // Following the link also saves: all fields are taken as they stand and the dialog closes as
  // accepted.
  connect(Label2, &QLabel::linkActivated, this, [this] {
    takefields(Edit2->text().trimmed());
    accept();
  });
  // Only the password result carries the cancel marker; the other results stay as loadFields
  // copied them.
  connect(Button2, &QPushButton::clicked, this, [this] {
    results_.srvinfopassword = ServerTree::srvinfocancelled;
    reject();
  });
}

// Swallows Return and Enter, so typing adds no line break to the comments. Every other event goes
// on to the base class.
bool Tsrvinfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return FieldDialog::eventFilter(watched, event);
}

// Takes every field trimmed, the password included, so a field holding only blanks is stored as
// empty. The address to open is taken as passed.
void Tsrvinfo::takefields(const QString& openurl) {
  results_.srvinfoopenurl = openurl;
  results_.srvinfoname = Edit27->text().trimmed();
  results_.srvinfohost = Edit25->text().trimmed();
  results_.srvinfoport = Edit26->text().trimmed();
  results_.srvinfopassword = Edit28->text().trimmed();
  results_.srvinfoperform = Edit29->text().trimmed();
  results_.srvinfocomments = Memo1->toPlainText().trimmed();
  results_.srvinfonetwork = Edit1->text().trimmed();
  results_.srvinfowebsite = Edit2->text().trimmed();
}

void Tsrvinfo::loadFields(const TsrvinfoFields& fields) {
  Edit27->setText(fields.Edit27);
  Edit25->setText(fields.Edit25);
  Edit26->setText(fields.Edit26);
  Edit28->setText(fields.Edit28);
  Edit1->setText(fields.Edit1);
  Edit2->setText(fields.Edit2);
  Edit29->setText(fields.Edit29);
  Memo1->clear();
  Memo1->setPlainText(fields.Memo1);
  // A server stored without a website gets a disabled link.
  Label2->setEnabled(!Edit2->text().isEmpty());
  // What no button sets stays as the caller preset it.
  results_ = fields;
  centre(this);
  Edit27->setFocus();
}

// Copies only the results. The Edit and Memo members that served as input keep the caller's
// values.
void Tsrvinfo::storeFields(TsrvinfoFields& fields) {
  fields.srvinfoopenurl = results_.srvinfoopenurl;
  fields.srvinfoname = results_.srvinfoname;
  fields.srvinfohost = results_.srvinfohost;
  fields.srvinfoport = results_.srvinfoport;
  fields.srvinfopassword = results_.srvinfopassword;
  fields.srvinfoperform = results_.srvinfoperform;
  fields.srvinfocomments = results_.srvinfocomments;
  fields.srvinfonetwork = results_.srvinfonetwork;
  fields.srvinfowebsite = results_.srvinfowebsite;
}

Tfinfo::Tfinfo(QWidget* parent) : TypedDialog("Tfinfo", "Edit Folder Label", parent) {
  noclosebox(this);
  Edit1 = edit(this, "Edit1", 200);
  Edit1->setMinimumWidth(300);
  Button1 = dialogbutton(this, "Button1", "Okay");
  Button2 = dialogbutton(this, "Button2", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  layout->addLayout(buttonrow(Button1, Button2));
  // Shared by the Okay button and Return in the field. A blank label gives the same "-1" as
  // Cancel, though the dialog is accepted: "  " becomes "-1", while " Games " becomes "Games".
  const auto okay = [this] {
    const QString text = Edit1->text().trimmed();
    result_ = text.isEmpty() ? QStringLiteral("-1") : text;
    accept();
  };
  connect(Button1, &QPushButton::clicked, this, okay);
  connect(Edit1, &QLineEdit::returnPressed, this, okay);
  connect(Button2, &QPushButton::clicked, this, [this] {
    result_ = QStringLiteral("-1");
    reject();
  });
}

// The preset result is copied so that Escape, which runs neither button handler, returns it
// unchanged.
void Tfinfo::loadFields(const TfinfoFields& fields) {
  Edit1->setText(fields.Edit1);
  result_ = fields.finforesult;
  centre(this);
  Edit1->setFocus();
}

void Tfinfo::storeFields(TfinfoFields& fields) { fields.finforesult = result_; }

// Callers get the dialogs through the common base type. A given parent owns the new dialog;
// without one the caller does.
FieldDialog* createsrvinfo(QWidget* parent) { return new Tsrvinfo(parent); }
FieldDialog* createfinfo(QWidget* parent) { return new Tfinfo(parent); }
