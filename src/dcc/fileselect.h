#pragma once
// The choice of files to offer: the Sending tab's "Send a File" and the chat menu's sending of
// files, through the dialog "Select Files for DCC Send". The nick and the folder are kept from one
// use to the next.
#include <QString>
#include <QStringList>

class Dialogs;
class DccSends;

class FileSelect {
 public:
  // fileselectfolder starts as receivedfolder.
  FileSelect(Dialogs& dialogs, DccSends& sends, const QString& receivedfolder);

  // "Send a File": every chosen file is offered to the nick, in order.
  void ToolButton6Click();
  // The same with a nick written into the dialog first (the chat menu).
  void sendfilesto(const QString& nick);

  QString fileselectnick;
  QString fileselectfolder;
  QStringList fileselection;

 private:
  void choose(const QString& nick);

  Dialogs& dialogs_;
  DccSends& sends_;
};
