#pragma once
// The Themes page (`TabSheet11`): the theme editor's toolbar, property chooser and editors on the
// left, the live preview on the right. What a control does is the editor's (chat/themeeditor.h).
#include <QWidget>

#include <QImage>
#include <QPointer>
#include <functional>

#include "chat/mirccolor.h"
#include "chat/nicklistmodel.h"
#include "chat/themeeditor.h"

class ChatTextWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class Tnicklistbox;
class Ttextentry;

// The palette picture (`Image1`): a press or a drag with the left button picks the colour under it.
class ThemePalette : public QWidget {
  Q_OBJECT
 public:
  explicit ThemePalette(QWidget* parent = nullptr);
  const QImage& image() const { return image_; }

 signals:
  void picked(ColorValue color);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void pick(const QPoint& at);
  QImage image_;
  bool themepalettedrag_ = false;
};

class ThemePage : public QWidget {
  Q_OBJECT
 public:
  ThemePage(ThemeEditor& editor, std::function<QString()> mynick, QWidget* parent = nullptr);
  ~ThemePage() override;

  ThemeEditor& editor() { return editor_; }
  ChatTextWidget* preview() const { return previewview_; }

  QToolButton *ToolButton34, *ToolButton35, *ToolButton36, *ToolButton39;
  QLabel *Label28, *Label24, *tiptext, *Label15, *Panel10caption;
  QComboBox *ComboBox3, *ComboBox2;
  QWidget *Panel14, *Panel15, *Panel16, *Panel17, *Panel13, *usepanel, *tipholder, *Panel10, *Shape1;
  ThemePalette* Image1;
  QPushButton *Button9, *Button7, *Button8, *Button11;
  QRadioButton *ddy, *ddn;
  QLineEdit *Edit4, *Edit3;
  QSlider* TrackBar1;
  QListWidget *fontlist, *tilelist, *uselist;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildleft();
  void buildpreview();
  void previewchanged();
  void showeditor();
  void showuses();
  void showswatch();
  void ComboBox2Change(int kind);

  ThemeEditor& editor_;
  QPointer<ThemeEditor> alive_;
  std::function<QString()> mynick_;
  QString listednick_;
  NickListModel samplenicks_;
  QWidget* previewroot_ = nullptr;
  QWidget* previewholder_ = nullptr;
  Tnicklistbox* previewnicklist_ = nullptr;
  Ttextentry* previewtextentry_ = nullptr;
  ChatTextWidget* previewview_ = nullptr;
  bool showing_ = false;
};
