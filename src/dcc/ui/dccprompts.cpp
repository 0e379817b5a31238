/*
 * Shows an incoming file offer or chat request and turns the clicked button into a number.
 * loadFields fills the widgets and presets the result, a button replaces that result and closes
 * the dialog, and storeFields hands it back. In the file prompt setfolder is the one route by
 * which the folder changes, from the fields as well as from the tree, and it refreshes the path
 * label and the Resume button.
 */
#include "dcc/ui/dccprompts.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"
#include "dcc/ui/dialoglook.h"

Treceivefileform::Treceivefileform(QWidget* parent)
    : TypedDialog("Treceivefileform", "Receiving File", parent) {
  Label1 = dialoglabel(this, "Label1");
  Label3 = dialoglabel(this, "Label3");
  Label4 = dialoglabel(this, "Label4");
  Label6 = dialoglabel(this, "Label6", "This is a Theme file and should be placed in the 'Themes' folder.");
  Label6->setWordWrap(true);
  auto* Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Label2 = dialoglabel(Panel1, "Label2", "Save Location");
  Label5 = dialoglabel(Panel1, "Label5");
  folders_ = new QFileSystemModel(this);
  // Folders only: files never appear in this tree, nor do the "." and ".." entries.
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QDir::rootPath());
  DirectoryListBox1 = new QTreeView(Panel1);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setModel(folders_);
  // Column 0 holds the name; size, type and date are hidden.
  for (int c = 1; c < folders_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  DirectoryListBox1->header()->hide();
  DirectoryListBox1->setMinimumSize(260, 220);
  Button1 = dialogbutton(this, "Button1", "Accept");
  Button3 = dialogbutton(this, "Button3", "Resume");
  Button4 = dialogbutton(this, "Button4", "Ignore");
  Button5 = dialogbutton(this, "Button5", "Reject");

  auto* left = new QVBoxLayout;
  for (QLabel* l : {Label1, Label3, Label4, Label6}) left->addWidget(l);
  left->addStretch();
  auto* right = new QVBoxLayout(Panel1);
  right->addWidget(Label2);
  right->addWidget(Label5);
  right->addWidget(DirectoryListBox1, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(Panel1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button1, Button3, Button4, Button5}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);

  // Connected after setModel, because that call creates the selection model. currentChanged also
  // reports moves by keyboard, so the arrow keys choose a folder just as a click does.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& at) {
            if (at.isValid()) setfolder(folders_->filePath(at));
          });
  // The numbers are 1 accept, 2 resume, 3 ignore and 0 reject. storeFields relies on them: only 1
  // and 2 carry a folder.
  connect(Button1, &QPushButton::clicked, this, [this] { answer(1); });
  connect(Button3, &QPushButton::clicked, this, [this] { answer(2); });
  connect(Button4, &QPushButton::clicked, this, [this] { answer(3); });
  connect(Button5, &QPushButton::clicked, this, [this] { answer(0); });
}

// The dialog closes as accepted even for Ignore and Reject, so the outcome has to be read from
// result_, not from the dialog code.
void Treceivefileform::answer(int result) {
  result_ = result;
  accept();
}

void Treceivefileform::setfolder(const QString& folder) {
  // A folder that cannot be shown leaves the list where it was.
  if (!QDir(folder).exists()) return;
  folder_ = QDir(folder).absolutePath();
  // The folder is kept with one closing slash: "/srv/in" becomes "/srv/in/", while the root "/"
  // stays as it is.
  if (!folder_.endsWith('/')) folder_ += '/';
  const QModelIndex at = folders_->index(folder_);
  // Setting the current index fires currentChanged, which calls setfolder again. In that inner
  // call the index already matches, so the recursion ends after one level.
  if (at.isValid() && DirectoryListBox1->currentIndex() != at) DirectoryListBox1->setCurrentIndex(at);
  DirectoryListBox1Change();
}

void Treceivefileform::DirectoryListBox1Change() {
  Label5->setText(folder_);
  // Asked again on each folder change, since the answer depends on the folder as well as on the
  // offered name and size.
  const ResumeButton b = resumebutton(folder_, rfilename_, rfilesize_);
  Button3->setEnabled(b.enabled);
  Button3->setText(b.caption);
}

void Treceivefileform::loadFields(const TreceivefileformFields& f) {
  Label1->setText(f.Label1);
  // A peer's long name is shown elided: the prompt stays on the screen.
  Label3->setText(Label3->fontMetrics().elidedText(f.Label3, Qt::ElideMiddle, 360));
  Label3->setToolTip(f.Label3);
  Label4->setText(f.Label4);
  Label6->setVisible(f.Label6);
  // Name and size must be in place before setfolder, whose change handler passes them to
  // resumebutton.
  rfilename_ = f.rfilename;
  rfilesize_ = f.rfilesize;
  // This preset stands as the result until a button is clicked.
  result_ = f.rfileresult;
  setfolder(f.DirectoryListBox1);
  // setfolder returns early for a folder that does not exist. This call still refreshes the label
  // and the Resume button for the new offer, using the folder kept from before.
  DirectoryListBox1Change();
  // Comes last because the dialog is sized to its texts. It also sets window flags, which hides a
  // window already on the screen, so the fields are to be loaded before showing.
  placedialog(this);
}

void Treceivefileform::storeFields(TreceivefileformFields& f) {
  f.rfileresult = result_;
  // After Ignore or Reject the caller's save folder keeps its old value.
  if (result_ == 1 || result_ == 2) f.filesavefolder = folder_;
}

Tchatrequestform::Tchatrequestform(QWidget* parent)
    : TypedDialog("Tchatrequestform", "DCC Chat Request", parent) {
  Label1 = dialoglabel(this, "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Button1 = dialogbutton(this, "Button1", "Accept");
  Button2 = dialogbutton(this, "Button2", "Reject");
  Button3 = dialogbutton(this, "Button3", "Ignore this User");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {Button1, Button2, Button3}) row->addWidget(b);
  layout->addLayout(row);
  // Here ignoring is 2, whereas in the file prompt 2 means resume and ignoring is 3; the two sets
  // of numbers must not be mixed.
  const std::pair<QPushButton*, int> answers[] = {{Button1, 1}, {Button2, 0}, {Button3, 2}};
  // The lambda takes its own copy of the number, as the loop's binding is gone by the time a
  // button is clicked.
  for (const auto& [button, result] : answers)
    connect(button, &QPushButton::clicked, this, [this, result = result] {
      result_ = result;
      accept();
    });
}

void Tchatrequestform::loadFields(const TchatrequestformFields& f) {
  Label1->setText(f.Label1);
  result_ = f.chatrequestresult;
  placedialog(this);
}

// The dialogs are returned as their common base, so a caller needs only the fields interface. A
// parent, if given, deletes the dialog along with itself.
FieldDialog* createreceivefileform(QWidget* parent) { return new Treceivefileform(parent); }
FieldDialog* createchatrequestform(QWidget* parent) { return new Tchatrequestform(parent); }
