#pragma once
// The editors of the server tree: Tsrvinfo edits a server's name and records, Tfinfo a folder's
// text. Their fields and results are told in irc/dialogfields.h.
#include "base/ui/fielddialog.h"
#include "irc/dialogfields.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Escape closes it leaving the results as the caller preset them (the server tree presets the
// cancel marker).
class Tsrvinfo : public TypedDialog<TsrvinfoFields> {
  Q_OBJECT
 public:
  explicit Tsrvinfo(QWidget* parent = nullptr);
  void loadFields(const TsrvinfoFields& fields) override;
  void storeFields(TsrvinfoFields& fields) override;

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
  TsrvinfoFields results_;
};

class Tfinfo : public TypedDialog<TfinfoFields> {
  Q_OBJECT
 public:
  explicit Tfinfo(QWidget* parent = nullptr);
  void loadFields(const TfinfoFields& fields) override;
  void storeFields(TfinfoFields& fields) override;

  QLineEdit* Edit1;
  QPushButton* Button1;  // "Okay"
  QPushButton* Button2;  // "Cancel"

 private:
  QString result_ = QStringLiteral("-1");
};

FieldDialog* createsrvinfo(QWidget* parent);
FieldDialog* createfinfo(QWidget* parent);
