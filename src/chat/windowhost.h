#pragma once
// The seam through which the window builders get a window's controls: the UI builds widgets,
// tests and a client without a screen get plain objects carrying the same values as properties.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/textmeasurer.h"

class NickListModel;
class Tchattext;

// What a builder asks for. The controls are built hidden; sizes in pixels.
struct Windowdesign {
  int kind = 0;          // windowkinds: channel, private or DCC chat
  QString title;         // the title bar's caption
  int inputheight = 20;  // the input line (channel windows; the others fill their bottom bar)
  int barheight = 20;    // the bottom bar of a private or DCC chat
  int controlheight = 22;
  FontSpec inputfont;
  // Channel windows: the nick list's entries, and the own nick the list marks.
  NickListModel* nicks = nullptr;
  std::function<QString()> mynick;
};

struct Windowcontrols {
  QPointer<QObject> panel, titlepanel, sidepanel, splitter, controlpanel, centerpanel, viewholder, nicklist,
      textentry, control;
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // The window's control tree, hidden; the outer panel owns the rest.
  virtual Windowcontrols buildwindow(const Windowdesign& design) = 0;
  // The view that createchatview made shows in the view holder.
  virtual void showview(const Windowcontrols& controls, Tchattext* view) = 0;
  virtual void settitle(QObject* titlepanel, const QString& caption) = 0;
};

// Controls as plain objects named as the record's fields, with the properties "caption",
// "height", "width", "Tag" and "visible".
class PlainWindowHost final : public WindowHost {
 public:
  Windowcontrols buildwindow(const Windowdesign& design) override;
  void showview(const Windowcontrols&, Tchattext*) override {}
  void settitle(QObject* titlepanel, const QString& caption) override;
};
