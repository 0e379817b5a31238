#pragma once
// The whole client on a temporary program folder, with a fake clock, scripted dialogs and a font
// of fixed widths. No widget.
#include <QTemporaryDir>
#include <memory>

#include "app/client.h"
#include "platform/textmeasurer.h"
#include "support/fakeclock.h"
#include "support/recordingbrowser.h"
#include "support/recordingsoundplayer.h"
#include "support/scripteddialogs.h"
#include "support/scriptedpopups.h"

class TestClient {
 public:
  // files: relative name -> content, written into the program folder before the client exists.
  explicit TestClient(const QMap<QString, QByteArray>& files = {});
  ~TestClient();

  Client& operator*() { return *client_; }
  Client* operator->() { return client_.get(); }
  Client& client() { return *client_; }
  FakeClock& clock() { return clock_; }
  ScriptedDialogs& dialogs() { return dialogs_; }
  // Where the chat menu pops up.
  ScriptedPopups& popups() { return popups_; }
  FixedTextMeasurer& measurer() { return measurer_; }
  // Owned by the client; what it records stands in for a started browser.
  RecordingBrowser& browser() { return *browser_; }
  // Owned by the client; it plays nothing and records what it was asked to play.
  RecordingSoundPlayer& player() { return *player_; }
  QString folder() const { return dir_.path() + '/'; }
  // Writes a file into the program folder (folders made as needed).
  void writeFile(const QString& relative, const QByteArray& content);
  QByteArray readFile(const QString& relative) const;

 private:
  QTemporaryDir dir_;
  FakeClock clock_;
  ScriptedDialogs dialogs_;
  ScriptedPopups popups_;
  FixedTextMeasurer measurer_{8};
  std::unique_ptr<Client> client_;
  RecordingBrowser* browser_ = nullptr;
  RecordingSoundPlayer* player_ = nullptr;
};
