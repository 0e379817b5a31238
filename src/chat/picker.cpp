#include "chat/picker.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "chat/windowlist.h"

namespace {

bool isservermsgs(const Tpickeritem& item) {
  return item.isCategory() && item.caption == QLatin1String("Server Msgs.");
}

// Rows whose `shown` flag means something: windows and the server-messages page.
bool tracksshown(const Tpickeritem& item) { return !item.isCategory() || isservermsgs(item); }

}  // namespace

std::vector<QRect> tilelayout(int n, int w, int h) {
  const int half = w / 2, h2 = h / 2, h3 = h / 3, h4 = h / 4;
  std::vector<QRect> r;
  auto column = [&r](int left, int width, int count, int height) {
    for (int k = 0; k < count; ++k) r.emplace_back(left, k * height, width, height);
  };
  switch (n) {
    case 2:
      r = {QRect(0, 0, w, h2), QRect(0, h - h2, w, h2)};
      break;
    case 3:
      column(0, w, 3, h3);
      break;
    case 4:
      column(0, half, 2, h2);
      column(half, half, 2, h2);
      break;
    case 5:
      column(0, half, 2, h2);
      column(half, half, 3, h3);
      break;
    case 6:
      column(0, half, 3, h3);
      column(half, half, 3, h3);
      break;
    case 7:
      column(0, half, 3, h3);
      column(half, half, 4, h4);
      break;
    case 8:
      column(0, half, 4, h4);
      column(half, half, 4, h4);
      break;
    default:
      break;
  }
  return r;
}

Picker::Picker(WindowList& windows, ChannelLeave& leave) : windows_(windows), leave_(leave) {
  windows_.attachpicker(this);
  const QPalette pal = QGuiApplication::palette();
  buttonface = pal.color(QPalette::Button);
  btnhighlight = pal.color(QPalette::Light);
  btnshadow = pal.color(QPalette::Dark);
  dkshadow = pal.color(QPalette::Shadow);
  setdefaultcolours();
}

void Picker::setdefaultcolours() {
  const QPalette pal = QGuiApplication::palette();
  pickertextcolor = pal.color(QPalette::ButtonText);
  pickerselcolor = pal.color(QPalette::Highlight);
  pickerseltextcolor = Qt::white;
  pickertilecolor = btnshadow;
  pickertiletextcolor = Qt::white;
}

bool Picker::iswindowrow(const Tpickeritem& item) {
  return item.rowcode == rowcodes::channelwindow || item.rowcode == rowcodes::dccwindow ||
         item.rowcode == rowcodes::privatewindow;
}

void Picker::setsize(int width, int height) {
  width_ = width;
  height_ = height;
}

void Picker::Paint() {
  drawpicker();
  emit copytoscreen();
}

void Picker::simulatedmousedown(int x, int y, bool right) {
  pickermousedown(right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, x, y);
}

int Picker::pickerrowat(int y) const {
  const int slot = y / rowheight;
  const int lastvisible = int(std::trunc(double(height_) / rowheight - 1));
  const int index = slot + windows().pickertop;
  return slot <= lastvisible && index >= 0 && index < windows().size() ? slot : -1;
}

void Picker::clearhotrows(int) {
  bool any = false;
  WindowList& list = windows();
  for (int i = 0; i < list.size(); ++i) {
    if (list.at(i)->state == 1) {
      list.at(i)->state = 0;
      any = true;
    }
  }
  if (any) Paint();
}

void Picker::surf(int y) {
  const int slot = pickerrowat(y);
  if (slot == -1) {
    clearhotrows(y);
    return;
  }
  const int index = slot + windows().pickertop;
  Tpickeritem* row = windows().at(index);
  if (row->state == 1) return;
  clearhotrows(y);
  if (row->state == 0) {
    row->state = 1;
    Paint();
  }
  if (row->state > 9 && !row->isCategory() && tileframetag_ != index) {
    if (host_ && row->panel) host_->showtileframe(row->panel);
    tileframetag_ = index;
  }
}

