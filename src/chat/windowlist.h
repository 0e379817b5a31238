#pragma once
// The window list: six category rows and every window record, in the picker's order:
// "Settings", "Server Msgs.", "Public Chat", channels, "Private Chat", private chats, "DCC Chat",
// DCC chats, "Files". "Server Msgs." is always at index 1.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "chat/pickeritem.h"

class ChatLogs;

// The page panels of the six category rows, in row order; unset pages stay null.
struct CategoryPages {
  QObject* settings = nullptr;
  QObject* servermsgs = nullptr;
  QObject* publicchat = nullptr;
  QObject* privatechat = nullptr;
  QObject* dccchat = nullptr;
  QObject* files = nullptr;
};

// What the window list asks of the picker, which is built on the list and attaches itself.
class PickerControl {
 public:
  virtual ~PickerControl() = default;
  // A simulated mouse-down: x, y relative to the first visible row, right button or left.
  virtual void simulatedmousedown(int x, int y, bool right) = 0;
  virtual void resetpickerscroll() = 0;
  // A row's look changed outside the picker (an unseen mark): draw the picker now.
  virtual void repaintpicker() = 0;
};

class WindowList {
 public:
  WindowList();
  ~WindowList();
  WindowList(const WindowList&) = delete;
  WindowList& operator=(const WindowList&) = delete;

  // Creates the list with its six category rows. Called once, before any window is built.
  void pickersetup(const CategoryPages& pages);
  void pickersetup() { pickersetup(CategoryPages{}); }

  int size() const { return int(items_.size()); }
  Tpickeritem* at(int index) const { return items_[size_t(index)].get(); }
  int indexOf(const Tpickeritem* item) const;
  // Inserts a new window record after the last row of its own window code or its category's code
  // and takes ownership. Returns its index.
  int insertwindow(std::unique_ptr<Tpickeritem> item);

  Tpickeritem* findchannelitem(const QString& name) const;
  Tpickeritem* findprivateitem(const QString& nick) const;
  Tpickeritem* findpickeritembypanel(const QObject* panel) const;
  Tpickeritem* findpickeritembychattext(const Tchattext* view) const;
  // The record with this id while it is in the list; null once it was closed.
  Tpickeritem* findbyid(quint64 id) const;

  void closechannelwindow(const QString& name);
  void closeprivatechat(const QString& nick);
  void closedccchat(const QString& nick);
  // Destroys one window record. Unless quiet, first moves the selection to a neighbouring row as
  // a click on the picker would.
  void closepickeritem(Tpickeritem* item, bool quiet);
  // At shutdown: every window closed quietly, last first; category rows only leave the list.
  void closeallwindows();
  // The disconnect clean-up: every window record closed quietly, last first; the rows stay.
  void closechatwindows();

  int pickertop = 0;  // index of the first visible row of the picker

  // The picker; without one, clicks and repaints go nowhere.
  void attachpicker(PickerControl* picker) { picker_ = picker; }
  void simulatepickerclick(int x, int y, bool right) {
    if (picker_) picker_->simulatedmousedown(x, y, right);
  }
  void repaintpicker() {
    if (picker_) picker_->repaintpicker();
  }

  // The chat logs, which a close ends with their closing lines; without them a log only closes.
  void attachlogs(ChatLogs* logs) { logs_ = logs; }

  // Hooks of the areas a close reaches that are not built yet. Unset hooks do nothing.
  struct Hooks {
    // A file-server chat gave back its slot.
    std::function<void()> releasefileserverslot;
  } hooks;

 private:
  void destroyrecord(int index);
  PickerControl* picker_ = nullptr;
  ChatLogs* logs_ = nullptr;
  quint64 lastid_ = 0;
  std::vector<std::unique_ptr<Tpickeritem>> items_;
};
