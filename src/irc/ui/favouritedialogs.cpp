/*
 * Builds two dialogs and carries their texts between the edits and the field structs. In both,
 * loadFields fills the edits, clears okay_ and sizes and centres the window. The Okay or Cancel
 * button then sets okay_ before it closes the dialog, and storeFields turns okay_ into a result of
 * 1 or 0. The trimmed result texts are written only when that result is 1.
 */
#include "irc/ui/favouritedialogs.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"
#include "irc/favourites.h"

namespace {

QLineEdit* edit(QWidget* parent, const char* name, int limit) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(limit);
  // The limit is also kept as a property because settext may raise the edit's maxLength, which
  // would otherwise lose the figure.
  e->setProperty("limit", limit);
  return e;
}

// The limit holds for typing; a stored value longer than it is shown whole.
void settext(QLineEdit* e, const QString& text) {
  // The limit goes first because QLineEdit cuts a text to its current maxLength. With a limit of
  // 10, a stored text of 14 raises it to 14, and a later text of 6 brings it back to 10.
  e->setMaxLength(std::max(e->property("limit").toInt(), int(text.size())));
  e->setText(text);
}

// What the edit holds, trimmed, never ending in half a character.
QString textof(const QLineEdit* e) {
  QString t = e->text();
  // Lengths count UTF-16 units, so some characters take two; a leading half left alone at the end
  // is dropped before trimming.
  if (!t.isEmpty() && t.back().isHighSurrogate()) t.chop(1);
  return t.trimmed();
}

QHBoxLayout* buttonrow(QPushButton* a, QPushButton* b) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(a);
  row->addWidget(b);
  return row;
}

// Belongs before the dialog is shown, since setWindowFlags hides a window that is already visible.
void prepare(QDialog* d) {
  // No close box: Okay or Cancel ends it.
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The size must be final here, because the centring reads it from rect(). An available area of
  // 1920 by 1040 at the origin and a dialog of 500 by 200 give 959 - 249 and 519 - 99, so the
  // position is 710, 420.
  d->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    d->move(screen->availableGeometry().center() - d->rect().center());
}

}  // namespace

Tfavformz::Tfavformz(QWidget* parent) : TypedDialog("Tfavformz", "Add Channel to Favorites List", parent) {
  Edit5 = edit(this, "Edit5", 40);
  Edit20 = edit(this, "Edit20", 75);
  Edit6 = edit(this, "Edit6", 10);
  Edit6->setEchoMode(QLineEdit::Password);
  Edit1 = edit(this, "Edit1", 70);
  Edit2 = edit(this, "Edit2", 55);
  Edit20->setMinimumWidth(360);
  Button3 = dialogbutton(this, "Button3", "Okay");
  Button5 = dialogbutton(this, "Button5", "Cancel");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow("Channel Name", Edit5);
  form->addRow("Description", Edit20);
  form->addRow("Password", Edit6);
  form->addRow("Website", Edit1);
  form->addRow("Commands to Perform on Joining", Edit2);
  layout->addLayout(form);
  layout->addLayout(buttonrow(Button3, Button5));
  connect(Button3, &QPushButton::clicked, this, [this] {
    okay_ = true;
    accept();
  });
  connect(Button5, &QPushButton::clicked, this, [this] {
    okay_ = false;
    reject();
  });
}

void Tfavformz::loadFields(const TfavformzFields& fields) {
  // An empty caption leaves the title as it stands.
  if (!fields.caption.isEmpty()) setWindowTitle(fields.caption);
  settext(Edit5, fields.Edit5);
  settext(Edit20, fields.Edit20);
  settext(Edit6, fields.Edit6);
  settext(Edit1, fields.Edit1);
  settext(Edit2, fields.Edit2);
  // Cleared on each load, so an end that presses neither button counts as a cancel, even after an
  // earlier Okay.
  okay_ = false;
  prepare(this);
  Edit5->setFocus();
}

void Tfavformz::storeFields(TfavformzFields& fields) {
  fields.favresult = okay_ ? 1 : 0;
  // After a cancel only favresult changes; the other result fields keep what they held.
  if (!okay_) return;
  fields.favchannel = textof(Edit5);
  fields.favdescription = textof(Edit20);
  fields.favpassword = textof(Edit6);
  fields.favwebsite = textof(Edit1);
  fields.favperform = textof(Edit2);
}

Tinvform::Tinvform(QWidget* parent) : TypedDialog("Tinvform", "Invite User to a Channel", parent) {
  Edit16 = new QLineEdit(this);
  Edit16->setObjectName("Edit16");
  Edit17 = new QLineEdit(this);
  Edit17->setObjectName("Edit17");
  Button12 = dialogbutton(this, "Button12", "Okay");
  Button1 = dialogbutton(this, "Button1", "Cancel");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Invite", this));
  row->addWidget(Edit16);
  row->addWidget(new QLabel("to", this));
  row->addWidget(Edit17);
  layout->addLayout(row);
  layout->addWidget(new QLabel("You must in the channel before you can Invite another user to it.", this));
  layout->addLayout(buttonrow(Button12, Button1));
  connect(Button12, &QPushButton::clicked, this, [this] {
    okay_ = true;
    accept();
  });
  connect(Button1, &QPushButton::clicked, this, [this] {
    okay_ = false;
    reject();
  });
}

void Tinvform::loadFields(const TinvformFields& fields) {
  Edit16->setText(fields.Edit16);
  Edit17->setText(fields.Edit17);
  okay_ = false;
  prepare(this);
  Edit16->setFocus();
}

void Tinvform::storeFields(TinvformFields& fields) {
  // The edits keep their texts for the next invitation.
  fields.Edit16 = Edit16->text();
  fields.Edit17 = Edit17->text();
  fields.invresult = okay_ ? 1 : 0;
  if (!okay_) return;
  // The results are trimmed while the kept texts are not: " bob " stays so in Edit16 and gives
  // "bob" in invnick.
  fields.invnick = textof(Edit16);
  fields.invchannel = textof(Edit17);
}

FieldDialog* createfavformz(QWidget* parent) { return new Tfavformz(parent); }
FieldDialog* createinvform(QWidget* parent) { return new Tinvform(parent); }