void Picker::wmmousemove(int x, int y) {
  if (x > width_ - 8) return;
  const int slot = pickerrowat(y);
  if (slot == -1) {
    surf(y);
    return;
  }
  const Tpickeritem& row = *windows().at(slot + windows().pickertop);
  const bool inmargin = iswindowrow(row) ? x < 15 : (!isservermsgs(row) && x < 2);
  if (inmargin)
    clearhotrows(y);
  else
    surf(y);
}

void Picker::hidetileframe() {
  if (host_) host_->hidetileframe();
  tileframetag_ = -1;
}

void Picker::cmmouseleave() {
  hidetileframe();
  clearhotrows();
}

void Picker::pickerscrollup() {
  if (windows().pickertop == 0) return;
  --windows().pickertop;
  Paint();
}

void Picker::pickerscrolldown() {
  if (windows().pickertop < windows().size() - height_ / rowheight) {
    ++windows().pickertop;
    Paint();
  }
}

void Picker::resetpickerscroll() {
  clearhotrows();
  windows().pickertop = 0;
  Paint();
}

void Picker::updatepickerscroller() {
  scrollervisible_ = windows().pickertop > 0 || windows().size() > height_ / rowheight;
  emit setscrollervisible(scrollervisible_);
}

// Every panel the picker hides leaves the screen, so its window counts as not shown: new text then
// marks its row. Keeping `shown` true for a hidden window would lose those marks.
void Picker::hidepanel(Tpickeritem& item) {
  if (host_ && item.panel) host_->hide(item.panel);
  item.shown = false;
}

// The counterpart of hidepanel: a panel back on screen counts as shown again, also where a tile set
// dissolves and puts a hidden shown window back on screen.
void Picker::showpanel(Tpickeritem& item) {
  if (host_ && item.panel) host_->showaligned(item.panel);
  if (tracksshown(item)) item.shown = true;
}

int Picker::highestpickerstate() const {
  int highest = 0;
  for (int i = 0; i < windows().size(); ++i) highest = std::max(highest, windows().at(i)->state);
  return highest;
}

void Picker::settingspageshown() {
  if (!host_) return;
  for (int i = 0; i < windows().size(); ++i) {
    const Tpickeritem& row = *windows().at(i);
    if (row.rowcode == rowcodes::settings && row.panel && host_->isvisible(row.panel))
      emit activesettingspageshown();
  }
}

QObject* Picker::findtilepanel(int state) {
  QObject* panel = nullptr;
  for (int i = 0; i < windows().size(); ++i) {
    Tpickeritem& row = *windows().at(i);
    if (row.state == state) panel = row.panel;
    if (row.state < 10 && row.state != 2) hidepanel(row);
  }
  return panel;
}

void Picker::tilewindows() {
  const QSize area = host_ ? host_->tilearea() : QSize();
  std::array<QObject*, 8> panels{};
  for (int k = 0; k < 8; ++k) panels[size_t(k)] = findtilepanel(10 + k);
  const int n = highestpickerstate() - 9;
  if (n < 0) {
    settingspageshown();
    return;
  }
  for (int i = 0; i < windows().size(); ++i)
    if (windows().at(i)->state == 2) hidepanel(*windows().at(i));
  const std::vector<QRect> bounds = tilelayout(n, area.width(), area.height());
  if (host_) {
    for (size_t k = 0; k < bounds.size(); ++k)
      if (panels[k]) host_->setbounds(panels[k], bounds[k]);
    for (size_t k = 0; k < bounds.size(); ++k)
      if (panels[k]) host_->makevisible(panels[k]);
  }
  // The tiles are on screen again, so their windows count as shown (see hidepanel).
  for (int i = 0; i < windows().size() && !bounds.empty(); ++i) {
    Tpickeritem& row = *windows().at(i);
    if (row.state > 9 && row.state - 10 < int(bounds.size()) && tracksshown(row)) row.shown = true;
  }
  settingspageshown();
}

