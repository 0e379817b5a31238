/*
 * Builds the editor dialogs of the seven script object types and carries values between their
 * widgets and the plain Fields records. The base constructor makes the common frame with
 * description, body and buttons; each editor's constructor then adds its rows in the order they
 * are shown and calls finish last. loadFields fills the widgets from a record and storeFields
 * reads them back into one. A radio group is carried as a number, the position of the checked
 * button in the list given to addradios, so the order of those lists is part of the data.
 */
#include "scripts/ui/objecteditors.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"
#include "platform/dialogs.h"
#include "scripts/objecteditors.h"

namespace {

// Just the hint shown under the message fields; nothing here replaces the placeholders.
const QString placeholders = QStringLiteral("Valid Placeholders are <channel>, <nick>, <yournick>");

// checkedId gives -1 for a group with nothing checked. As ids start at 0, a -1 that is loaded
// again finds no button either and checks nothing.
void setradio(QButtonGroup* group, int value) {
  // A value that belongs to no button leaves the group as it was shown last.
  if (QAbstractButton* b = group->button(value)) b->setChecked(true);
}

}  // namespace

// A maxlength of 0 or less means no limit. Tab moves to the next field, since a plain text edit
// would otherwise take it as a character of the text.
OneLineMemo::OneLineMemo(QWidget* parent, int maxlength) : QPlainTextEdit(parent), maxlength_(maxlength) {
  setTabChangesFocus(true);
  // Four lines high although it holds one: a long message wraps and stays in view.
  setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
}

void OneLineMemo::keyPressEvent(QKeyEvent* e) {
  // The key is accepted, not just left out: an ignored key event goes on to the parent, and a
  // dialog takes Enter as a press of its default button.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  // Only a printable character that adds to the text counts against the limit. Backspace and
  // control keys carry no printable text and still work when the field is full, and a character
  // typed over a selection replaces at least one other. With a limit of 500, a key at length 499
  // passes and one at 500 is swallowed.
  const bool types = !e->text().isEmpty() && e->text().at(0).isPrint() && !textCursor().hasSelection();
  if (types && maxlength_ > 0 && toPlainText().size() >= maxlength_) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

// Pasted and dropped text comes through here and not through keyPressEvent, so the one-line rule
// and the limit are applied a second time.
void OneLineMemo::insertFromMimeData(const QMimeData* source) {
  QString text = source->text();
  // The pair has to go first: replaced one by one, "a\r\nb" would get two spaces instead of one.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace('\r', ' ');
  text.replace('\n', ' ');
  if (maxlength_ > 0) {
    // The selection is about to be replaced, so its length does not count. With a limit of 500,
    // 498 characters present and 10 of them selected, 500 - (498 - 10) leaves room for 12.
    const qsizetype room =
        maxlength_ - (toPlainText().size() - (textCursor().selectionEnd() - textCursor().selectionStart()));
    // loadFields sets its text without a limit, so the field may already be too long and the room
    // negative; it is then held at 0 and no pasted text goes in.
    text.truncate(std::max<qsizetype>(0, room));
  }
  insertPlainText(text);
}

// Each line is one word of the list. Without wrapping, a long entry cannot look like two.
WordsMemo::WordsMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
}

void WordsMemo::setlines(const QStringList& lines) { setPlainText(lines.join('\n')); }

QStringList WordsMemo::lines() const {
  const QString text = toPlainText();
  // Splitting an empty text would give one empty line, which would count as a word. Blank lines
  // within or after other text are kept: "a\n" gives "a" and "".
  return text.isEmpty() ? QStringList() : text.split('\n');
}

