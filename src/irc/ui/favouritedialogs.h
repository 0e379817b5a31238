#pragma once
// The favourite channel dialog and the invite dialog; their fields and results are told in
// irc/dialogfields.h. Neither has a close box; Enter in their edits presses no button.
#include "base/ui/fielddialog.h"
#include "irc/dialogfields.h"

class QLineEdit;
class QPushButton;

class Tfavformz : public TypedDialog<TfavformzFields> {
  Q_OBJECT
 public:
  explicit Tfavformz(QWidget* parent = nullptr);
  void loadFields(const TfavformzFields& fields) override;
  void storeFields(TfavformzFields& fields) override;

  QLineEdit* Edit5;      // "Channel Name" (40)
  QLineEdit* Edit20;     // "Description" (75)
  QLineEdit* Edit6;      // "Password" (10)
  QLineEdit* Edit1;      // "Website" (70)
  QLineEdit* Edit2;      // the commands performed on joining (55)
  QPushButton* Button3;  // "Okay"
  QPushButton* Button5;  // "Cancel"

 private:
  bool okay_ = false;
};

class Tinvform : public TypedDialog<TinvformFields> {
  Q_OBJECT
 public:
  explicit Tinvform(QWidget* parent = nullptr);
  void loadFields(const TinvformFields& fields) override;
  void storeFields(TinvformFields& fields) override;

  QLineEdit* Edit16;      // the nick
  QLineEdit* Edit17;      // the channel
  QPushButton* Button12;  // "Okay"
  QPushButton* Button1;   // "Cancel"

 private:
  bool okay_ = false;
};

FieldDialog* createfavformz(QWidget* parent);
FieldDialog* createinvform(QWidget* parent);
