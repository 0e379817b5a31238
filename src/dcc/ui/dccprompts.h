#pragma once
// The two prompts an incoming DCC offer opens: "Receiving File" with its save folder and the
// Resume button, and "DCC Chat Request".
#include "base/ui/fielddialog.h"
#include "dcc/dccdialogs.h"

class QLabel;
class QPushButton;
class QTreeView;
class QFileSystemModel;

class Treceivefileform final : public TypedDialog<TreceivefileformFields> {
  Q_OBJECT
 public:
  explicit Treceivefileform(QWidget* parent = nullptr);
  void loadFields(const TreceivefileformFields& fields) override;
  void storeFields(TreceivefileformFields& fields) override;

  // The folder chosen in the folder list; choosing one runs the change handler.
  QString folder() const { return folder_; }
  void setfolder(const QString& folder);
  void DirectoryListBox1Change();

  QLabel* Label1;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label6;
  QLabel* Label2;
  QLabel* Label5;
  QTreeView* DirectoryListBox1;
  QPushButton* Button1;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;

 private:
  void answer(int result);
  QFileSystemModel* folders_;
  QString folder_;
  QString rfilename_, rfilesize_;
  int result_ = 0;
};

class Tchatrequestform final : public TypedDialog<TchatrequestformFields> {
  Q_OBJECT
 public:
  explicit Tchatrequestform(QWidget* parent = nullptr);
  void loadFields(const TchatrequestformFields& fields) override;
  void storeFields(TchatrequestformFields& fields) override { fields.chatrequestresult = result_; }

  QLabel* Label1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;

 private:
  int result_ = 0;
};

FieldDialog* createreceivefileform(QWidget* parent);
FieldDialog* createchatrequestform(QWidget* parent);
