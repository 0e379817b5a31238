// The server tree's actions: editors, buttons, delete, moves, drag and drop, connect.
#include "irc/servertree.h"

#include <gtest/gtest.h>

#include <QFile>

#include "app/client.h"
#include "base/statuslist.h"
#include "irc/dialogfields.h"
#include "irc/ircfixture.h"
#include "irc/serverlink.h"

namespace {

const QString B(QChar(1));

// SERVER LIST / Net (S1, S2, Sub / Deep, Empty) / Other (S3)
const QByteArray treefile =
    "SERVER LIST\r\n\tNet\r\n"
    "\t\tS1\r\n\t\t\t%one.net\x01"
    "6667\x01pw1\x01NetOne\x01www.one.net\r\n\t\t\t$/join #one\x01"
    "first\r\n"
    "\t\tS2\r\n\t\t\t%two.net\x01"
    "7000\x01\x01\x01\r\n\t\t\t$\x01\r\n"
    "\t\tSub\r\n\t\t\tDeep\r\n\t\tEmpty\r\n"
    "\tOther\r\n\t\tS3\r\n\t\t\t%three.net\x01"
    "6667\x01\x01\x01\r\n\t\t\t$\x01\r\n";

// Starts from a known list and finds nodes by their text. Tests look a node up again after each
// action instead of holding a pointer that a delete might leave dangling.
struct TreeFixture : IrcFixture {
  explicit TreeFixture(const QByteArray& file = treefile) : IrcFixture({{"velsrvs.txt", file}}) {}
  ServerTree& tree() { return t->servertree(); }
  ScriptedDialogs& dialogs() { return t.dialogs(); }
  ServerTree::Node* node(const QString& text) {
    // nodeat() gives null past the last node, which ends the loop. The first match in file order
    // wins, so texts used for lookup have to be unique in the list.
    for (int i = 0; ServerTree::Node* n = tree().nodeat(i); ++i)
      if (n->text == text) return n;
    return nullptr;
  }
  // Selects the node and then runs the click handler, as a user's click would. The text must name
  // an existing node.
  void pick(const QString& text) {
    tree().select(node(text));
    tree().servertreeClick();
  }
  QStringList children(const QString& text) {
    QStringList out;
    for (const auto& c : node(text)->children) out << c->text;
    return out;
  }
  // Packs the button states into six digits in the order new folder, new server, edit, delete, up,
  // down. "001101" thus means edit, delete and down.
  QString buttons() {
    const ServerTree::Buttons& b = tree().buttons;
    QString s;
    for (bool on : {b.connectbuttonnewfolder, b.connectbuttonnewserver, b.connectbuttoneditserver,
                    b.connectbuttondeleteserver, b.connectbuttonupserver, b.connectbuttondownserver})
      s += on ? '1' : '0';
    return s;
  }
};

}  // namespace

TEST(ServerTree, ButtonsFollowTheSelectedNode) {
  TreeFixture f;
  struct Case {
    const char* node;
    const char* buttons;  // new folder, new server, edit, delete, up, down
  } cases[] = {{"SERVER LIST", "111000"}, {"Net", "111101"},   {"Other", "111110"}, {"S1", "001101"},
               {"S2", "001111"},          {"Empty", "111110"}, {"Deep", "111100"}};
  // Position decides the last two digits: Net is the first of two folders and can only go down,
  // Other only up, and Deep has no siblings, so neither. Servers take no children from the user,
  // hence the leading zeros of S1 and S2.
  for (const Case& c : cases) {
    f.pick(c.node);
    EXPECT_EQ(f.buttons(), c.buttons) << c.node;
  }
  // A folder at level 4 takes no further folder.
  f.pick("Deep");
  f.dialogs().queue<TfinfoFields>(true, [](auto& r) { r.finforesult = "Level4"; });
  f.tree().connectbuttonnewfolderClick();
  // Levels count from the root at 0: Net 1, Sub 2, Deep 3, and the new folder 4. At that depth a
  // server can still be added, so only the first digit drops, and an only child cannot move.
  EXPECT_EQ(f.tree().selected()->level(), 4);
  EXPECT_EQ(f.buttons(), "011100");
  EXPECT_FALSE(f.link().controls().connectbuttondisconnect);
}

