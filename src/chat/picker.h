#pragma once
// The window picker's logic: hover tracking, scrolling by whole rows, and the mouse-down handling
// that shows, closes and tiles windows. The rows are drawn into `pickerbuffer` (pickerdraw.cpp);
// the widgets that show the buffer and hold the window panels stay behind two small seams, so all
// of it runs without a screen.
#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <array>
#include <vector>

#include "chat/channelleave.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"

class QPainter;

// What the picker does to the window panels and the page panels of the main window. Panels are
// identified by the record's `panel`; a null panel is never passed.
class PanelHost {
 public:
  virtual ~PanelHost() = default;
  // Client-aligned (fills the chat area) and visible.
  virtual void showaligned(QObject* panel) = 0;
  // Hidden and client-aligned again.
  virtual void hide(QObject* panel) = 0;
  // Loses its alignment and takes these bounds in the chat area; its visibility is unchanged.
  virtual void setbounds(QObject* panel, const QRect& bounds) = 0;
  virtual void makevisible(QObject* panel) = 0;
  virtual bool isvisible(QObject* panel) const = 0;
  // The chat area that tiles share: the main window's master panel less its status bar.
  virtual QSize tilearea() const = 0;
  // The 1-pixel frame around a tiled window's panel.
  virtual void showtileframe(QObject* panel) = 0;
  virtual void hidetileframe() = 0;
  virtual void focusinput(Tpickeritem& item) = 0;
  // The colour of the four frame panels.
  virtual void settileframecolor(const QColor& color) = 0;
};

// The bounds of n tiles in a chat area of w x h, slot 1 first; empty for fewer than two tiles.
std::vector<QRect> tilelayout(int n, int w, int h);

// The picker's state and logic; the widget `TPickerpanel` shows it and forwards the mouse.
class Picker : public QObject, public PickerControl {
  Q_OBJECT
 public:
  static constexpr int rowheight = 22;

  // Attaches itself to the window list, whose closes and clean-ups click and repaint it.
  Picker(WindowList& windows, ChannelLeave& leave);
  Picker(const Picker&) = delete;
  Picker& operator=(const Picker&) = delete;

  // The widgets that carry the panels; without one, panel calls do nothing.
  void sethost(PanelHost* host) { host_ = host; }
  // The picker's size on screen, kept by the picker widget.
  void setsize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Drawing: `Paint` draws the whole picker into `pickerbuffer` and copies it to the screen;
  // `drawpicker` only draws (for a widget that is already painting).
  void Paint();
  void drawpicker();
  // Rebuilds the poster background at the picker's size (after a size or poster change).
  void Resize();
  const QImage& pickerbackground() const { return pickerbackground_; }
  // The row icons `pickicon0`..`pickicon9`, made at start-up.
  void loadpickericons();
  const QImage& pickerbuffer() const { return pickerbuffer_; }

  // What the window list asks: a click without modifier keys, and a repaint.
  void simulatedmousedown(int x, int y, bool right) override;
  void repaintpicker() override { Paint(); }

  int pickerrowat(int y) const;
  void clearhotrows(int y = 0);
  void surf(int y);
  void wmmousemove(int x, int y);
  void cmmouseleave();

  void pickerscrollup();
  void pickerscrolldown();
  void resetpickerscroll() override;
  void updatepickerscroller();
  bool scrollervisible() const { return scrollervisible_; }

  // y names the row (y div 22 + `pickertop`) wherever it is, as simulated clicks need; the picker
  // widget passes on only clicks on whole visible rows.
  void pickermousedown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void tilewindows();
  int highestpickerstate() const;
  void renumbertiles(int slot, int removedstate);
  QObject* findtilepanel(int state);
  void settingspageshown();
  // Puts a page on screen alone, as the start-up does with the "Settings" page.
  void showpage(QObject* panel) {
    if (host_ && panel) host_->showaligned(panel);
  }

  // The width that fits every row's caption, as the picker splitter's double-click sets it: category
  // rows caption + 34, window rows caption + 41, each in the font it is drawn in; "Server Msgs." is
  // not measured. 0 with no row to measure.
  int pickerfitwidth() const;

  // `tleft`'s Tag: the list index of the row whose window is framed, -1 when no frame is shown.
  int tileframetag() const { return tileframetag_; }

  void settileframecolor(const QColor& color) {
    if (host_) host_->settileframecolor(color);
  }

  // The poster (its last row is the colour scheme), set by `loadposter`.
  QImage posterbitmap;
  bool posterok = false;
  bool posterstretch = false;
  // The row colours of the plain look, used while no poster is loaded.
  void setdefaultcolours();
  QColor pickertextcolor, pickerselcolor, pickerseltextcolor, pickertilecolor, pickertiletextcolor;
  QColor buttonface, btnhighlight, btnshadow, dkshadow;

 signals:
  // The buffer was drawn: copy it to the screen now.
  void copytoscreen();
  // The spin button `scroller` is to be shown or hidden (then the status bar is laid out).
  void setscrollervisible(bool visible);
  // The "Settings" page is visible: the hook of its active settings page runs.
  void activesettingspageshown();

 private:
  WindowList& windows() const { return windows_; }
  static bool iswindowrow(const Tpickeritem& item);
  void hidetileframe();
  void hidepanel(Tpickeritem& item);
  void showpanel(Tpickeritem& item);
  void showrow(Tpickeritem& item, int index);

  // pickerdraw.cpp
  void loadpickericon(int rowcode);
  void drawcaption(QPainter& p, const Tpickeritem& item, int index, const QColor& color);
  static QFont captionfont(const Tpickeritem& item);
  void drawpickerrow(int index);
  void drawpickerrowhot(int index);
  void drawpickerrowselected(int index);
  void drawpickerrowtiled(int index);
  void drawbox(int index, const QColor& fill, const QColor& caption);
  void drawbevel(QPainter& p, const Tpickeritem& item, int index, const QColor& topleft,
                 const QColor& bottomright);
  int rowtop(int index) const;

  WindowList& windows_;
  ChannelLeave& leave_;
  PanelHost* host_ = nullptr;
  int width_ = 0, height_ = 0;
  int tileframetag_ = -1;
  bool scrollervisible_ = false;
  QImage pickerbuffer_;
  QImage pickerbackground_;
  QImage pickericon_;
  std::array<QImage, 10> pickicons_;
};
