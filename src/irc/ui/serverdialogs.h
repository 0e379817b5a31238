#pragma once
// The editors of the server tree: Tsrvinfo edits a server's name and records, Tfinfo a folder's
// text. Callers fill the fields, show the dialog modally and read its result fields.
#include "app/ui/fielddialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Okay: srvinfoopenurl "-1" and the eight trimmed fields srvinfoname, srvinfohost, srvinfoport,
// srvinfopassword, srvinfoperform, srvinfocomments, srvinfonetwork, srvinfowebsite. The "Website"
// link: the same fields and srvinfoopenurl the website. Cancel (and Escape): srvinfopassword the
// cancel marker.
class Tsrvinfo : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tsrvinfo(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QLineEdit* Edit27;      // Name
  QLineEdit* Edit25;      // Address
  QLineEdit* Edit26;      // Port(s)
  QLineEdit* Edit28;      // Password (masked)
  QLineEdit* Edit29;      // the commands performed on connecting
  QPlainTextEdit* Memo1;  // Comments
  QLineEdit* Edit1;       // IRC Network
  QLineEdit* Edit2;       // Website
  QLabel* Label2;         // "Website": opens the site
  QPushButton* Button1;   // "Okay"
  QPushButton* Button2;   // "Cancel"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takefields(const QString& openurl);
  QVariantMap results_;
};

// finforesult: Okay or Enter the trimmed text, "-1" when it is empty; Cancel "-1".
class Tfinfo : public FieldDialog {
  Q_OBJECT
 public:
  explicit Tfinfo(QWidget* parent = nullptr);
  void loadFields(const QVariantMap& fields) override;
  void storeFields(QVariantMap& fields) override;

  QLineEdit* Edit1;
  QPushButton* Button1;  // "Okay"
  QPushButton* Button2;  // "Cancel"

 private:
  QString result_ = QStringLiteral("-1");
};

FieldDialog* createsrvinfo(QWidget* parent);
FieldDialog* createfinfo(QWidget* parent);