TEST(ServerTree, NewServerGetsDefaultRecordsAndItsEditorWritesThem) {
  TreeFixture f;
  f.pick("Empty");
  // The answer is queued before the click, because the new server's editor opens within it. An
  // open address of "-1" means that no website is to be opened.
  f.dialogs().queue<TsrvinfoFields>(true, [](auto& r) {
    r.srvinfoopenurl = "-1";
    r.srvinfoname = "Mine";
    r.srvinfohost = "irc.mine.net";
    r.srvinfoport = "6667,6668";
    r.srvinfopassword = "pw";
    r.srvinfonetwork = "MyNet";
    r.srvinfowebsite = "www.mine.net";
    r.srvinfoperform = "/join #a /join #b";
    r.srvinfocomments = "two\r\nlines\nhere";
  });
  f.tree().connectbuttonnewserverClick();
  const ServerTree::Node* s = f.tree().selected();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->image, ServerTree::imageserver);
  EXPECT_EQ(f.node("Empty")->image, ServerTree::imagefolderexpanded);
  // These are the values the editor was opened with, taken from the default record: port 6667 and
  // an empty address.
  const auto& asked = f.dialogs().calls().last().as<TsrvinfoFields>();
  EXPECT_EQ(asked.Edit27, "-- NEW SERVER --");
  EXPECT_EQ(asked.Edit26, "6667");
  EXPECT_EQ(asked.Edit25, "");
  EXPECT_EQ(s->text, "Mine");
  // The server record comes first and the perform record second. Each line break in the comments,
  // whether CR LF or LF alone, turns into one blank, since a record has to fit on one line.
  EXPECT_EQ(f.children("Mine"),
            QStringList({"%irc.mine.net" + B + "6667,6668" + B + "pw" + B + "MyNet" + B + "www.mine.net",
                         "$/join #a /join #b" + B + "two lines here"}));
  // On a server node New Server does nothing.
  f.tree().connectbuttonnewserverClick();
  EXPECT_EQ(f.dialogs().count("Tsrvinfo"), 1);
}

TEST(ServerTree, EditorCancelChangesNothingAndWebsiteSavesToo) {
  TreeFixture f;
  f.pick("S1");
  const QStringList before = f.children("S1");
  // Cancel after editing fields, and a dialog closed without an answer.
  f.dialogs().queue<TsrvinfoFields>(false, [](auto& r) {
    r.srvinfoname = "Changed";
    r.srvinfohost = "x";
    // Besides the dialog's own result, this marker in the password field stands for a cancelled
    // edit. The changed name and host must be ignored with it.
    r.srvinfopassword = ServerTree::srvinfocancelled;
  });
  f.tree().connectbuttoneditserverClick();
  f.tree().connectbuttoneditserverClick();
  EXPECT_EQ(f.tree().selected()->text, "S1");
  EXPECT_EQ(f.children("S1"), before);
  // Taken from the second opening, so it also shows that the cancelled first one left the stored
  // records alone. Both records are split over the editor's fields.
  const auto& asked = f.dialogs().calls().last().as<TsrvinfoFields>();
  EXPECT_EQ(asked.Edit25, "one.net");
  EXPECT_EQ(asked.Edit28, "pw1");
  EXPECT_EQ(asked.Edit1, "NetOne");
  EXPECT_EQ(asked.Edit2, "www.one.net");
  EXPECT_EQ(asked.Edit29, "/join #one");
  EXPECT_EQ(asked.Memo1, "first");
  // The Website link: the fields are saved and the site opens in the browser.
  f.dialogs().queue<TsrvinfoFields>(true, [](auto& r) {
    r.srvinfoopenurl = "www.one.org";
    r.srvinfoname = "S1b";
    r.srvinfohost = "one.org";
    r.srvinfoport = "6669";
    r.srvinfopassword = "";
    r.srvinfonetwork = "N";
    r.srvinfowebsite = "www.one.org";
    r.srvinfoperform = "";
    r.srvinfocomments = "";
  });
  f.tree().connectbuttoneditserverClick();
  // Emptied fields keep their separators. The missing password leaves two in a row, so the network
  // is still read as the fourth field.
  EXPECT_EQ(f.children("S1b"),
            QStringList({"%one.org" + B + "6669" + B + B + "N" + B + "www.one.org", "$" + B}));
  ASSERT_EQ(f.t.browser().starts.size(), 1);
  EXPECT_EQ(f.t.browser().starts[0].arguments, QStringList{"http://www.one.org"});
}

