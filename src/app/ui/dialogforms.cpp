/*
 * Holds the program's dialogs as one table and creates them from it. Each row gives a class name,
 * a caption and a creating function, and the order of the rows is the order of creation. The main
 * window calls createdialogs once its own widgets stand, then registers each pointer with its
 * Dialogs object.
 */
#include "app/ui/dialogforms.h"

#include "base/ui/fielddialog.h"
#include "app/ui/importform.h"
#include "chat/ui/themedialogs.h"
#include "commands/ui/boxform.h"
#include "dcc/ui/dccprompts.h"
#include "dcc/ui/transferdialogs.h"
#include "irc/ui/channeldialogs.h"
#include "irc/ui/favouritedialogs.h"
#include "irc/ui/serverdialogs.h"
#include "scripts/ui/objecteditors.h"
#include "scripts/ui/scriptdialogs.h"

// Captions as designed; callers that name a channel or a purpose set their own before showing.
const std::vector<DialogRow>& dialogrows() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // rows hold bare pointers to their texts, so a new row needs string literals or other texts that
  // last as long.
  static const std::vector<DialogRow> rows = {
      {"Timportform", "Import", &createimportform},
      {"Tbanwindow", "Banlist for #Channelname", &createbanwindow},
      {"Tchanpword", "Enter a Password for #channelname", &createchanpword},
      {"Tsetuserlimit", "Set User Limit for #channelname", &createsetuserlimit},
      {"Tsettopicform", "Set Topic for #channelname", &createsettopicform},
      {"Tfileselectform", "Select Files for DCC Send", &createfileselectform},
      {"Tnickform", "Nickname", &createnickform},
      {"Tsendthemeform", "Send Theme", &createsendthemeform},
      {"Treceivefileform", "Receiving File", &createreceivefileform},
      {"Tchatrequestform", "DCC Chat Request", &createchatrequestform},
      {"Tsoautogreet", "Channel Auto-Greeter", &createsoautogreet},
      {"Tsoaddobject", "Add Scripting Object", &createsoaddobject},
      {"Tsoautofarewell", "Channel Auto-Farewell", &createsoautofarewell},
      {"Tsorenameobject", "Rename Script Object", &createsorenameobject},
      {"Tsoenterform", "Enter", &createsoenterform},
      {"Tsoautoopform", "Channel Auto-Op List", &createsoautoopform},
      {"Tsoautovoiceform", "Channel Auto-Voice List", &createsoautovoiceform},
      {"Tsoautoprotectform", "Channel Auto-Protect List", &createsoautoprotectform},
      {"Tsoautofilesender", "Channel Auto-File Sender", &createsoautofilesender},
      {"Tsoautotext", "Auto Text Responder", &createsoautotext},
      {"Tboxform", "Input", &createboxform},
      {"Tsrvinfo", "Server Information", &createsrvinfo},
      {"Tfinfo", "Edit Folder Label", &createfinfo},
      {"Tinvform", "Invite User to a Channel", &createinvform},
      {"Tfavformz", "Add Channel to Favorites List", &createfavformz},
      {"Tthemewiz", "Change Theme for this Chat", &createthemewiz},
  };
  return rows;
}

// A row's creating function receives only the parent, so name and caption are its own concern; the
// table's texts are used here only for a row with a null function, which gets a plain FieldDialog.
// The returned pointers carry no ownership.
std::vector<FieldDialog*> createdialogs(QWidget* parent) {
  std::vector<FieldDialog*> out;
  for (const DialogRow& r : dialogrows()) {
    FieldDialog* d = r.create ? r.create(parent) : new FieldDialog(r.className, r.caption, parent);
    d->hide();
    out.push_back(d);
  }
  return out;
}
