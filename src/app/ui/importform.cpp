/*
 * Lets the user pick a client and a folder and runs an import from them. loadFields fills the
 * controls and takes over the import function, setfolder keeps folder_, the tree and Label3 in
 * step, and Button2Click calls the function and shows its text. storeFields then hands back the
 * folder and whether importing is still possible. The dialog is reused, so loadFields has to reset
 * what an earlier showing left behind.
 */
#include "app/ui/importform.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ui/dialogbutton.h"

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

Timportform::Timportform(QWidget* parent) : TypedDialog("Timportform", "Import", parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
  Label1 = label(this, "Label1", "You can import settings from other IRC Clients here.");
  auto* from = label(this, "Label2", "Import From:");
  clientname = new QListWidget(this);
  clientname->setObjectName("clientname");
  auto* where = label(this, "Label4", "The client is located in this folder:");
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  folders_->setRootPath(QDir::rootPath());
  wherelist = new QTreeView(this);
  wherelist->setObjectName("wherelist");
  wherelist->setModel(folders_);
  // Column 0 holds the folder name; size, type and date are hidden, so the tree reads as a plain
  // folder list.
  for (int c = 1; c < folders_->columnCount(); ++c) wherelist->hideColumn(c);
  wherelist->header()->hide();
  wherelist->setMinimumSize(260, 220);
  Label3 = label(this, "Label3");
  Label3->setWordWrap(true);
  progress1 = new QProgressBar(this);
  progress1->setObjectName("progress1");
  Button2 = dialogbutton(this, "Button2", "Import Now");
  Button1 = dialogbutton(this, "Button1", "Close");

  auto* left = new QVBoxLayout;
  left->addWidget(from);
  left->addWidget(clientname, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(where);
  right->addWidget(wherelist, 1);
  right->addWidget(Label3);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(progress1, 1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);

  connect(wherelist->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& at) {
    if (at.isValid()) setfolder(folders_->filePath(at));
  });
  connect(Button2, &QPushButton::clicked, this, &Timportform::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// Takes a folder from the tree or from loadFields; one that doesn't exist changes nothing. The
// stored path always ends in one slash: "/opt/client" becomes "/opt/client/", and "/" stays "/".
void Timportform::setfolder(const QString& folder) {
  if (!QDir(folder).exists()) return;
  folder_ = QDir(folder).absolutePath();
  if (!folder_.endsWith('/')) folder_ += '/';
  const QModelIndex at = folders_->index(folder_);
  // Selecting the folder in the tree emits currentChanged, which calls setfolder again. By then
  // the current index equals the new one, so the second call stops here instead of going round.
  if (at.isValid() && wherelist->currentIndex() != at) {
    wherelist->setCurrentIndex(at);
    wherelist->scrollTo(at);
  }
  Label3->setText(folder_);
}

void Timportform::Button2Click() {
  if (!importnow_ || !clientname->currentItem()) return;
  const QString text = importnow_(clientname->currentRow(), folder_, [this](int position, int maximum) {
    // A maximum of 0 would turn the bar into a busy indicator, and QProgressBar ignores values out
    // of range. With position 5 and maximum 0 the bar gets maximum 1 and value 1.
    progress1->setMaximum(std::max(maximum, 1));
    progress1->setValue(std::clamp(position, 0, std::max(maximum, 1)));
  });
  Label3->setText(text);
  // The exact text decides success, so it must match what the import function returns. After a
  // success the button stays off until loadFields sets it again; otherwise the bar is emptied for
  // another try.
  if (text == QLatin1String("Successfully Imported"))
    Button2->setEnabled(false);
  else
    progress1->setValue(0);
}

void Timportform::loadFields(const TimportformFields& f) {
  clientname->clear();
  clientname->addItems(f.clientname);
  // The first choice and an empty bar each time the dialog shows.
  clientname->setCurrentRow(0);
  progress1->setRange(0, 1);
  progress1->setValue(0);
  Button2->setEnabled(f.Button2);
  importnow_ = f.importnow;
  setfolder(f.wherelist);
  // The size has to be settled first, as half of it is subtracted from the middle of the screen to
  // centre the dialog.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void Timportform::storeFields(TimportformFields& f) {
  f.Button2 = Button2->isEnabled();
  f.wherelist = folder_;
}

FieldDialog* createimportform(QWidget* parent) { return new Timportform(parent); }