TEST(ServerTree, FolderEditorKeepsTheTextOnMinusOne) {
  TreeFixture f;
  f.pick("Net");
  // "-1" as the result means no change and is never taken as a folder name.
  f.dialogs().queue<TfinfoFields>(true, [](auto& r) { r.finforesult = "-1"; });
  f.tree().connectbuttoneditserverClick();
  EXPECT_EQ(f.tree().selected()->text, "Net");
  f.dialogs().queue<TfinfoFields>(true, [](auto& r) { r.finforesult = "Networks"; });
  f.tree().connectbuttoneditserverClick();
  EXPECT_EQ(f.tree().selected()->text, "Networks");
  // The second opening is still filled with "Net", the text from before the rename and untouched
  // by the "-1".
  EXPECT_EQ(f.dialogs().calls().last().as<TfinfoFields>().Edit1, "Net");
}

TEST(ServerTree, LineBreaksPastedIntoTheEditorsNeverSplitANodeInTheFile) {
  TreeFixture f;
  f.pick("Net");
  f.dialogs().queue<TfinfoFields>(true, [](auto& r) { r.finforesult = "Net\r\nWork"; });
  f.tree().connectbuttoneditserverClick();
  f.pick("S1");
  f.dialogs().queue<TsrvinfoFields>(true, [](auto& r) {
    r.srvinfoopenurl = "-1";
    r.srvinfoname = "S\none";
    r.srvinfohost = "one\r.net";
    // Left as it is, this break would start a new line in the file with four tabs, which reads as
    // a node at depth 4. Only the break becomes a blank; the tabs stay, because tabs inside a line
    // are no levels.
    r.srvinfoport = "6667\n\t\t\t\t6668";
    r.srvinfopassword = "p\nw";
    r.srvinfonetwork = "Net\rOne";
    r.srvinfowebsite = "www\n.one";
    r.srvinfoperform = "/join #a\r\n/join #b";
    r.srvinfocomments = "c\nd";
  });
  f.tree().connectbuttoneditserverClick();
  ASSERT_NE(f.node("Net Work"), nullptr);
  ASSERT_NE(f.node("S one"), nullptr);
  // Still S one, S2, Sub and Empty: no pasted break has added a child.
  EXPECT_EQ(f.node("Net Work")->children.size(), 4);
  const QString record = "%one .net" + B + "6667 \t\t\t\t6668" + B + "p w" + B + "Net One" + B + "www .one";
  EXPECT_EQ(f.children("S one"), QStringList({record, "$/join #a /join #b" + B + "c d"}));
  // What the exit writes, the next start reads back as the same tree.
  const QList<ServerListLine> lines = f.tree().lines();
  EXPECT_EQ(parseserverlist(serverlistbytes(lines)), lines);
}

