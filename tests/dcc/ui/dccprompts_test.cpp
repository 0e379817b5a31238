/*
 * Runs the DCC prompts and answers them from code. A fields struct carries the texts and start
 * values in and the answer out, and the callback given to rundialog plays the user: it checks the
 * widgets, then clicks a button. Answers are read from the fields after rundialog returns.
 */
#include "dcc/ui/dccprompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ui/qtdialogs.h"
#include "support/ui/rundialog.h"

TEST(DccPrompts, ReceiveDialogOffersResumeOnlyForASmallerFileOfTheName) {
  QTemporaryDir dir;
  const QString withfile = dir.path() + "/with/";
  const QString without = dir.path() + "/without/";
  QDir().mkpath(withfile);
  QDir().mkpath(without);
  {
    // The inner block closes the file before the dialog opens, so all 4000 bytes are on disk when
    // its size is compared.
    QFile f(withfile + "a.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4000, 'x'));
  }
  Treceivefileform d;
  TreceivefileformFields fields{.Label1 = "bob wants to send you",
                                .Label3 = "Filename: a.bin",
                                .Label4 = "Size: 10000",
                                .Label6 = false,
                                .DirectoryListBox1 = withfile,
                                .rfilename = "a.bin",
                                .rfilesize = "10000"};
  EXPECT_TRUE(rundialog(d, fields, [&] {
    EXPECT_TRUE(d.Button3->isEnabled());
    EXPECT_EQ(d.Button3->text(), "Resume from 4000 bytes.");
    EXPECT_EQ(d.Label5->text(), withfile);
    EXPECT_TRUE(d.Label6->isHidden());
    // Changing the folder must judge the resume button afresh. The test goes back to the first
    // folder before clicking, because click() does nothing on a disabled button.
    d.setfolder(without);
    EXPECT_FALSE(d.Button3->isEnabled());
    EXPECT_EQ(d.Button3->text(), "Resume");
    d.setfolder(withfile);
    d.Button3->click();
  }));
  EXPECT_EQ(fields.rfileresult, 2);
  EXPECT_EQ(fields.filesavefolder, withfile);

  fields.rfilesize = "4000";                            // the file is already as large as the offer
  fields.DirectoryListBox1 = dir.path() + "/missing/";  // an unusable folder leaves the list as it was
  rundialog(d, fields, [&] {
    EXPECT_FALSE(d.Button3->isEnabled());
    // The dialog object is used a second time, so the folder from the first run is still shown.
    EXPECT_EQ(d.Label5->text(), withfile);
    d.Button4->click();
  });
  EXPECT_EQ(fields.rfileresult, 3);
}

TEST(DccPrompts, ChatRequestAnswers) {
  Tchatrequestform d;
  for (auto [button, result] :
       {std::pair{&Tchatrequestform::Button1, 1}, std::pair{&Tchatrequestform::Button2, 0},
        std::pair{&Tchatrequestform::Button3, 2}}) {
    // Starting at -1, which is none of the expected answers, proves that the click wrote the
    // result, even for 0.
    TchatrequestformFields fields{.Label1 = "bob has requested a DCC Chat", .chatrequestresult = -1};
    // The init-capture copies button, because lambdas cannot capture a structured binding directly
    // before C++20.
    rundialog(d, fields, [&, button = button] {
      EXPECT_EQ(d.Label1->text(), "bob has requested a DCC Chat");
      (d.*button)->click();
    });
    EXPECT_EQ(fields.chatrequestresult, result);
  }
}

TEST(DccPrompts, ALongNameIsElidedAndThePromptFitsOnTheScreen) {
  Treceivefileform d;
  TreceivefileformFields fields;
  fields.Label3 = "Filename: " + QString(250, 'n');
  fields.rfilename = QString(250, 'n');
  fields.rfilesize = "1";
  rundialog(d, fields, [&] {
    EXPECT_LT(d.width(), 1000);
    // U+2026 is the ellipsis character; the full text stays available in the tooltip.
    EXPECT_TRUE(d.Label3->text().contains(QChar(0x2026)));
    EXPECT_EQ(d.Label3->toolTip(), fields.Label3);
    d.Button5->click();
  });
}
