/*
 * Provides the dialogs for sending: one picks files and a nick, the other confirms sending a
 * theme. In the file dialog the folder tree and the file list have separate models, and setfolder
 * keeps them on the same folder. Button1Click copies the choice into members and marks it as sent;
 * storeFields passes it on only with that mark, so cancelling leaves the caller's fields alone.
 * loadFields clears the mark and prepares the dialog for its next use.
 */
#include "dcc/ui/transferdialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"
#include "dcc/ui/dialoglook.h"

namespace {

// "*.*" means every file, also one without a dot in its name.
QString linuxpattern(const char* pattern) {
  const QString p = QString::fromLatin1(pattern);
  // As a wildcard "*.*" demands a dot and would leave out a file such as "README". Other patterns,
  // "*.txt" for instance, pass through unchanged.
  return p == QLatin1String("*.*") ? QStringLiteral("*") : p;
}

}  // namespace

Tfileselectform::Tfileselectform(QWidget* parent)
    : TypedDialog("Tfileselectform", "Select Files for DCC Send", parent) {
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QDir::rootPath());
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setModel(folders_);
  // Leaves the name column and hides the size, type and date columns.
  for (int c = 1; c < folders_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  DirectoryListBox1->header()->hide();
  DirectoryListBox1->setMinimumSize(220, 240);

  // A second model is needed because the filter belongs to the model: one instance could not show
  // only folders on the left and only files on the right.
  files_ = new QFileSystemModel(this);
  // Read-only, hidden, system and normal files alike; names that do not match are left out.
  files_->setFilter(QDir::Files | QDir::Hidden | QDir::System);
  // Files that do not match the pattern disappear; by default the model would show them greyed
  // out.
  files_->setNameFilterDisables(false);
  FileListBox1 = new QListView(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setModel(files_);
  FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FileListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FileListBox1->setMinimumSize(220, 240);

  FilterComboBox1 = new QComboBox(this);
  FilterComboBox1->setObjectName("FilterComboBox1");
  // The combo's index is later used as an index into fileselectfilters, so the entries must be
  // added in table order with none left out.
  for (const FileFilter& f : fileselectfilters) FilterComboBox1->addItem(QString::fromLatin1(f.caption));
  Label1 = dialoglabel(this, "Label1", "Send these Files to");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  // Routes the edit's key events through eventFilter below before the edit sees them.
  Edit1->installEventFilter(this);
  Label2 = dialoglabel(this, "Label2", "0 Files Selected.");
  Button1 = dialogbutton(this, "Button1", "Send");
  Button2 = dialogbutton(this, "Button2", "Cancel");

  auto* lists = new QHBoxLayout;
  lists->addWidget(DirectoryListBox1, 1);
  auto* filecolumn = new QVBoxLayout;
  filecolumn->addWidget(FileListBox1, 1);
  filecolumn->addWidget(FilterComboBox1);
  filecolumn->addWidget(Label2);
  lists->addLayout(filecolumn, 1);
  auto* nickrow = new QHBoxLayout;
  nickrow->addWidget(Label1);
  nickrow->addWidget(Edit1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(nickrow);
  layout->addLayout(buttons);

  // Reacts to clicks and to keyboard moves alike. setfolder may itself move the current index and
  // come back through here; its own comparison ends that loop.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& at) {
            if (at.isValid()) setfolder(folders_->filePath(at));
          });
  connect(FileListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &Tfileselectform::FileListBox1Click);
  // Connected after the combo was filled, so the jump to index 0 on the first added entry does not
  // arrive here, and the first pattern is set by hand below. The range test also covers -1, which
  // a combo box reports when it has no current entry.
  connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < int(std::size(fileselectfilters)))
      files_->setNameFilters({linuxpattern(fileselectfilters[i].pattern)});
  });
  files_->setNameFilters({linuxpattern(fileselectfilters[0].pattern)});
  connect(Button1, &QPushButton::clicked, this, &Tfileselectform::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Return is the main key and Enter the one on the number pad. Left alone, either would travel on
// to the dialog, where it can press the default button while the user is still typing the nick.
bool Tfileselectform::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;  // Enter is swallowed
  }
  return TypedDialog::eventFilter(watched, event);
}

