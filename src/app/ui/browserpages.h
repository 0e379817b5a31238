#pragma once
// The "Misc" settings page with the group "Web Browser", and the "About" page with the help and
// web site links.
#include <QWidget>

class AppDir;
class Dialogs;
class Posters;
class TWwwDde;
struct Settings;
class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class SettingsBinder;

class MiscPage : public QWidget {
  Q_OBJECT
 public:
  MiscPage(Settings& settings, Posters& posters, TWwwDde& wwwdde, Dialogs& dialogs, const AppDir& dir,
           SettingsBinder& binder, QWidget* parent = nullptr);

  void RadioButton10Click();  // "Use Default Browser"
  void Button1Click();        // "Find"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showposters();
  Posters& posters_;
  TWwwDde& wwwdde_;
  Dialogs& dialogs_;
  const AppDir& dir_;
  QLineEdit* Edit21_ = nullptr;
  QListWidget* FileListBox1_ = nullptr;
  QCheckBox* CheckBox13_ = nullptr;
  QWidget* Image2_ = nullptr;
  QFrame* Shape2_ = nullptr;
};

class AboutPage : public QWidget {
  Q_OBJECT
 public:
  static const QString websiteaddress;
  AboutPage(TWwwDde& wwwdde, QWidget* parent = nullptr);

  void Label19Click();  // "here.": the local help page
  void Label7Click();   // the web site address

 private:
  TWwwDde& wwwdde_;
};
