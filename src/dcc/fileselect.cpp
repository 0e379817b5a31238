/*
 * Asks through the dialog which files to send, keeps the answers, and hands each name to
 * DccSends::dccsendfile in turn, both entry points differing only in the nick the dialog opens
 * with.
 */
#include "dcc/fileselect.h"

#include "dcc/dccdialogs.h"
#include "dcc/dccsend.h"
#include "platform/dialogs.h"

FileSelect::FileSelect(Dialogs& dialogs, DccSends& sends, const QString& receivedfolder)
    : fileselectfolder(receivedfolder), dialogs_(dialogs), sends_(sends) {}

void FileSelect::ToolButton6Click() { choose(fileselectnick); }

void FileSelect::sendfilesto(const QString& nick) { choose(nick); }

void FileSelect::choose(const QString& nick) {
  TfileselectformFields fields;
  fields.DirectoryListBox1 = fileselectfolder;
  fields.Edit1 = nick;
  fileselection.clear();
  // A cancelled dialog leaves the kept nick and folder as they were, but the old selection is
  // already gone.
  if (!dialogs_.execDialog(fields)) return;
  fileselectnick = fields.fileselectnick;
  fileselectfolder = fields.fileselectfolder;
  fileselection = fields.fileselection;
  // A copy: an offer may run the event loop.
  const QStringList names = fileselection;
  const QString to = fileselectnick, folder = fileselectfolder;
  for (const QString& name : names) sends_.dccsendfile(to, name, false, folder);
}
