#pragma once
// The choice of files to send ("Select Files for DCC Send") and the confirmation of a theme
// ("Send Theme"). A folder list stands where a drive box and a folder list stood; the file list
// shows the folder's files through the chosen name filter, matched ignoring case.
#include "base/ui/fielddialog.h"
#include "dcc/dccdialogs.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

class Tfileselectform final : public TypedDialog<TfileselectformFields> {
  Q_OBJECT
 public:
  explicit Tfileselectform(QWidget* parent = nullptr);
  void loadFields(const TfileselectformFields& fields) override;
  void storeFields(TfileselectformFields& fields) override;

  // The folder shown; choosing one runs the change handler.
  QString folder() const { return folder_; }
  void setfolder(const QString& folder);
  // The names the file list shows now, in its order.
  QStringList shownfiles() const;
  QFileSystemModel* files() const { return files_; }

  QTreeView* DirectoryListBox1;
  QListView* FileListBox1;
  QComboBox* FilterComboBox1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  void DirectoryListBox1Change();
  void FileListBox1Click();
  void Button1Click();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QFileSystemModel* folders_;
  QFileSystemModel* files_;
  QString folder_;
  bool sent_ = false;
  QString nick_;
  QStringList selection_;
};

class Tsendthemeform final : public TypedDialog<TsendthemeformFields> {
  Q_OBJECT
 public:
  explicit Tsendthemeform(QWidget* parent = nullptr);
  void loadFields(const TsendthemeformFields& fields) override;
  void storeFields(TsendthemeformFields& fields) override { fields.sendthemeresult = result_; }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  int result_ = 0;
};

FieldDialog* createfileselectform(QWidget* parent);
FieldDialog* createsendthemeform(QWidget* parent);
