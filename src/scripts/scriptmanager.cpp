/*
 * Turns the toolbar's clicks into calls on Scripts, first asking through Dialogs where a click
 * needs a file, a name or field values. A dialog left without an answer ends the handler with
 * nothing changed. Deleting and moving hand the row on as it is, since Scripts checks the range
 * itself; renaming and editing index objectlistbox here and so check it first. Editing goes from
 * the row's name to its object file, then to the dialog that fits the file's type, and ends with
 * the run-time objects being rebuilt.
 */
#include "scripts/scriptmanager.h"

#include <QFileInfo>

#include "base/constants.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "scripts/objecteditors.h"
#include "scripts/scriptdialogs.h"
#include "scripts/scriptfiles.h"

namespace {

const QString scriptfilter = QStringLiteral("VelmarIRC Script File|*.sct");

}  // namespace

void ScriptManager::ToolButton68Click() {
  const QString chosen = dialogs_.openFileName("Load Script", scripts_.scriptsfolder(), scriptfilter);
  // Scripts are always read from the scripts folder, whatever folder the file was chosen in.
  if (!chosen.isEmpty()) scripts_.loadscript(QFileInfo(chosen).fileName());
}

void ScriptManager::ToolButton69Click() {
  // The suggested path is the scripts folder plus the current name; after Create New Script that
  // name is empty and just the folder is offered.
  const QString chosen =
      dialogs_.saveFileName("Save Script", scripts_.scriptsfolder() + scripts_.currentscript, scriptfilter);
  // Trimmed twice: the outer trim takes the blanks around the whole path, the inner one those that
  // show once the folder is cut off, so "/x/ hello " becomes "hello". A path that ends in "/" has
  // no file name and stops at the next test.
  QString name = QFileInfo(chosen.trimmed()).fileName().trimmed();
  if (name.isEmpty()) return;
  // Only a script of this extension is listed by Load and found again at start-up.
  if (!name.endsWith(QLatin1String(".sct"), Qt::CaseInsensitive)) name += QLatin1String(".sct");
  // savescript makes the same test, but its plain false would not tell a bad name from a failed
  // write, and each has its own message.
  if (!issinglefilename(name)) {
    dialogs_.errorBox(constants::applicationtitle,
                      "Invalid Name.  A Script Name is one file name without control characters.");
    return;
  }
  if (!scripts_.savescript(name))
    dialogs_.errorBox(constants::applicationtitle, "The Script could not be saved as " + name + ".");
}

void ScriptManager::ToolButton72Click() { scripts_.newscript(); }

void ScriptManager::ToolButton30Click() {
  TsoaddobjectFields fields{scripts_.objectfilenames(), {}};
  // Okay without a chosen file adds nothing.
  if (!dialogs_.execDialog(fields) || fields.filename.isEmpty()) return;
  scripts_.addobject(fields.filename);
}

void ScriptManager::ToolButton62Click(int row) { scripts_.deleteobject(row); }

// At the top row there is no neighbour: row 0 would go to -1, so moveobject changes nothing and
// returns 0.
int ScriptManager::ToolButton66Click(int row) { return scripts_.moveobject(row, -1); }

int ScriptManager::ToolButton65Click(int row) { return scripts_.moveobject(row, +1); }

void ScriptManager::ToolButton71Click(int row) {
  // A row of -1, as for no selection, must stop here, before the list is indexed.
  if (row < 0 || row >= scripts_.objectlistbox.size()) return;
  const QString oldname = scripts_.objectlistbox[row].name;
  TsorenameobjectFields fields{"Selected Object Name is: " + oldname, {}};
  if (!dialogs_.execDialog(fields) || fields.newname.isEmpty()) return;
  // The list may have changed while the dialog was open: the entry is found again by its name.
  if (row >= scripts_.objectlistbox.size() || scripts_.objectlistbox[row].name != oldname) return;
  const Scripts::Renameresult r = scripts_.renameobject(row, fields.newname);
  // Only done leaves the switch. A finished rename may still have scripts that kept the old name,
  // and these are reported below.
  switch (r.result) {
    case Scripts::Renamed::exists:
      dialogs_.errorBox(constants::applicationtitle,
                        "That Script Object Name is already exists.  Select another Name.");
      return;
    case Scripts::Renamed::invalid:
      dialogs_.errorBox(constants::applicationtitle,
                        "Invalid Name.  The Name is used as a Filename: it must not hold / or \\ or "
                        "control characters.  Select another Name.");
      return;
    case Scripts::Renamed::failed:
      dialogs_.errorBox(constants::applicationtitle, "Invalid Name.  Select another Name.");
      return;
    case Scripts::Renamed::done:
      break;
  }
  if (!r.skipped.isEmpty())
    dialogs_.warningBox(constants::applicationtitle, "These Scripts could not be read or written and still use " +
                                                         oldname + ": " + r.skipped.join(", "));
}

// The Fields type picks the dialog as well as the way the file is read and written, so one body
// serves all the object types.
template <class Fields>
void ScriptManager::edit(const QString& path) {
  Fields fields;
  readfields(IniFile(path), fields);
  if (!dialogs_.execDialog(fields)) return;
  // Read again: what else the file holds stays as it is now. A file that went away while the
  // dialog was open is not made again.
  if (!QFileInfo(path).isFile()) return;
  IniFile file(path);
  // Writing after a failed load would replace the file with just the dialog's fields.
  if (!file.load()) return;
  writefields(file, fields);
  file.save();
  // The running objects are copies of the files' texts, so they have to be read again to take up
  // the edit.
  scripts_.loadscriptobjects();
}

void ScriptManager::ToolButton61Click(int row) {
  if (row < 0 || row >= scripts_.objectlistbox.size()) return;
  const QString path = scripts_.objectpath(scripts_.objectlistbox[row].name);
  if (path.isEmpty()) return;
  // The fallback matches no branch below: a file without a type opens no editor, just like one
  // with an unknown type.
  const QString type = IniFile(path).readString("DATA", "type", "sdxdx");
  if (type == "channelautogreet") edit<TsoautogreetFields>(path);
  else if (type == "channelautofarewell") edit<TsoautofarewellFields>(path);
  else if (type == "channelautoop") edit<TsoautoopformFields>(path);
  else if (type == "channelautovoice") edit<TsoautovoiceformFields>(path);
  else if (type == "channelautoprotect") edit<TsoautoprotectformFields>(path);
  else if (type == "channelautosend") edit<TsoautofilesenderFields>(path);
  else if (type == "channelautoontext") edit<TsoautotextFields>(path);
}
