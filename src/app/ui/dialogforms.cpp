#include "app/ui/dialogforms.h"

#include "app/ui/fielddialog.h"

const std::vector<DialogRow>& dialogrows() {
  static const std::vector<DialogRow> rows = {
      {"Timportform", "Import Settings", nullptr},
      {"Tbanwindow", "Ban List", nullptr},
      {"Tchanpword", "Channel Key", nullptr},
      {"Tsetuserlimit", "User Limit", nullptr},
      {"Tsettopicform", "Channel Topic", nullptr},
      {"Tfileselectform", "Select Files to Send", nullptr},
      {"Tnickform", "Nickname", nullptr},
      {"Tsendthemeform", "Send Theme", nullptr},
      {"Treceivefileform", "Incoming File", nullptr},
      {"Tchatrequestform", "DCC Chat Request", nullptr},
      {"Tsoautogreet", "Auto-Greet", nullptr},
      {"Tsoaddobject", "Add Script Object", nullptr},
      {"Tsoautofarewell", "Auto-Farewell", nullptr},
      {"Tsorenameobject", "Rename Script Object", nullptr},
      {"Tsoenterform", "Enter", nullptr},
      {"Tsoautoopform", "Auto-Op", nullptr},
      {"Tsoautovoiceform", "Auto-Voice", nullptr},
      {"Tsoautoprotectform", "Auto-Protect", nullptr},
      {"Tsoautofilesender", "Auto-Send", nullptr},
      {"Tsoautotext", "Text Responder", nullptr},
      {"Tboxform", "Input", nullptr},
      {"Tsrvinfo", "Server", nullptr},
      {"Tfinfo", "Folder", nullptr},
      {"Tinvform", "Invite", nullptr},
      {"Tfavformz", "Favorite Channel", nullptr},
      {"Tthemewiz", "Choose a Theme", nullptr},
  };
  return rows;
}

std::vector<FieldDialog*> createdialogs(QWidget* parent) {
  std::vector<FieldDialog*> out;
  for (const DialogRow& r : dialogrows()) {
    FieldDialog* d = r.create ? r.create(parent) : new FieldDialog(r.className, r.caption, parent);
    d->hide();
    out.push_back(d);
  }
  return out;
}