void Picker::renumbertiles(int, int removedstate) {
  WindowList& list = windows();
  for (int i = 0; i < list.size(); ++i)
    if (list.at(i)->state > removedstate) --list.at(i)->state;
  Tpickeritem* shownrow = nullptr;
  Tpickeritem* first = nullptr;
  for (int i = 0; i < list.size(); ++i) {
    if (list.at(i)->state == 2) shownrow = list.at(i);
    if (list.at(i)->state == 10) first = list.at(i);
  }
  const int highest = highestpickerstate();
  if (shownrow && highest == 10) {
    first->state = 0;
    Paint();
    tilewindows();
    showpanel(*shownrow);
  } else if (!shownrow && highest == 10) {
    first->state = 2;
    Paint();
    showpanel(*first);
  } else if (shownrow) {
    // The shown row keeps state 2 so that a left click on it shows it alone again; its panel
    // makes room for the tiles.
    hidepanel(*shownrow);
  }
}

void Picker::pickermousedown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int, int y) {
  // Simulated clicks name rows by list index, and the row may be scrolled out of view above or
  // below: a window closed there must still hand the selection on and leave the tile set. Real
  // clicks are kept to the visible rows by the picker widget.
  const int slot = y / rowheight;
  WindowList& list = windows();
  const int index = slot + list.pickertop;
  if (index < 0 || index >= list.size()) return;
  Tpickeritem* r = list.at(index);

  if (button == Qt::RightButton) {
    if (r->state == 0 || r->state == 2) return;
    if (r->state == 1) {
      int highest = highestpickerstate();
      Tpickeritem* shownrow = nullptr;
      for (int i = 0; i < list.size() && !shownrow; ++i)
        if (list.at(i)->state == 2) shownrow = list.at(i);
      // A row that will get no tile slot (eight tiles already, or nothing on screen to tile with)
      // is left as it is: clearing its mark would hide new text in a window that is not on screen.
      if (highest == 17) return;
      if (highest < 10 && !shownrow) {
        tilewindows();
        return;
      }
      if (!r->isCategory() || isservermsgs(*r)) {
        r->unseen = false;
        r->shown = true;
      }
      if (highest < 10) {
        shownrow->state = 10;
        Paint();
      }
      highest = highestpickerstate();
      if (highest > 9) {
        r->state = highest + 1;
        Paint();
      }
      tilewindows();
      return;
    }
    // A tiled row leaves the tile set.
    hidetileframe();
    const int removed = r->state;
    r->state = 1;
    renumbertiles(slot, removed);
    Paint();
    tilewindows();
    return;
  }
  if (button != Qt::LeftButton) return;

  if (shift == Qt::ControlModifier && !r->isCategory()) {
    if (r->kind == windowkinds::channel) {
      const QString channel = r->channel;
      leave_.leavechannel(channel);
      list.closechannelwindow(channel);
    } else if (r->kind == windowkinds::privatechat) {
      list.closeprivatechat(QString(r->nick));
    } else {
      list.closedccchat(QString(r->nick));
    }
    return;
  }
  showrow(*r, index);
}

void Picker::showrow(Tpickeritem& r, int index) {
  WindowList& list = windows();
  const bool marks = tracksshown(r);
  if (r.state == 2) {
    if (highestpickerstate() < 10) return;
    for (int i = 0; i < list.size(); ++i) {
      Tpickeritem& other = *list.at(i);
      if (i != index && other.state != 2) hidepanel(other);
    }
    showpanel(r);
    if (marks) {
      r.unseen = false;
      r.shown = true;
    }
    settingspageshown();
  } else if (r.state > 9) {
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i)->state <= 9) hidepanel(*list.at(i));
    tilewindows();
    return;
  } else {
    r.state = 2;
    Paint();
    showpanel(r);
    if (marks) {
      r.unseen = false;
      r.shown = true;
      if (!r.isCategory() && host_) host_->focusinput(r);
    }
    settingspageshown();
    for (int i = 0; i < list.size(); ++i)
      if (i != index) hidepanel(*list.at(i));
  }
  r.state = 2;
  for (int i = 0; i < list.size(); ++i) {
    if (i != index && list.at(i)->state == 2) {
      list.at(i)->state = 0;
      Paint();
    }
  }
}
