#pragma once
// "Import": the source to import from, the folder it is in (a folder list stands where a drive box
// and a folder list stood), the progress of the servers and the result.
#include "app/importsettings.h"
#include "base/ui/fielddialog.h"

class QFileSystemModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeView;

class Timportform final : public TypedDialog<TimportformFields> {
  Q_OBJECT
 public:
  explicit Timportform(QWidget* parent = nullptr);
  void loadFields(const TimportformFields& fields) override;
  void storeFields(TimportformFields& fields) override;

  // The folder chosen in the folder list; choosing one shows it in Label3.
  QString folder() const { return folder_; }
  void setfolder(const QString& folder);

  QLabel* Label1;
  QListWidget* clientname;
  QTreeView* wherelist;
  QLabel* Label3;
  QProgressBar* progress1;
  QPushButton* Button2;
  QPushButton* Button1;

 private:
  void Button2Click();

  QFileSystemModel* folders_;
  QString folder_;
  decltype(TimportformFields::importnow) importnow_;
};

FieldDialog* createimportform(QWidget* parent);
