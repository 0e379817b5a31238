#include "dcc/dccdialogs.h"

#include <QFileInfo>
#include <QVariantMap>

#include "platform/dialogs.h"

ResumeButton resumebutton(const QString& folder, const QString& rfilename, const QString& rfilesize) {
  QString dir = folder;
  if (!dir.endsWith('/')) dir += '/';
  const QFileInfo file(dir + rfilename);
  if (rfilename.isEmpty() || !file.isFile() || file.size() >= rfilesize.toLongLong()) return {};
  return {true, "Resume from " + QString::number(file.size()) + " bytes."};
}

void askreceivefile(Dialogs& dialogs, TreceivefileformFields& f) {
  QVariantMap m{{"Label1", f.Label1},
                {"Label3", f.Label3},
                {"Label4", f.Label4},
                {"Label6", f.Label6},
                {"DirectoryListBox1", f.DirectoryListBox1},
                {"rfilename", f.rfilename},
                {"rfilesize", f.rfilesize},
                {"rfileresult", f.rfileresult}};
  dialogs.execDialog(TreceivefileformFields::classname, m);
  f.rfileresult = m.value("rfileresult", 0).toInt();
  f.filesavefolder = m.value("filesavefolder").toString();
}

void askchatrequest(Dialogs& dialogs, TchatrequestformFields& f) {
  QVariantMap m{{"Label1", f.Label1}, {"chatrequestresult", f.chatrequestresult}};
  dialogs.execDialog(TchatrequestformFields::classname, m);
  f.chatrequestresult = m.value("chatrequestresult", 0).toInt();
}
