#pragma once
// The channel key, user limit, topic and ban-list dialogs and the one-line nick dialog; their
// fields and results are told in irc/dialogfields.h. A preset result stays when the dialog is
// closed by its close box.
#include "base/ui/fielddialog.h"
#include "irc/dialogfields.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

class Tchanpword : public TypedDialog<TchanpwordFields> {
  Q_OBJECT
 public:
  explicit Tchanpword(QWidget* parent = nullptr);
  void loadFields(const TchanpwordFields& fields) override;
  void storeFields(TchanpwordFields& fields) override;

  QLineEdit* Edit1;
  QPushButton* Button2;  // "Okay"
  QPushButton* Button3;  // "No Password Required"
  QPushButton* Button1;  // "Cancel"

 private:
  QString result_;
};

class Tsetuserlimit : public TypedDialog<TsetuserlimitFields> {
  Q_OBJECT
 public:
  explicit Tsetuserlimit(QWidget* parent = nullptr);
  void loadFields(const TsetuserlimitFields& fields) override;
  void storeFields(TsetuserlimitFields& fields) override;

  QSlider* TrackBar1;
  QLabel* Label1;
  QPushButton* Button1;  // "Okay"
  QPushButton* Button3;  // "No User Limit"
  QPushButton* Button2;  // "Cancel"

 private:
  int result_ = -1;
};

class Tsettopicform : public TypedDialog<TsettopicformFields> {
  Q_OBJECT
 public:
  explicit Tsettopicform(QWidget* parent = nullptr);
  void loadFields(const TsettopicformFields& fields) override;
  void storeFields(TsettopicformFields& fields) override;

  QLineEdit* Edit1;
  QPushButton* Button2;  // "Okay"
  QPushButton* Button1;  // "Cancel"

 private:
  QString result_;
};

class Tbanwindow : public TypedDialog<TbanwindowFields> {
  Q_OBJECT
 public:
  explicit Tbanwindow(QWidget* parent = nullptr);
  void loadFields(const TbanwindowFields& fields) override;
  void storeFields(TbanwindowFields& fields) override;

  QListWidget* ListBox1;
  QString channelvar;
  QPushButton* Button1;  // "UnBan"
  QPushButton* Button2;  // "Close"

 private:
  QString result_;
};

class Tnickform : public TypedDialog<TnickformFields> {
  Q_OBJECT
 public:
  explicit Tnickform(QWidget* parent = nullptr);
  void loadFields(const TnickformFields& fields) override;
  void storeFields(TnickformFields& fields) override;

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