void Tfileselectform::setfolder(const QString& folder) {
  // A folder that cannot be shown leaves the lists where they were.
  if (!QDir(folder).exists()) return;
  folder_ = QDir(folder).absolutePath();
  // The closing slash lets a file name be appended directly: "/srv/out/" plus "a.txt". The root
  // already ends in one and gets no second.
  if (!folder_.endsWith('/')) folder_ += '/';
  const QModelIndex at = folders_->index(folder_);
  // Without the comparison, setCurrentIndex and the currentChanged handler would keep calling each
  // other.
  if (at.isValid() && DirectoryListBox1->currentIndex() != at) DirectoryListBox1->setCurrentIndex(at);
  // setRootPath returns the folder's index in files_, which is the one the list needs. The index
  // found above belongs to folders_, and an index is valid only in its own model.
  FileListBox1->setRootIndex(files_->setRootPath(folder_));
  DirectoryListBox1Change();
}

// Picked names mean nothing outside their folder, so a change of folder drops them. The label is
// reset explicitly, because clearing an already empty selection emits no signal.
void Tfileselectform::DirectoryListBox1Change() {
  FileListBox1->clearSelection();
  Label2->setText(filesselected(0));
}

void Tfileselectform::FileListBox1Click() {
  Label2->setText(filesselected(FileListBox1->selectionModel()->selectedRows().size()));
}

// Reads the names back from the model below the list's root, so they are the filtered ones in
// display order. The model loads folders in the background, so right after a change of folder the
// result can still be empty.
QStringList Tfileselectform::shownfiles() const {
  QStringList names;
  const QModelIndex root = FileListBox1->rootIndex();
  for (int r = 0; r < files_->rowCount(root); ++r) names << files_->fileName(files_->index(r, 0, root));
  return names;
}

void Tfileselectform::Button1Click() {
  const QString nick = Edit1->text().trimmed();
  // With an empty or blank nick the click does nothing: the dialog stays open and no member
  // changes.
  if (nick.isEmpty()) return;
  QModelIndexList rows = FileListBox1->selectionModel()->selectedRows();
  // Selected indexes come in the order in which the ranges were picked; sorting by row restores
  // the order of the list.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  selection_.clear();
  for (const QModelIndex& at : rows) selection_ << files_->fileName(at);
  nick_ = nick;
  // Set before accept, so the choice counts as sent by the time the dialog reports that it has
  // closed.
  sent_ = true;
  accept();
}

void Tfileselectform::loadFields(const TfileselectformFields& f) {
  // A dialog that is loaded again must not hand over the choice of its previous use.
  sent_ = false;
  Edit1->setText(f.Edit1);
  setfolder(f.DirectoryListBox1);
  // Needed for a folder that does not exist: setfolder then returns early, and old picks and their
  // count would remain.
  DirectoryListBox1Change();
  placedialog(this);
}

void Tfileselectform::storeFields(TfileselectformFields& f) {
  if (!sent_) return;
  f.fileselectnick = nick_;
  f.fileselectfolder = folder_;
  f.fileselection = selection_;
}

Tsendthemeform::Tsendthemeform(QWidget* parent) : TypedDialog("Tsendthemeform", "Send Theme", parent) {
  Label1 = dialoglabel(this, "Label1",
                       "You are about to send this Theme to the Nickname listed below.  VelmarIRC Themes can "
                       "only be used by other VelmarIRC v2.00+ users.");
  // The text is one long paragraph; without wrapping, the label would ask for its full width on a
  // single line.
  Label1->setWordWrap(true);
  Label2 = dialoglabel(this, "Label2");
  Label3 = dialoglabel(this, "Label3");
  Button1 = dialogbutton(this, "Button1", "Send");
  Button2 = dialogbutton(this, "Button2", "Cancel");
  auto* layout = new QVBoxLayout(this);
  for (QLabel* l : {Label1, Label2, Label3}) layout->addWidget(l);
  auto* row = new QHBoxLayout;
  row->addWidget(Button1);
  row->addWidget(Button2);
  layout->addLayout(row);
  // The result is stored before the dialog closes, so it is in place for whoever reacts to the
  // closing. Cancel below stores 0 and rejects, so here the number and the dialog code agree.
  connect(Button1, &QPushButton::clicked, this, [this] {
    result_ = 1;
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    result_ = 0;
    reject();
  });
}

void Tsendthemeform::loadFields(const TsendthemeformFields& f) {
  Label2->setText(f.Label2);
  Label3->setText(f.Label3);
  // Preset from the fields; it remains the result if the window is closed without either button.
  result_ = f.sendthemeresult;
  // Runs after the texts are set, since it fits the dialog to them and then centres it.
  placedialog(this);
}

// As with the other dialogs, the caller gets the base type, and a given parent takes ownership.
FieldDialog* createfileselectform(QWidget* parent) { return new Tfileselectform(parent); }
FieldDialog* createsendthemeform(QWidget* parent) { return new Tsendthemeform(parent); }
