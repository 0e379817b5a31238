/*
 * Drives the file selection and theme dialogs through rundialog, with a callback that acts as the
 * user. The file dialog hands back nick, folder and chosen names through its fields when it is
 * sent, and leaves nick and selection empty when it is cancelled. Its file list fills in the
 * background, so the tests wait for the expected number of names before they use them.
 */
#include "dcc/ui/transferdialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include "support/fakeircserver.h"
#include "support/ui/rundialog.h"

namespace {

// Rows are looked up below the view's root index, because the model's own top level is not the
// folder on show. Select adds to the selection without clearing it, so the rows add up.
void selectall(Tfileselectform& d) {
  const QModelIndex root = d.FileListBox1->rootIndex();
  for (int r = 0; r < d.files()->rowCount(root); ++r)
    d.FileListBox1->selectionModel()->select(d.files()->index(r, 0, root),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

TEST(TransferDialogs, FileDialogFiltersIgnoringCaseCountsAndSendsOnlyWithANick) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  QDir().mkpath(folder + "sub");
  // Three of the five match *.jpg once case is ignored: X.JPG, b.jpg and .hidden.jpg. The dot file
  // counts under both filters.
  for (const char* name : {"X.JPG", "b.jpg", "c.txt", "noext", ".hidden.jpg"}) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Tfileselectform d;
  TfileselectformFields fields{.DirectoryListBox1 = folder, .Edit1 = ""};
  QStringList jpgs;
  EXPECT_TRUE(rundialog(d, fields, [&] {
    EXPECT_EQ(d.Label2->text(), "0 files selected.");
    EXPECT_EQ(d.FilterComboBox1->count(), 11);
    // "All files (*.*)" shows a name without a dot as well; folders are in the folder list.
    EXPECT_TRUE(waitUntil([&] { return d.shownfiles().size() == 5; })) << d.shownfiles().join(',').toStdString();
    d.FilterComboBox1->setCurrentIndex(1);  // *.jpg
    EXPECT_TRUE(waitUntil([&] { return d.shownfiles().size() == 3; })) << d.shownfiles().join(',').toStdString();
    // Kept for the comparison after the dialog closes; the names sent must be these, in the same
    // order.
    jpgs = d.shownfiles();
    EXPECT_TRUE(jpgs.contains("X.JPG"));
    selectall(d);
    EXPECT_EQ(d.Label2->text(), "3 files selected.");

    // Enter in the nick edit does nothing; Send without a nick leaves the dialog open.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so any effect would show in the checks below.
    QCoreApplication::sendEvent(d.Edit1, &enter);
    d.Button1->click();
    EXPECT_TRUE(d.isVisible());
    // The blanks around the nick must be gone in the result.
    d.Edit1->setText("  bob ");
    d.Button1->click();
  }));
  EXPECT_EQ(fields.fileselectnick, "bob");
  EXPECT_EQ(fields.fileselectfolder, folder);
  EXPECT_EQ(fields.fileselection, jpgs);

  // Another folder clears the selection; Cancel chooses nothing.
  TfileselectformFields again{.DirectoryListBox1 = folder, .Edit1 = "bob"};
  EXPECT_FALSE(rundialog(d, again, [&] {
    selectall(d);
    d.setfolder(folder + "sub");
    EXPECT_EQ(d.Label2->text(), "0 files selected.");
    EXPECT_TRUE(d.FileListBox1->selectionModel()->selectedRows().isEmpty());
    d.Button2->click();
  }));
  // The edit started out with "bob", yet a cancelled dialog must not pass that nick on.
  EXPECT_TRUE(again.fileselectnick.isEmpty());
  EXPECT_TRUE(again.fileselection.isEmpty());
}

TEST(TransferDialogs, ThemeDialogAnswers) {
  Tsendthemeform d;
  for (auto [button, result] : {std::pair{&Tsendthemeform::Button1, 1}, std::pair{&Tsendthemeform::Button2, 0}}) {
    // The -1 tells a written answer of 0 from a result that was left untouched.
    TsendthemeformFields fields{.Label2 = "Sending to: bob", .Label3 = "Theme Name: Blue", .sendthemeresult = -1};
    rundialog(d, fields, [&, button = button] {
      EXPECT_EQ(d.Label3->text(), "Theme Name: Blue");
      (d.*button)->click();
    });
    EXPECT_EQ(fields.sendthemeresult, result);
  }
}
