// The "Servers" page: the view on the server tree, its toolbar, and the two editors.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "app/client.h"
#include "app/ui/dialogforms.h"
#include "irc/servertree.h"
#include "irc/ui/serverdialogs.h"
#include "irc/ui/serverspage.h"
#include "support/testclient.h"

namespace {

// Sends only the press, with no text attached, and returns after it has been handled.
void key(QWidget* w, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

// The point is in the coordinates of w, so callers that take it from visualRect must pass the
// view's viewport and not the view.
void rightpress(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Tabs give the depth: the root, the folder Net, then S1 and Empty inside it, and below S1 its
// records starting with % and $. The parts of a record end in \x01. The literal is split before
// "6667" because the hex escape would otherwise take in those digits.
const QByteArray treefile =
    "SERVER LIST\r\n\tNet\r\n\t\tS1\r\n\t\t\t%one.net\x01"
    "6667\x01\x01\x01\r\n\t\t\t$\x01\r\n\t\tEmpty\r\n";

// The page is built and shown while the tree is still unloaded, so it has to pick up the nodes
// when startup reads the file. It uses objects of t, which is therefore declared first.
struct PageFixture {
  // The bookmark counts nodes from 0 in file order: SERVER LIST is 0, Net is 1, S1 is 2. So S1 is
  // current after startup.
  TestClient t{{{"velsrvs.txt", treefile}, {"velmar.ini", "[servers]\r\nserverlistbookmark=2\r\n"}}};
  ServersPage page{t->servertree(), t->serverlink(), t->recentservers()};
  PageFixture() {
    page.resize(400, 300);
    page.show();
    t->startup();
  }
  ServerTree& tree() { return t->servertree(); }
  // Finds the first node with this text, so texts in a test file must be unique. Without a match
  // the index is invalid, which is how a deletion is checked. Tests look indexes up again after
  // each change because a QModelIndex may be stale once the tree changes.
  QModelIndex index(const QString& text) {
    for (int i = 0; ServerTree::Node* n = tree().nodeat(i); ++i)
      if (n->text == text) return tree().indexof(n);
    return {};
  }
};

}  // namespace

TEST(ServersPage, ViewFollowsTheTreeAndTheButtonsFollowTheView) {
  PageFixture f;
  Tservertreeview* view = f.page.servertree;
  EXPECT_TRUE(view->isExpanded(f.index("SERVER LIST")));
  EXPECT_TRUE(view->isExpanded(f.index("Net")));  // opened for the bookmarked server
  EXPECT_EQ(view->currentIndex(), f.index("S1"));
  EXPECT_EQ(f.tree().rowCount(f.index("S1")), 0);  // the records are never shown
  EXPECT_FALSE(f.page.connectbuttonnewserver->isEnabled());
  EXPECT_EQ(f.page.connectbuttoneditserver->toolTip(), "Edit Folder, Server Description or Server Data");

  view->setCurrentIndex(f.index("Empty"));
  EXPECT_EQ(f.tree().selected()->text, "Empty");
  // A new server needs a folder as the current node: the button was off on S1 and is on here.
  // Empty is the last child of Net, so it can move up but not down.
  EXPECT_TRUE(f.page.connectbuttonnewserver->isEnabled());
  EXPECT_TRUE(f.page.connectbuttonupserver->isEnabled());
  EXPECT_FALSE(f.page.connectbuttondownserver->isEnabled());

  // Collapsing the root is refused; collapsing a folder gives it its collapsed image.
  view->collapse(f.index("SERVER LIST"));
  EXPECT_TRUE(view->isExpanded(f.index("SERVER LIST")));
  view->collapse(f.index("Net"));
  // The image comes from the model, so the view has to report collapsing and expanding back to the
  // tree.
  EXPECT_EQ(f.tree().data(f.index("Net"), ServerTree::ImageRole), ServerTree::imagefoldercollapsed);
  view->expand(f.index("Net"));
  EXPECT_EQ(f.tree().data(f.index("Net"), ServerTree::ImageRole), ServerTree::imagefolderexpanded);
  EXPECT_FALSE(f.tree().data(f.index("Net"), Qt::DecorationRole).value<QImage>().isNull());
}

TEST(ServersPage, ToolbarKeysAndMouseRunTheActions) {
  PageFixture f;
  Tservertreeview* view = f.page.servertree;
  view->setCurrentIndex(f.index("Net"));
  // The answer is queued before the click because the dialog is asked for, and answered, while the
  // click is being handled.
  f.t.dialogs().queue<TfinfoFields>(true, [](auto& r) { r.finforesult = "Fresh"; });
  f.page.connectbuttonnewfolder->click();
  // The new folder becomes current, and the rest of the test relies on it: both the right press
  // and the Delete key act on "Fresh".
  EXPECT_EQ(view->currentIndex(), f.index("Fresh"));
  // A right press edits the selected node, wherever it lands.
  const QRect s1 = view->visualRect(f.index("S1"));
  // The press lands on S1, yet the dialog opens with "Fresh", so a right press must not move the
  // selection.
  rightpress(view->viewport(), s1.center());
  EXPECT_EQ(f.t.dialogs().calls().last().name, "Tfinfo");
  EXPECT_EQ(f.t.dialogs().calls().last().as<TfinfoFields>().Edit1, "Fresh");
  // Delete deletes the empty folder without asking.
  key(view, Qt::Key_Delete);
  EXPECT_FALSE(f.index("Fresh").isValid());
  EXPECT_EQ(f.t.dialogs().count("confirm"), 0);
}

TEST(ServersPage, DragScrollingStopsAtTheEnds) {
  // 60 folders do not fit into a page 200 pixels high, which gives the scroll bar the range this
  // test needs.
  QByteArray many = "SERVER LIST\r\n";
  for (int i = 0; i < 60; ++i) many += "\tFolder " + QByteArray::number(i) + "\r\n";
  TestClient t{{{"velsrvs.txt", many}}};
  ServersPage page{t->servertree(), t->serverlink(), t->recentservers()};
  page.resize(300, 200);
  page.show();
  t->startup();
  Tservertreeview* view = page.servertree;
  QScrollBar* bar = view->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // The direction is a plain string that the timer handler reads. The handler is called directly,
  // so no time has to pass, and the timer is started only so that stopping it can be seen.
  view->servertreescroll = "down";
  view->servertreetimer.start();
  view->servertreetimerTimer();
  // One tick moves the bar by one step, from 0 to 1.
  EXPECT_EQ(bar->value(), 1);
  bar->setValue(bar->maximum());
  view->servertreetimerTimer();
  // At the maximum a tick has nowhere to go and stops the timer. The same holds at 0 when
  // scrolling up.
  EXPECT_FALSE(view->servertreetimer.isActive());
  view->servertreescroll = "up";
  view->servertreetimer.start();
  view->servertreetimerTimer();
  EXPECT_EQ(bar->value(), bar->maximum() - 1);
  bar->setValue(0);
  view->servertreetimerTimer();
  EXPECT_FALSE(view->servertreetimer.isActive());
}

TEST(ServerDialogs, ServerEditorResults) {
  Tsrvinfo d;
  EXPECT_EQ(d.windowTitle(), "Server Information");
  EXPECT_EQ(d.Edit28->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d.Edit27->maxLength(), 34);
  EXPECT_EQ(d.Edit29->maxLength(), 125);
  // The result fields are preset along with the edits. The password starts as the cancel mark, so
  // it stands for "cancelled" until an accepting action replaces it.
  const TsrvinfoFields in{.Edit27 = "Name",
                          .Edit25 = "host",
                          .Edit2 = "",
                          .Memo1 = "note",
                          .srvinfoname = "preset",
                          .srvinfopassword = ServerTree::srvinfocancelled};
  d.loadFields(in);
  // The site in Edit2 is empty, so there is nothing to open and the link label is off.
  EXPECT_FALSE(d.Label2->isEnabled());
  EXPECT_EQ(d.Memo1->toPlainText(), "note");
  // Enter in the comments is swallowed.
  key(d.Memo1, Qt::Key_Return);
  EXPECT_EQ(d.Memo1->toPlainText(), "note");

  d.Edit25->setText("  irc.host.net ");
  d.Edit28->setText("secret");
  d.Button1->click();
  // Results go into a fresh struct, so whatever is found there was written by storeFields and is
  // not left over from the input.
  TsrvinfoFields out;
  d.storeFields(out);
  // "-1" means that no site is to be opened. A click on the link label returns the address here
  // instead.
  EXPECT_EQ(out.srvinfoopenurl, "-1");
  EXPECT_EQ(out.srvinfohost, "irc.host.net");
  EXPECT_EQ(out.srvinfopassword, "secret");
  EXPECT_EQ(out.srvinfocomments, "note");

  d.loadFields(in);
  d.Edit27->setText("Edited");
  d.Button2->click();
  TsrvinfoFields cancelled;
  d.storeFields(cancelled);
  // Cancelling is reported through the password field, so callers must compare it with this mark
  // before using any other result.
  EXPECT_EQ(cancelled.srvinfopassword, ServerTree::srvinfocancelled);
  EXPECT_EQ(ServerTree::srvinfocancelled.size(), 17);
  EXPECT_EQ(cancelled.srvinfoname, "preset");  // not taken from the edits

  TsrvinfoFields withsite = in;
  withsite.Edit2 = "www.site.net";
  d.loadFields(withsite);
  EXPECT_TRUE(d.Label2->isEnabled());
  // Emitting the signal stands in for a click. "website" is only the link's name; the address
  // returned comes from Edit2.
  emit d.Label2->linkActivated("website");
  TsrvinfoFields site;
  d.storeFields(site);
  EXPECT_EQ(site.srvinfoopenurl, "www.site.net");
  // Following the link also takes over the edits, as Button1 does: the name is "Name" and not
  // "preset".
  EXPECT_EQ(site.srvinfoname, "Name");
}

TEST(ServerDialogs, FolderEditorResults) {
  Tfinfo d;
  EXPECT_EQ(d.windowTitle(), "Edit Folder Label");
  EXPECT_EQ(d.Edit1->maxLength(), 200);
  // The rows cover Button1 with trimming, Enter in the edit, a blank label and Button2. A blank
  // label gives "-1" just like cancelling, so the caller cannot tell them apart and an empty label
  // is never returned.
  struct Case {
    QString typed;
    bool enter;
    bool cancel;
    QString result;
  } cases[] = {{"  New name ", false, false, "New name"},
               {"Typed", true, false, "Typed"},
               {"   ", false, false, "-1"},
               {"Changed", false, true, "-1"}};
  for (const Case& c : cases) {
    // The same dialog serves all the rows, so loading has to clear the result of the row before.
    d.loadFields(TfinfoFields{.Edit1 = "Old"});
    d.Edit1->setText(c.typed);
    if (c.cancel)
      d.Button2->click();
    else if (c.enter)
      key(d.Edit1, Qt::Key_Return);
    else
      d.Button1->click();
    TfinfoFields out;
    d.storeFields(out);
    EXPECT_EQ(out.finforesult, c.result) << c.typed.toStdString();
  }
}

TEST(ServerDialogs, TheDialogTableMakesBothEditors) {
  QWidget parent;
  int found = 0;
  for (FieldDialog* d : createdialogs(&parent)) {
    // A dialog counts only when its object name and its class agree. A failed qobject_cast adds 0
    // and leaves the total below 2.
    if (d->objectName() == "Tsrvinfo") found += qobject_cast<Tsrvinfo*>(d) != nullptr;
    if (d->objectName() == "Tfinfo") found += qobject_cast<Tfinfo*>(d) != nullptr;
  }
  EXPECT_EQ(found, 2);
}