// Ctrl with a letter first asks typedcontrolcode for a character to insert. Where it gives a null
// one, the key goes on to the usual handling, so that letter keeps its editing shortcut.
void WordsMemo::keyPressEvent(QKeyEvent* e) {
  if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
    // Qt's codes for Key_A to Key_Z are those of the capital letters, so the key converts straight
    // to a character: Ctrl+B asks for 'B', with or without Shift.
    const QChar code = typedcontrolcode(QChar(char16_t(e->key())));
    if (!code.isNull()) {
      insertPlainText(QString(code));
      e->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(e);
}

void EditorList::setitems(const QStringList& items) {
  // Cleared first, so that loading again replaces the items instead of adding to them.
  ListBox1->clear();
  ListBox1->addItems(items);
}

QStringList EditorList::items() const {
  QStringList out;
  for (int i = 0; i < ListBox1->count(); ++i) out.append(ListBox1->item(i)->text());
  return out;
}

// Makes what all the editors share. The channel row is added here, which puts it above the rows of
// the derived constructors.
ObjectEditorBase::ObjectEditorBase(const char* className, const QString& caption, const QString& description,
                                   QWidget* parent)
    : FieldDialog(QString::fromLatin1(className), caption, parent) {
  Label1 = new QLabel(description, this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Edit1 = edit("Edit1");
  Button4 = dialogbutton(this, "Button4", "Okay");
  Button3 = dialogbutton(this, "Button3", "Cancel");
  body_ = new QWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  // The body has the only stretch factor, so a taller dialog gives its extra height to the fields
  // and not to the description or the buttons.
  layout->addWidget(body_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button4);
  buttons->addWidget(Button3);
  layout->addLayout(buttons);
  // A layout made with a widget as its parent installs itself there. It must exist before the
  // first addrow, which reaches it through body_->layout().
  new QVBoxLayout(body_);
  body_->layout()->setContentsMargins(0, 0, 0, 0);
  addrow("Channel:", Edit1, "Enter 'All' if this is for all Channels");
  connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* ObjectEditorBase::edit(const char* name) {
  // Edit1 is made before the body exists and starts as a child of the dialog; the body's layout
  // takes it over when addrow adds it.
  auto* e = new QLineEdit(body_ ? body_ : this);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

QRadioButton* ObjectEditorBase::radio(const char* name, const QString& text) {
  // The body is a first parent only; addradios moves the button into its group box.
  auto* b = new QRadioButton(text, body_);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// Stacks caption, field and optional hint in the body's column. The layout makes the body the
// parent of the field, so a field may be made under another parent.
void ObjectEditorBase::addrow(const QString& caption, QWidget* field, const QString& hint) {
  auto* box = body_->layout();
  box->addWidget(new QLabel(caption, body_));
  box->addWidget(field);
  if (!hint.isEmpty()) {
    auto* h = new QLabel(hint, body_);
    h->setWordWrap(true);
    box->addWidget(h);
  }
}

// The button's position in the list becomes its id, whatever its name says: for {RadioButton6,
// RadioButton5}, RadioButton6 is 0 and RadioButton5 is 1. loadFields and storeFields exchange
// these ids, so a new choice belongs at the end; put anywhere else, it would change the meaning of
// numbers already stored.
QButtonGroup* ObjectEditorBase::addradios(const QString& title, const QList<QRadioButton*>& buttons) {
  auto* box = new QGroupBox(title, body_);
  auto* column = new QVBoxLayout(box);
  // The box owns the group, so both go together. A button group is exclusive by default, which
  // keeps the choices of one box apart from those of another in the same editor.
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < buttons.size(); ++i) {
    buttons[i]->setParent(box);
    column->addWidget(buttons[i]);
    group->addButton(buttons[i], i);
  }
  body_->layout()->addWidget(box);
  return group;
}

// Returns a small value of pointers and the prompt; the widgets themselves belong to the group
// box. Their object names are fixed, which fits because no editor here adds more than one list.
EditorList ObjectEditorBase::addlist(const QString& title, const QString& prompt) {
  auto* box = new QGroupBox(title, body_);
  auto* row = new QHBoxLayout(box);
  EditorList list;
  list.prompt = prompt;
  list.ListBox1 = new QListWidget(box);
  list.ListBox1->setObjectName("ListBox1");
  list.Button1 = dialogbutton(box, "Button1", "Add");
  list.Button2 = dialogbutton(box, "Button2", "Delete");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(list.Button1);
  buttons->addWidget(list.Button2);
  buttons->addStretch();
  row->addWidget(list.ListBox1, 1);
  row->addLayout(buttons);
  body_->layout()->addWidget(box);
  // The list is captured by value, as the local variable is gone by the time a button is clicked.
  connect(list.Button1, &QPushButton::clicked, this, [this, list] { addclicked(list); });
  connect(list.Button2, &QPushButton::clicked, this, [list] {
    QListWidgetItem* item = list.ListBox1->currentItem();
    // An item can be current without being selected, and then nothing is marked for the user, so
    // Delete leaves it. Deleting the item also takes it out of its list widget.
    if (item && item->isSelected()) delete item;
  });
  return list;
}

// Asks for one text and adds it to the list box if addlistitem agrees. Without a Dialogs object
// the button does nothing.
void ObjectEditorBase::addclicked(EditorList list) {
  if (!dialogs) return;
  TsoenterformFields fields{list.prompt, {}, {}};
  // The editor may be destroyed while the inner dialog is open. The pointer then turns null, and
  // the list must not be touched any more.
  const QPointer<QListWidget> box = list.ListBox1;
  if (!dialogs->execDialog(fields) || !box) return;
  // Read after the dialog has closed, so that the new text is judged against the items there now.
  // This is a copy: the box itself gets the text on the next line.
  QStringList items = list.items();
  if (addlistitem(items, fields.text)) box->addItem(fields.text);
}

// Has to follow the last row: the stretch belongs below all of them, and the height is worked out
// from the rows present at this moment. The cast holds because the base constructor gave the body
// a QVBoxLayout.
void ObjectEditorBase::finish() {
  static_cast<QVBoxLayout*>(body_->layout())->addStretch();
  resize(430, sizeHint().height());
}

// Serves the greeting and the farewell, whose dialogs differ only in their texts; word goes into
// the captions, as in "Send Greeting to:". Inherited members need this-> because the base class
// depends on the template parameter and is not searched for plain names.
template <class Fields>
MessageObjectEditor<Fields>::MessageObjectEditor(const char* className, const QString& caption,
                                                 const QString& description, const QString& word,
                                                 QWidget* parent)
    : ObjectEditor<Fields>(className, caption, description, parent) {
  Memo1 = new OneLineMemo(this->body_, 500);
  Memo1->setObjectName("Memo1");
  this->addrow("Message", Memo1, placeholders);
  RadioButton6 = this->radio("RadioButton6", "All Users");
  RadioButton5 = this->radio("RadioButton5", "Nicks on the following list only");
  sendto = this->addradios("Send " + word + " to:", {RadioButton6, RadioButton5});
  // Checked before any record is loaded: if the stored number fits no button, setradio leaves this
  // choice standing and storeFields still gives a valid 0.
  RadioButton6->setChecked(true);
  // No title, as the list belongs to the choice "Nicks on the following list only" right above it.
  list = this->addlist(QString(), "Enter Nickname");
  RadioButton1 = this->radio("RadioButton1", "Private Message");
  RadioButton2 = this->radio("RadioButton2", "Private Notice");
  RadioButton3 = this->radio("RadioButton3", "Private Action");
  RadioButton4 = this->radio("RadioButton4", "Channel Message");
  RadioButton7 = this->radio("RadioButton7", "Channel Action");
  // The ids run from 0 for RadioButton1 to 4 for RadioButton7, so a channel action is stored as 4.
  sendas = this->addradios("Send " + word + " as a:",
                           {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton7});
  RadioButton1->setChecked(true);
  this->finish();
}

template <class Fields>
void MessageObjectEditor<Fields>::loadFields(const Fields& f) {
  this->Edit1->setText(f.Edit1);
  Memo1->setPlainText(f.Memo1);
  setradio(sendto, f.sendto);
  list.setitems(f.ListBox1);
  setradio(sendas, f.sendas);
}

// The channel is trimmed, but the message keeps its blanks. The nick list is stored even when "All
// Users" is chosen, so switching back later finds it again.
template <class Fields>
void MessageObjectEditor<Fields>::storeFields(Fields& f) {
  f.Edit1 = this->Edit1->text().trimmed();
  f.Memo1 = Memo1->toPlainText();
  f.sendto = sendto->checkedId();
  f.ListBox1 = list.items();
  f.sendas = sendas->checkedId();
}

// Serves the auto-op and the auto-voice lists, which share their fields and differ only in the
// texts passed in.
template <class Fields>
AddressObjectEditor<Fields>::AddressObjectEditor(const char* className, const QString& caption,
                                                 const QString& description, QWidget* parent)
    : ObjectEditor<Fields>(className, caption, description, parent) {
  list = this->addlist("User Addresses", "Enter Address");
  auto* format = new QLabel("Addresses are in the format:", this->body_);
  format->setObjectName("Label2");
  auto* mask = new QLabel("nick!user@host", this->body_);
  auto* wildcard = new QLabel("You can use  *  as a wildcard in the place of the nick, userid or host. ", this->body_);
  wildcard->setObjectName("Label3");
  wildcard->setWordWrap(true);
  // These labels explain the list above and have no field of their own, so they go straight into
  // the body's layout instead of through addrow.
  this->body_->layout()->addWidget(format);
  this->body_->layout()->addWidget(mask);
  this->body_->layout()->addWidget(wildcard);
  this->finish();
}

template <class Fields>
void AddressObjectEditor<Fields>::loadFields(const Fields& f) {
  this->Edit1->setText(f.Edit1);
  list.setitems(f.ListBox1);
}

template <class Fields>
void AddressObjectEditor<Fields>::storeFields(Fields& f) {
  f.Edit1 = this->Edit1->text().trimmed();
  f.ListBox1 = list.items();
}

// The template members are defined in this source file, so other sources can link only to the
// versions made here. A further Fields type for either template needs its own line.
template class MessageObjectEditor<TsoautogreetFields>;
template class MessageObjectEditor<TsoautofarewellFields>;
template class AddressObjectEditor<TsoautoopformFields>;
template class AddressObjectEditor<TsoautovoiceformFields>;

Tsoautoprotectform::Tsoautoprotectform(QWidget* parent)
    : ObjectEditor("Tsoautoprotectform", "Channel Auto-Protect List",
                   "This Scripting Object is used to take action when certain users are De-Opped or Kicked from a "
                   "Channel.  If a user on the list below is Kicked or De-Opped by someone, you can respond with a "
                   "Kick or De-Op.",
                   parent) {
  list = addlist("User Nicknames", "Enter Nickname");
  Memo1 = new OneLineMemo(body_);
  Memo1->setObjectName("Memo1");
  addrow("Kick Message", Memo1, placeholders);
  RadioButton1 = radio("RadioButton1", "Kick");
  RadioButton2 = radio("RadioButton2", "De-Op");
  RadioButton3 = radio("RadioButton3", "Ban-Kick");
  // Kick is 0, De-Op 1 and Ban-Kick 2. None is checked at first, so storeFields gives -1 until a
  // record or the user picks one.
  response = addradios("If a User is Kicked or De-Opped then:", {RadioButton1, RadioButton2, RadioButton3});
  finish();
}

void Tsoautoprotectform::loadFields(const TsoautoprotectformFields& f) {
  Edit1->setText(f.Edit1);
  list.setitems(f.ListBox1);
  Memo1->setPlainText(f.Memo1);
  setradio(response, f.response);
}

void Tsoautoprotectform::storeFields(TsoautoprotectformFields& f) {
  f.Edit1 = Edit1->text().trimmed();
  f.ListBox1 = list.items();
  f.Memo1 = Memo1->toPlainText();
  f.response = response->checkedId();
}

Tsoautofilesender::Tsoautofilesender(QWidget* parent)
    : ObjectEditor("Tsoautofilesender", "Channel Auto-File Sender",
                   "This Scripting Object is used to Send a file to a user when they type a keyword in Channel.",
                   parent) {
  Edit2 = edit("Edit2");
  addrow("Keyword", Edit2, "Enter a single word like !list");
  Edit3 = edit("Edit3");
  Button5 = dialogbutton(body_, "Button5", "Find");
  // The path and its Find button share one small widget, because addrow takes a single field.
  auto* filerow = new QWidget(body_);
  auto* row = new QHBoxLayout(filerow);
  row->setContentsMargins(0, 0, 0, 0);
  Edit3->setParent(filerow);
  row->addWidget(Edit3, 1);
  row->addWidget(Button5);
  addrow("File to Send", filerow, "Enter full Path and Filename like /home/you/sound/list.text");
  RadioButton6 = radio("RadioButton6", "All Users");
  RadioButton5 = radio("RadioButton5", "Nicks on the following list only");
  // 0 stands for all users and 1 for the listed nicks, the same order as the first group of the
  // message editors.
  useroption = addradios("Enable this Service for:", {RadioButton6, RadioButton5});
  RadioButton6->setChecked(true);
  list = addlist(QString(), "Enter Nickname");
  finish();
  connect(Button5, &QPushButton::clicked, this, [this] {
    if (!dialogs) return;
    // Starts in the folder of the path already entered, so "/home/you/sound/list.text" opens
    // "/home/you/sound"; an empty field starts in the home folder.
    const QString start = Edit3->text().trimmed().isEmpty() ? QDir::homePath()
                                                            : QFileInfo(Edit3->text().trimmed()).path();
    // The editor may be gone when the file dialog returns, so after the call only this guarded
    // local pointer is used and no member. A cancelled choice keeps the old path.
    const QPointer<QLineEdit> edit = Edit3;
    const QString chosen = dialogs->openFileName("Find File for AutoSend", start, "All Files|*");
    if (!chosen.isEmpty() && edit) edit->setText(chosen);
  });
}

void Tsoautofilesender::loadFields(const TsoautofilesenderFields& f) {
  Edit1->setText(f.Edit1);
  Edit2->setText(f.Edit2);
  Edit3->setText(f.Edit3);
  setradio(useroption, f.useroption);
  list.setitems(f.ListBox1);
}

// Keyword and path are trimmed as well as the channel: a blank copied along with either would
// become part of the stored text.
void Tsoautofilesender::storeFields(TsoautofilesenderFields& f) {
  f.Edit1 = Edit1->text().trimmed();
  f.Edit2 = Edit2->text().trimmed();
  f.Edit3 = Edit3->text().trimmed();
  f.useroption = useroption->checkedId();
  f.ListBox1 = list.items();
}

Tsoautotext::Tsoautotext(QWidget* parent)
    : ObjectEditor("Tsoautotext", "Auto Text Responder",
                   "This Scripting Object is used to send a message to a user when they say a certain word in a "
                   "channel.",
                   parent) {
  Memo1 = new OneLineMemo(body_, 500);
  Memo1->setObjectName("Memo1");
  addrow("Message", Memo1, placeholders + ", <word>");
  RadioButton1 = radio("RadioButton1", "Private Message");
  RadioButton2 = radio("RadioButton2", "Private Notice");
  RadioButton3 = radio("RadioButton3", "Private Action");
  RadioButton4 = radio("RadioButton4", "Channel Message");
  RadioButton5 = radio("RadioButton5", "Channel Action");
  RadioButton6 = radio("RadioButton6", "Raw Server Command");
  // The ids run from 0 for a private message to 5 for a raw server command. Button names mean
  // something only within one editor: RadioButton5 is the channel action here but the nick list
  // choice in the message editors.
  messageoption = addradios("Send Response as", {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                                 RadioButton5, RadioButton6});
  Memo2 = new WordsMemo(body_);
  Memo2->setObjectName("Memo2");
  addrow("Words", Memo2);
  finish();
}

void Tsoautotext::loadFields(const TsoautotextFields& f) {
  Edit1->setText(f.Edit1);
  Memo1->setPlainText(f.Memo1);
  setradio(messageoption, f.messageoption);
  // One word to a line; storeFields takes the lines back in the same order and untrimmed, so
  // blanks around a word are kept.
  Memo2->setlines(f.Memo2);
}

void Tsoautotext::storeFields(TsoautotextFields& f) {
  f.Edit1 = Edit1->text().trimmed();
  f.Memo1 = Memo1->toPlainText();
  f.messageoption = messageoption->checkedId();
  f.Memo2 = Memo2->lines();
}

// The create functions return the common base, so a caller needs none of the editor classes. By
// Qt's rules a parent deletes the dialog with itself; without one, that is up to the caller.
FieldDialog* createsoautogreet(QWidget* parent) {
  return new Tsoautogreet("Tsoautogreet", "Channel Auto-Greeter",
                          "This Scripting Object is used to send a greeting to a user when they Join a Channel.  Make "
                          "sure that you have permission from the Channel Operator before you setup an Auto-Greet "
                          "message.",
                          "Greeting", parent);
}

FieldDialog* createsoautofarewell(QWidget* parent) {
  return new Tsoautofarewell("Tsoautofarewell", "Channel Auto-Farewell",
                             "This Scripting Object is used to send a Farewell message to a user when they Leave a "
                             "Channel.  Make sure that you have permission from the Channel Operator before you "
                             "setup an Auto-Farewell message.",
                             "Farewell", parent);
}

FieldDialog* createsoautoopform(QWidget* parent) {
  return new Tsoautoopform("Tsoautoopform", "Channel Auto-Op List",
                           "This Scripting Object is used to give ops to certain users when they Join a Channel.  You "
                           "will need to specify the address that they use in the list below.",
                           parent);
}

FieldDialog* createsoautovoiceform(QWidget* parent) {
  return new Tsoautovoiceform("Tsoautovoiceform", "Channel Auto-Voice List",
                              "This Scripting Object is used to give voice to certain users when they Join a Channel.  "
                              "You will need to specify the address that they use in the list below.",
                              parent);
}

// These three editors hold their own class name and texts, while the four above pass them in
// because each shares a template with another.
FieldDialog* createsoautoprotectform(QWidget* parent) { return new Tsoautoprotectform(parent); }
FieldDialog* createsoautofilesender(QWidget* parent) { return new Tsoautofilesender(parent); }
FieldDialog* createsoautotext(QWidget* parent) { return new Tsoautotext(parent); }