TEST(ServerTree, DeleteAsksForNodesWithChildrenOnly) {
  TreeFixture f;
  f.pick("Empty");
  f.tree().connectbuttondeleteserverClick();
  EXPECT_EQ(f.node("Empty"), nullptr);
  EXPECT_EQ(f.dialogs().count("confirm"), 0);

  f.pick("S3");
  // A server always has its records as children here, so deleting it asks first. The refusal must
  // leave it in place for the second try.
  f.dialogs().queueConfirm(false);
  f.tree().connectbuttondeleteserverClick();
  ASSERT_NE(f.node("S3"), nullptr);
  EXPECT_EQ(f.dialogs().calls().last().text, "Delete this Server?");
  f.dialogs().queueConfirm(true);
  f.tree().connectbuttondeleteserverClick();
  EXPECT_EQ(f.node("S3"), nullptr);
  // S3 was the only child of Other, so the folder goes back to the closed image. Nothing is
  // selected after the delete, and without a selection every button is off.
  EXPECT_EQ(f.node("Other")->image, ServerTree::imagefolder);
  EXPECT_EQ(f.tree().selected(), nullptr);
  EXPECT_EQ(f.buttons(), "000000");

  f.pick("Sub");
  f.dialogs().queueConfirm(true);
  f.tree().connectbuttondeleteserverClick();
  EXPECT_EQ(f.dialogs().calls().last().text, "Delete this Folder and its contents?");
  EXPECT_EQ(f.node("Deep"), nullptr);
  // The root is never deleted.
  f.pick("SERVER LIST");
  f.tree().connectbuttondeleteserverClick();
  // The list starts with 15 nodes, records included. Empty takes away 1, S3 with its two records
  // 3, and Sub with Deep 2, which leaves 9 and shows that the root was kept.
  EXPECT_EQ(f.tree().nodecount(), 9);
}

TEST(ServerTree, MovesStayWithinTheSiblingsAndKeepTheSelection) {
  TreeFixture f;
  f.pick("S2");
  f.tree().connectbuttonupserverClick();
  EXPECT_EQ(f.node("S2")->row(), 0);
  EXPECT_EQ(f.tree().selected()->text, "S2");
  // The buttons are refreshed by the move itself: S2 is now the first child, so up is off and down
  // stays on.
  EXPECT_EQ(f.buttons(), "001101");
  f.tree().connectbuttonupserverClick();  // the first child cannot go up
  EXPECT_EQ(f.node("S2")->row(), 0);
  f.pick("Sub");
  f.tree().connectbuttondownserverClick();
  // After S2 went up, the order is S2, S1, Sub, Empty. Moving Sub from row 2 to row 3 therefore
  // pushes Empty back to row 2.
  EXPECT_EQ(f.node("Sub")->row(), 3);
  EXPECT_EQ(f.node("Empty")->row(), 2);
  f.pick("S3");  // the only child
  f.tree().connectbuttonupserverClick();
  f.tree().connectbuttondownserverClick();
  EXPECT_EQ(f.node("S3")->row(), 0);
  // The records travel with their server.
  EXPECT_EQ(f.children("S2").first(), "%two.net" + B + "7000" + B + B + B);
}

TEST(ServerTree, DropMovesIntoFoldersOnly) {
  TreeFixture f;
  ServerTree& tree = f.tree();
  // Refused: onto a server, onto the own parent, onto itself, a folder into its own subtree, the root.
  EXPECT_FALSE(tree.servertreeDragDrop(f.node("S1"), f.node("S2")));
  EXPECT_FALSE(tree.servertreeDragDrop(f.node("S1"), f.node("Net")));
  EXPECT_FALSE(tree.servertreeDragDrop(f.node("Sub"), f.node("Sub")));
  EXPECT_FALSE(tree.servertreeDragDrop(f.node("Net"), f.node("Deep")));
  EXPECT_FALSE(tree.servertreeDragDrop(f.node("SERVER LIST"), f.node("Other")));
  // After all the refusals Net is still the first node below the root.
  EXPECT_EQ(tree.nodeat(1)->text, "Net");
  // The only server of Other into the empty folder: Other becomes empty, Empty gets a child.
  ASSERT_TRUE(tree.servertreeDragDrop(f.node("S3"), f.node("Empty")));
  EXPECT_EQ(f.node("Other")->image, ServerTree::imagefolder);
  EXPECT_EQ(f.node("Empty")->image, ServerTree::imagefolderexpanded);
  EXPECT_EQ(f.node("S3")->parent, f.node("Empty"));
  EXPECT_EQ(tree.selected(), f.node("S3"));
  // The server's two records move along with it.
  EXPECT_EQ(f.children("S3").size(), 2);
  // A drop on the root makes the node its first child.
  ASSERT_TRUE(tree.servertreeDragDrop(f.node("Sub"), f.node("SERVER LIST")));
  EXPECT_EQ(tree.nodeat(1)->text, "Sub");
}

