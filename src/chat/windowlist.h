#pragma once
// The window list: six category rows and every window record, in the picker's order:
// "Settings", "Server Msgs.", "Public Chat", channels, "Private Chat", private chats, "DCC Chat",
// DCC chats, "Files". "Server Msgs." is always at index 1.
#include <QHash>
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

// What the window list asks of the picker, which sits above the list and attaches itself.
class PickerControl {
 public:
  virtual ~PickerControl() = default;
  // A simulated mouse-down: x, y relative to the first visible row, right button or left.
  virtual void simulatedmousedown(int x, int y, bool right) = 0;
  virtual void resetpickerscroll() = 0;
  // A row's look changed outside the picker (an unseen mark): draw the picker now.
  virtual void repaintpicker() = 0;
};

// An area above that keeps records of its own beside some windows (the file server's chats) is
// told when a window goes, whoever closes it.
class WindowClosing {
 public:
  virtual ~WindowClosing() = default;
  virtual void windowclosing(const Tpickeritem& item) = 0;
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

  // Look-ups by name ignore case and cost the same however many windows are open: a server can
  // put us in thousands of channels and every line it sends looks its window up.
  Tpickeritem* findchannelitem(const QString& name) const;
  Tpickeritem* findprivateitem(const QString& nick) const;
  // The private chat with a peer's address (nick!user@host), ignoring case.
  Tpickeritem* findprivateitembyhost(const QString& userhost) const;
  // A private or DCC chat's peer changes nick or address through these, which keep the look-ups.
  void renamepeer(Tpickeritem& item, const QString& nick);
  void setpeerhost(Tpickeritem& item, const QString& userhost);
  // The open windows of a kind (windowkinds).
  int windowcount(int kind) const;

  // Windows others open without the user (channels the server joins us to, private chats from
  // new nicks) stop at these counts: far above what a user keeps open, far below what eats the
  // memory. A window the user asks for is never refused.
  static constexpr int maxchannelwindows = 500;
  static constexpr int maxprivatewindows = 300;
  // Whether others may open one more window of the kind. When not, the first refusal since the
  // count was last below the bound returns `warn` true, so the status line says it once.
  bool mayopen(int kind, bool& warn);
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

  // Told of every window record before it goes; null detaches.
  void attachclosing(WindowClosing* closing) { closing_ = closing; }

 private:
  void destroyrecord(int index);
  void addnames(Tpickeritem* item);
  void dropnames(Tpickeritem* item);
  using NameIndex = QMultiHash<QString, Tpickeritem*>;
  Tpickeritem* findin(const NameIndex& index, const QString& name) const;
  static void dropfrom(NameIndex& index, const QString& name, Tpickeritem* item);
  NameIndex channels_, privates_, privatehosts_;
  int counts_[3] = {0, 0, 0};
  bool warned_[3] = {false, false, false};
  PickerControl* picker_ = nullptr;
  ChatLogs* logs_ = nullptr;
  WindowClosing* closing_ = nullptr;
  quint64 lastid_ = 0;
  std::vector<std::unique_ptr<Tpickeritem>> items_;
};
