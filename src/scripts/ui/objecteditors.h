#pragma once
// The seven script object editors, one per object type: the channel, the type's texts, radio
// groups and lists. The caller fills them from the object file; Okay hands every value back.
#include <QPlainTextEdit>

#include "base/ui/fielddialog.h"
#include "scripts/scriptdialogs.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// A message memo: one line of text. Enter does nothing, pasted line breaks become blanks, and
// typing stops at maxlength (a longer stored text is shown and kept whole).
class OneLineMemo final : public QPlainTextEdit {
 public:
  explicit OneLineMemo(QWidget* parent, int maxlength = 0);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int maxlength_;
};

// The words memo of the text responder: one word a line; Ctrl+B, Ctrl+K, Ctrl+O, Ctrl+R and
// Ctrl+U type the IRC text codes that incoming text carries.
class WordsMemo final : public QPlainTextEdit {
 public:
  explicit WordsMemo(QWidget* parent);
  void setlines(const QStringList& lines);
  QStringList lines() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// The nick or address list of an editor, with its Add and Delete buttons.
struct EditorList {
  QListWidget* ListBox1;
  QPushButton* Button1;  // "Add": the entry dialog with the prompt
  QPushButton* Button2;  // "Delete": the selected item
  QString prompt;
  void setitems(const QStringList& items);
  QStringList items() const;
};

// What every editor has: the channel edit, Okay and Cancel.
class ObjectEditorBase : public FieldDialog {
  Q_OBJECT
 public:
  ObjectEditorBase(const char* className, const QString& caption, const QString& description, QWidget* parent);

  QLabel* Label1;  // the description
  QLineEdit* Edit1;
  QPushButton* Button4;
  QPushButton* Button3;

 protected:
  // A list with its buttons, added to the editor's body.
  EditorList addlist(const QString& title, const QString& prompt);
  // A radio group; its buttons' values are their indexes.
  QButtonGroup* addradios(const QString& title, const QList<QRadioButton*>& buttons);
  QRadioButton* radio(const char* name, const QString& text);
  QLineEdit* edit(const char* name);
  void addrow(const QString& caption, QWidget* field, const QString& hint = {});
  void finish();

  QWidget* body_ = nullptr;

 private:
  void addclicked(EditorList list);
};

// A FieldDialog of one fields struct, over the common parts.
template <class Fields>
class ObjectEditor : public ObjectEditorBase {
 public:
  using ObjectEditorBase::ObjectEditorBase;
  virtual void loadFields(const Fields& fields) = 0;
  virtual void storeFields(Fields& fields) = 0;
  bool loadAny(std::type_index type, const void* fields) final {
    if (type != std::type_index(typeid(Fields))) return false;
    loadFields(*static_cast<const Fields*>(fields));
    return true;
  }
  void storeAny(void* fields) final {
    if (result() == QDialog::Accepted) storeFields(*static_cast<Fields*>(fields));
  }
};

// The greet and farewell editors.
template <class Fields>
class MessageObjectEditor : public ObjectEditor<Fields> {
 public:
  MessageObjectEditor(const char* className, const QString& caption, const QString& description,
                      const QString& word, QWidget* parent);
  void loadFields(const Fields& fields) override;
  void storeFields(Fields& fields) override;

  OneLineMemo* Memo1;
  QRadioButton *RadioButton6, *RadioButton5;
  EditorList list;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton7;
  QButtonGroup* sendto;
  QButtonGroup* sendas;
};
using Tsoautogreet = MessageObjectEditor<TsoautogreetFields>;
using Tsoautofarewell = MessageObjectEditor<TsoautofarewellFields>;

// The auto-op and auto-voice editors.
template <class Fields>
class AddressObjectEditor : public ObjectEditor<Fields> {
 public:
  AddressObjectEditor(const char* className, const QString& caption, const QString& description, QWidget* parent);
  void loadFields(const Fields& fields) override;
  void storeFields(Fields& fields) override;
  EditorList list;
};
using Tsoautoopform = AddressObjectEditor<TsoautoopformFields>;
using Tsoautovoiceform = AddressObjectEditor<TsoautovoiceformFields>;

class Tsoautoprotectform final : public ObjectEditor<TsoautoprotectformFields> {
 public:
  explicit Tsoautoprotectform(QWidget* parent = nullptr);
  void loadFields(const TsoautoprotectformFields& fields) override;
  void storeFields(TsoautoprotectformFields& fields) override;
  EditorList list;
  OneLineMemo* Memo1;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  QButtonGroup* response;
};

class Tsoautofilesender final : public ObjectEditor<TsoautofilesenderFields> {
 public:
  explicit Tsoautofilesender(QWidget* parent = nullptr);
  void loadFields(const TsoautofilesenderFields& fields) override;
  void storeFields(TsoautofilesenderFields& fields) override;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* Button5;  // "Find": autosenddialog
  QRadioButton *RadioButton6, *RadioButton5;
  QButtonGroup* useroption;
  EditorList list;
};

class Tsoautotext final : public ObjectEditor<TsoautotextFields> {
 public:
  explicit Tsoautotext(QWidget* parent = nullptr);
  void loadFields(const TsoautotextFields& fields) override;
  void storeFields(TsoautotextFields& fields) override;
  OneLineMemo* Memo1;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
  QButtonGroup* messageoption;
  WordsMemo* Memo2;
};

FieldDialog* createsoautogreet(QWidget* parent);
FieldDialog* createsoautofarewell(QWidget* parent);
FieldDialog* createsoautoopform(QWidget* parent);
FieldDialog* createsoautovoiceform(QWidget* parent);
FieldDialog* createsoautoprotectform(QWidget* parent);
FieldDialog* createsoautofilesender(QWidget* parent);
FieldDialog* createsoautotext(QWidget* parent);