TEST(ServerTree, ConnectSendsTheSelectedServersRecords) {
  TreeFixture f;
  const QByteArray file = "SERVER LIST\r\n\tLocal\r\n\t\tFake\r\n\t\t\t%127.0.0.1\x01" +
                          QByteArray::number(f.server.port()) + "\x01sesame\x01\x01\r\n\t\t\t$\x01\r\n";
  // The fake server's port is known only at run time, so the list is built here and replaces the
  // loaded one. assignimages() has to follow setlines(), as it works on the nodes just put in and
  // marks Fake as a server.
  f.tree().setlines(*parseserverlist(file));
  f.tree().assignimages();
  f.pick("Local");
  f.tree().servertreeDblClick();  // a folder does not connect
  EXPECT_FALSE(f.link().connecting());
  f.pick("Fake");
  f.tree().servertreeDblClick();
  EXPECT_EQ(f.link().currentservertitle(), "Local - Fake");
  // The password is sent before USER when an IRC client registers, so once the USER line is in,
  // PASS can be checked without another wait.
  ASSERT_TRUE(f.server.waitForClient() && f.server.waitForLine("USER "));
  EXPECT_TRUE(f.server.received("PASS sesame"));
  // While connected, a double click does nothing.
  const int lines = int(f.status().size());
  f.tree().servertreeDblClick();
  EXPECT_EQ(int(f.status().size()), lines);
  f.link().connectbuttondisconnectClick();
}

TEST(ServerTree, AnEntryCutShortCanBeEditedAndConnectSaysWhatIsMissing) {
  // The file ends inside the last server: its perform record is gone and its record has only the
  // address; the one before it lost its server record.
  TreeFixture f("SERVER LIST\r\n\tNet\r\n\t\tHalf\r\n\t\t\t$/join #a\x01\r\n\t\tCut\r\n\t\t\t%cut.net");
  // One record is enough for a node to count as a server, so a cut entry can still be opened in
  // the server editor.
  ASSERT_EQ(f.node("Cut")->image, ServerTree::imageserver);
  struct Case {
    const char* server;
    const char* missing;
  };
  // Half has only a perform record and lacks both address and ports. Cut has a server record that
  // ends after the address, so only the ports are named. In neither case is a connection started.
  for (const Case& c : {Case{"Half", "Address and Port(s)"}, Case{"Cut", "Port(s)"}}) {
    f.pick(c.server);
    f.tree().connectselected();
    EXPECT_EQ(f.status().last(), QString("Can't Connect: the entry of ") + c.server +
                                     " was cut short and has no " + c.missing +
                                     ". Edit the Server to complete it.");
    EXPECT_FALSE(f.link().connecting());
  }
  f.dialogs().queue<TsrvinfoFields>(true, [](auto& r) {
    r.srvinfopassword = "";
    r.srvinfoname = "Cut";
    r.srvinfohost = "cut.net";
    r.srvinfoport = "6667";
    r.srvinfoperform = "/join #b";
  });
  f.tree().connectbuttoneditserverClick();
  const auto& shown = f.dialogs().calls().last().as<TsrvinfoFields>();
  EXPECT_EQ(shown.Edit25, "cut.net");
  EXPECT_EQ(shown.Edit26, "");
  EXPECT_EQ(shown.Edit29, "");
  // Saving writes both records in full, so the perform record that was cut off is back and the
  // server record has all its separators again.
  EXPECT_EQ(f.children("Cut"), QStringList({"%cut.net" + B + "6667" + B + B + B, "$/join #b" + B}));
  f.pick("Half");
  f.dialogs().queue<TsrvinfoFields>(true, [](auto& r) {
    r.srvinfopassword = "";
    r.srvinfoname = "Half";
  });
  f.tree().connectbuttoneditserverClick();
  // The perform record is the first child here, yet its commands are found: records are told apart
  // by their leading character, not by their position.
  EXPECT_EQ(f.dialogs().calls().last().as<TsrvinfoFields>().Edit29, "/join #a");
  // The answer leaves address, ports and commands unset, so they are saved as empty fields and
  // replace the old "/join #a".
  EXPECT_EQ(f.children("Half"), QStringList({"%" + B + B + B + B, "$" + B}));
}
