#pragma once
// The main window: the picker at the left, a splitter, and masterpanel with one page per
// category above the status bar. It builds the frame, owns the client, and runs the client's
// start-up when first shown and its shutdown when closed.
#include <QMainWindow>
#include <memory>

#include "app/ui/qtdialogs.h"
#include "base/ui/settingsbinder.h"
#include "commands/ui/chatmenuview.h"
#include "platform/clock.h"
#include "platform/shutdownsignals.h"
#include "platform/textmeasurer.h"

class Client;
class QComboBox;
class QMenu;
class QTabWidget;
class QToolButton;
class Txsplitter;
class TPickerpanel;
class PickerScroller;
class WidgetPanelHost;
class WidgetWindowHost;
class ServersPage;
class IgnorePage;

class Tmainform : public QMainWindow {
  Q_OBJECT
 public:
  explicit Tmainform(const QString& programFolder, QWidget* parent = nullptr);
  ~Tmainform() override;

  Client& client() { return *client_; }
  QtDialogs& dialogs() { return dialogs_; }
  QComboBox* statuslist() const { return statuslist_; }
  TPickerpanel* picker() const { return picker_; }

  // The toolbar buttons "Exit Program" and "Clear Status List".
  void ToolButton33Click();
  void ToolButton1Click();

 protected:
  // The first show puts the window on screen and then runs the start-up, so the messages it may
  // open (a missing server list, the folder editor) stand over the window, not before it.
  void setVisible(bool visible) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FormShow();
  void FormClose();
  void buildframe();
  void statuslistChange();
  void showservermsgview();
  void applyplacement();
  void storeplacement();
  // The picker's frame: resize, the status bar beside the spin button, and the settings pages'
  // hooks.
  void FormResize();
  void layoutstatusbar();
  void settingstabChange();
  void activesettingspageshown();

  SystemClock clock_;
  FontTextMeasurer measurer_;
  QtDialogs dialogs_;
  QtPopups popups_;
  // Declared before the client, so the panels' seam outlives it.
  std::unique_ptr<WidgetPanelHost> panelhost_;
  std::unique_ptr<WidgetWindowHost> windowhost_;
  std::unique_ptr<Client> client_;
  SettingsBinder binder_;
  // The session ending closes the window, which runs the same shutdown as the close box.
  ShutdownSignals shutdownsignals_;

  QWidget* pickerholder_ = nullptr;
  TPickerpanel* picker_ = nullptr;
  PickerScroller* scroller_ = nullptr;
  Txsplitter* pickersplitter_ = nullptr;
  QWidget* masterpanel_ = nullptr;
  QWidget* pages_ = nullptr;  // holds the category pages
  QWidget* settingspanel_ = nullptr;
  QTabWidget* settingstab_ = nullptr;
  QWidget* Panel35_ = nullptr;  // the Server Msgs. page
  QWidget* channelpanel_ = nullptr;
  QWidget* privatechatpanel_ = nullptr;
  QWidget* dccchatpanel_ = nullptr;
  QWidget* filepanel_ = nullptr;
  QWidget* statuspanel_ = nullptr;
  QComboBox* statuslist_ = nullptr;
  QToolButton* ToolButton1_ = nullptr;
  QToolButton* ToolButton33_ = nullptr;
  ServersPage* serverspage_ = nullptr;
  IgnorePage* ignorepage_ = nullptr;
};
