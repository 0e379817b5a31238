#pragma once
// Posters: bitmaps in the program folder's `posters` that the window picker shows behind its rows.
// The last pixel row of a poster is not picture but the picker's colour scheme. Also the colour of
// the tile frame, picked from a palette picture on the same settings page.
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include "chat/mirccolor.h"

class AppDir;
class Picker;
class StatusList;

class Posters : public QObject {
  Q_OBJECT
 public:
  // The poster name that means "no poster"; loading it fails without a status line.
  static constexpr char noposter[] = "fl2xfvc.dcm";

  Posters(Picker& picker, const AppDir& dir, StatusList& status);

  // Start-up, after `MISC/lastposter` and `MISC/useposter` were read: the current poster and the
  // file list.
  void startup();
  // `MISC/lastposter`: the name read at start-up, and the name to store at exit.
  void setreadposter(const QString& name) { readposter_ = name; }
  QString savedposter() const;

  // Loads a poster and its colour scheme into the picker, or sets the plain look. No repaint.
  void loadposter(const QString& name);
  // The file name of the last poster that loaded.
  QString lastposter;

  // The file list `FileListBox1` ("*.bmp" in `posters`) and its selected entry (-1 none).
  QStringList FileListBox1;
  int FileListBox1index = -1;
  // "Don't use a Poster"; the handler runs after the box changed.
  bool CheckBox13 = false;
  void FileListBox1Click();
  void CheckBox13Click();
  void Button15Click();  // "Refresh List"

  // The palette picture `Image2` and the swatch `Shape2` of the tile-frame colour.
  QImage Image2;
  ColorValue Shape2 = 0;
  bool tilepalettedrag = false;
  void Image2MouseDown(int x, int y);
  void Image2MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image2MouseUp();
  void settileframecolor(ColorValue color);
  // Start-up: the frame and the swatch take `MISC/tileframecolor`.
  void loadtileframecolor(ColorValue color);
  ColorValue tileframecolor() const { return tileframecolor_; }

 signals:
  // The page's controls are to show the values above again.
  void changed();

 private:
  void selectlastposter();
  void repaintpicker();
  void notify() { emit changed(); }

  Picker& picker_;
  const AppDir& dir_;
  StatusList& status_;
  // The name read at start-up, stored again when no poster loads in this run.
  QString readposter_;
  ColorValue tileframecolor_ = 0;
};

// The palette the tile-frame colour is picked from: our own grid of hues and greys.
QImage makepalette();
