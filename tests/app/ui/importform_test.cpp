#include "app/ui/importform.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "support/ui/rundialog.h"

TEST(ImportForm, ImportNowShowsTheResultAndTheProgress) {
  QTemporaryDir dir;
  Timportform d;
  QStringList asked;
  TimportformFields fields;
  fields.wherelist = dir.path();
  fields.importnow = [&](int choice, const QString& folder, const TimportformFields::Progress& progress) {
    asked << fields.clientname[choice] + " " + folder;
    progress(2, 4);
    // The call was already recorded above, so a size of 1 means the first attempt, which fails;
    // the second succeeds.
    return asked.size() == 1 ? QString("Cannot find settings in this Folder") : QString("Successfully Imported");
  };
  EXPECT_TRUE(rundialog(d, fields, [&] {
    EXPECT_EQ(d.clientname->count(), 12);
    EXPECT_EQ(d.clientname->currentItem()->text(), "Mirc 5.02");
    EXPECT_EQ(d.Label3->text(), dir.path() + '/');
    d.Button2->click();
    EXPECT_EQ(d.Label3->text(), "Cannot find settings in this Folder");
    // Progress was reported as 2 of 4 here too, but a failed import puts the bar back to 0.
    EXPECT_EQ(d.progress1->value(), 0);
    d.clientname->setCurrentRow(11);
    d.Button2->click();
    EXPECT_EQ(d.Label3->text(), "Successfully Imported");
    EXPECT_EQ(d.progress1->value(), 2);
    EXPECT_FALSE(d.Button2->isEnabled());
    d.Button1->click();
  }));
  // Rows 0 and 11 were passed on as choices, and the folder gained a closing slash that wherelist
  // did not have.
  EXPECT_EQ(asked, QStringList({"Mirc 5.02 " + dir.path() + '/', "VelmarIRC 1.24 " + dir.path() + '/'}));
  EXPECT_FALSE(fields.Button2);
}
