#pragma once
// The channel key, user limit, topic and ban-list dialogs and the one-line nick dialog. Callers
// fill the fields, show the dialog modally and read its result field; a preset result stays when
// the dialog is closed by its close box.
#include "app/ui/fielddialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

// The key of a channel. chanpwordresult: Okay the key; "No Password Required" byte 1 and the key
// (remove it); Cancel empty.
class Tchanpword : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tchanpword(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QLineEdit* Edit1;
  QPushButton* Button2;  // "Okay"
  QPushButton* Button3;  // "No Password Required"
  QPushButton* Button1;  // "Cancel"

 private:
  QString result_;
};

// The user limit. userlimitresult: Okay the position; "No User Limit" -2; Cancel -1.
class Tsetuserlimit : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tsetuserlimit(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QSlider* TrackBar1;
  QLabel* Label1;
  QPushButton* Button1;  // "Okay"
  QPushButton* Button3;  // "No User Limit"
  QPushButton* Button2;  // "Cancel"

 private:
  int result_ = -1;
};

// The topic. topicresult: Okay the topic; Cancel empty.
class Tsettopicform : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tsettopicform(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QLineEdit* Edit1;
  QPushButton* Button2;  // "Okay"
  QPushButton* Button1;  // "Cancel"

 private:
  QString result_;
};

// The ban masks of a channel. unbanlist: UnBan every selected mask followed by byte 1; Close
// leaves it as the caller set it.
class Tbanwindow : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tbanwindow(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QListWidget* ListBox1;
  QString channelvar;
  QPushButton* Button1;  // "UnBan"
  QPushButton* Button2;  // "Close"

 private:
  QString result_;
};

// One nick. nickformresult: Okay the nick (Okay with an empty edit does nothing); Cancel empty.
class Tnickform : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tnickform(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button2;  // "Okay"
  QPushButton* Button1;  // "Cancel"

 private:
  QString result_;
};

FieldDialog* createchanpword(QWidget* parent);
FieldDialog* createsetuserlimit(QWidget* parent);
FieldDialog* createsettopicform(QWidget* parent);
FieldDialog* createbanwindow(QWidget* parent);
FieldDialog* createnickform(QWidget* parent);
