// The server list file: records, lines, the load at start-up and the save at exit.
#include "irc/serverlist.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "app/client.h"
#include "irc/dialogfields.h"
#include "irc/servertree.h"
#include "platform/inifile.h"
#include "support/testclient.h"

namespace {

// Byte 1 separates the fields inside a record, so expected records below are spelled with B
// between their parts.
const QString B(QChar(1));

// Flattens the tree to one string per node, with a tab for each level, so an expected tree reads
// like the file's own lines.
QStringList texts(const ServerTree& tree) {
  QStringList out;
  for (const ServerListLine& l : tree.lines()) out << QString(l.depth, '\t') + l.text;
  return out;
}

// A client whose program folder holds the given server list (or none).
std::unique_ptr<TestClient> started(const QByteArray* list, const QByteArray& ini = {}) {
  auto t = std::make_unique<TestClient>();
  // Any list already in the folder goes first, so a null pointer means a missing file, which is a
  // different case from a file without content. Both files must be in place before startup(),
  // which reads them.
  QFile::remove(t->folder() + "velsrvs.txt");
  if (list) t->writeFile("velsrvs.txt", *list);
  if (!ini.isEmpty()) t->writeFile("velmar.ini", ini);
  (*t)->startup();
  return t;
}

}  // namespace

TEST(ServerRecords, SplitFromTheLeftAndTheLastFieldTakesTheRest) {
  // Five fields need only four separators. The fifth B here is therefore no longer a split point
  // and stays inside the website, and the leading % marks the kind of record without being part of
  // the address.
  const ServerRecordFields full = parseserverrecord("%irc.example.net" + B + "6667,6668" + B + "pw" + B +
                                                    "Net" + B + "www.example.net" + B + "extra");
  EXPECT_EQ(full.address, "irc.example.net");
  EXPECT_EQ(full.ports, "6667,6668");
  EXPECT_EQ(full.password, "pw");
  EXPECT_EQ(full.network, "Net");
  EXPECT_EQ(full.website, "www.example.net" + B + "extra");
  // A record that ends early is still accepted, and the fields it never reached come out empty.
  const ServerRecordFields shortone = parseserverrecord("%host" + B + "6667");
  EXPECT_EQ(shortone.ports, "6667");
  EXPECT_TRUE(shortone.password.isEmpty() && shortone.website.isEmpty());
  const PerformRecordFields p = parseperformrecord("$/join #a" + B + "nice" + B + "place");
  EXPECT_EQ(p.commands, "/join #a");
  EXPECT_EQ(p.comments, "nice" + B + "place");
  EXPECT_EQ(newserverrecord(), "%" + B + "6667" + B + B + B);
  EXPECT_EQ(newperformrecord(), "$" + B);
  // Writing and parsing again must not shift any field. The website may contain a separator only
  // because it is last and takes whatever remains.
  const ServerRecordFields back = parseserverrecord(makeserverrecord(full));
  EXPECT_EQ(back.website, full.website);
}

TEST(ServerListFile, DepthsFromLeadingTabsOrBlanksAndBadTreesRefused) {
  // Blanks count as levels too; LF alone ends a line as well; empty lines are no nodes.
  const auto lines = parseserverlist("SERVER LIST\r\n\tA\r\n\t B c\n\r\n\tD\r\n");
  // The optional is empty for a refused list, so it has to be checked before it is dereferenced.
  // In "\t B c" the tab and the blank before B give depth 2, while the blank inside the text
  // stays.
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (QList<ServerListLine>{{0, "SERVER LIST"}, {1, "A"}, {2, "B c"}, {1, "D"}}));
  struct Case {
    const char* bytes;
    bool readable;
  } cases[] = {{"SERVER LIST\r\n\tA\r\n\t\tB\r\n\tC\r\n", true},
               {"SERVER LIST\r\n\t\tA\r\n", false},  // two levels deeper than the line before
               {"\tSERVER LIST\r\n", false},
               {"SERVER LIST\r\n\tA\x05"
                "B\r\n",
                false},  // bytes no text holds
               {"SERVER LIST\r\n\t\x1b[1m\r\n", false},
               {"SERVER LIST\r\n\tCaf\xe9 \x82\r\n", true},
               {"SERVER LIST\r\n\tS\r\n\t\t%h\x01"
                "6667\r\n\t\t$/msg x \x02hi\x03"
                "4red\x0f\r\n",
                true}};  // the codes of IRC text
  // A line may go at most one level deeper than the one before, but may come back up. Control
  // bytes 1, 2, 3 and 0x0f pass because records and message formatting use them, while 5 and
  // escape make the whole list unreadable. High bytes that are not valid UTF-8 are no reason to
  // refuse.
  for (const Case& c : cases) EXPECT_EQ(parseserverlist(c.bytes).has_value(), c.readable) << c.bytes;
}

TEST(ServerListFile, SaveAfterLoadGivesTheSameBytesReadableByTheUserAlone) {
  // Records with byte 1, the byte 0x82 and UTF-8 text.
  const QByteArray file =
      "SERVER LIST\r\n\tEurope\r\n\t\tCaf\xc3\xa9 \x82 net\r\n"
      "\t\t\t%irc.example.net\x01"
      "6667,7000\x01secret\x01Net\x01www.example.net\r\n"
      "\t\t\t$/join #a\x01"
      "comment\r\n\t\tEmpty\r\n\tAsia\r\n";
  auto t = started(&file);
  EXPECT_EQ(t->dialogs().count("warningBox"), 0);
  (*t)->shutdown();
  // The file mixes valid UTF-8 with a lone 0x82, which is not valid UTF-8. Comparing raw bytes
  // proves that both survive the way through the tree and back.
  EXPECT_EQ(t->readFile("velsrvs.txt"), file);
  const QFileDevice::Permissions p = QFileInfo(t->folder() + "velsrvs.txt").permissions();
  EXPECT_TRUE(p & QFileDevice::ReadOwner);
  EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                    QFileDevice::WriteOther));
  // A single-byte text of an older file comes back as the same text, now written as UTF-8.
  const QByteArray latin1 = "SERVER LIST\r\n\tCaf\xe9\r\n";
  // The single byte 0xe9 before a line end cannot be UTF-8, so it has to be taken as one
  // character, é.
  auto old = started(&latin1);
  EXPECT_EQ((*old)->servertree().nodeat(1)->text, QString::fromUtf8("Caf\xc3\xa9"));
}

TEST(ServerListFile, MissingOrRootOnlyListGetsOneNewFolderWithItsEditorOpen) {
  for (const bool missing : {true, false}) {
    const QByteArray rootonly = "SERVER LIST\r\n";
    auto t = std::make_unique<TestClient>();
    QFile::remove(t->folder() + "velsrvs.txt");
    if (!missing) t->writeFile("velsrvs.txt", rootonly);
    // The answer must be queued before startup(), because startup itself opens the folder editor.
    // That is why this test builds its client by hand instead of calling started().
    t->dialogs().queue<TfinfoFields>(true, [](auto& r) { r.finforesult = "Networks"; });
    (*t)->startup();
    const ServerTree& tree = (*t)->servertree();
    // A list holding only the root is readable, so it gets the new folder without a warning. Only
    // the missing file is reported, and that warning comes before the editor.
    ASSERT_EQ(t->dialogs().count("warningBox"), missing ? 1 : 0);
    if (missing) {
      EXPECT_EQ(t->dialogs().calls().first().text,
                "Server List not found (velsrvs.txt).  A blank Server List was created instead.");
    }
    ASSERT_EQ(t->dialogs().count("Tfinfo"), 1);
    EXPECT_EQ(t->dialogs().calls().last().as<TfinfoFields>().Edit1, ">> NEW FOLDER <<");
    EXPECT_EQ(texts(tree), QStringList({"SERVER LIST", "\tNetworks"}));
    ASSERT_NE(tree.selected(), nullptr);
    EXPECT_EQ(tree.selected()->text, "Networks");
    (*t)->shutdown();
    EXPECT_EQ(t->readFile("velsrvs.txt"), QByteArray("SERVER LIST\r\n\tNetworks\r\n"));
  }
}

TEST(ServerListFile, ADamagedFileIsReadAsMissingAndKeptBesideUnderAFreeName) {
  // Not a tree, and bytes that no text holds (which would split into garbled folders).
  const QByteArray bad = "SERVER LIST\r\n\tA\r\n\t\t\tB\r\n";
  // The length is passed because the data contains zero bytes, at which a plain C string would
  // end. The literal is split after \x7f since the E that follows would otherwise be read as
  // another hex digit.
  const QByteArray junk(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0\n\tx\x03\n\t\x10\x80\n",
      18);
  const QString copies[] = {"velsrvs.txt.bad", "velsrvs.txt.bad2", "velsrvs.txt.bad3"};
  const QByteArray contents[] = {bad, junk, bad};
  // start is the number of copies already present. With start = 2, .bad and .bad2 are taken, so
  // the damaged list must land in .bad3.
  for (int start = 0; start < 3; ++start) {
    // A program folder that earlier damaged starts left their copies in.
    auto t = std::make_unique<TestClient>();
    for (int earlier = 0; earlier < start; ++earlier) t->writeFile(copies[earlier], contents[earlier]);
    t->writeFile("velsrvs.txt", contents[start]);
    (*t)->startup();
    ASSERT_EQ(t->dialogs().count("warningBox"), 1);
    EXPECT_EQ(t->dialogs().calls().first().text,
              "Server List damaged (velsrvs.txt).  The damaged list was kept as " + copies[start] +
                  ".  A blank Server List was created instead.");
    // No editor answer is queued here, so the new folder keeps its default text.
    EXPECT_EQ(texts((*t)->servertree()), QStringList({"SERVER LIST", "\t>> NEW FOLDER <<"}));
    // Checks the earlier copies as well as the new one, since a later damaged start must not
    // overwrite what was kept before.
    for (int kept = 0; kept <= start; ++kept) EXPECT_EQ(t->readFile(copies[kept]), contents[kept]) << start;
  }
}

TEST(ServerListFile, OlderServerFormIsConvertedAndWrittenInTheCurrentForm) {
  const QByteArray old =
      "SERVER LIST\r\n\tImported\r\n\t\tOld One\r\n\t\t\tHOST: irc.old.net \r\n"
      "\t\t\tPORT: 6667\r\n\t\tNext\r\n";
  auto t = started(&old);
  const ServerTree& tree = (*t)->servertree();
  const ServerTree::Node* server = tree.nodeat(2);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->image, ServerTree::imageserver);
  EXPECT_EQ(tree.nodeat(5)->image, ServerTree::imagefolder);
  (*t)->shutdown();
  // The blank after the old host name is dropped. The old form had no password, network, website
  // or commands, so those fields are written empty with their separators.
  EXPECT_EQ(t->readFile("velsrvs.txt"), QByteArray("SERVER LIST\r\n\tImported\r\n\t\tOld One\r\n"
                                                   "\t\t\t%irc.old.net\x01"
                                                   "6667\x01\x01\x01\r\n"
                                                   "\t\t\t$\x01\r\n\t\tNext\r\n"));
}

TEST(ServerListFile, BookmarkSelectsItsNodeAndShutdownStoresTheSelection) {
  const QByteArray list =
      "SERVER LIST\r\n\tA\r\n\t\tS\r\n\t\t\t%h\x01"
      "6667\x01\x01\x01\r\n\t\t\t$\x01\r\n\tB\r\n";
  struct Case {
    QByteArray ini;
    QString selected;  // empty: none
  } cases[] = {{"[servers]\r\nserverlistbookmark=2\r\n", "S"},
               {"[servers]\r\nserverlistbookmark=5\r\n", "B"},
               {"[servers]\r\nserverlistbookmark=-1\r\n", "A"},  // a negative bookmark counts as 1
               {"", "A"},
               {"[servers]\r\nserverlistbookmark=6\r\n", ""}};
  // The nodes count as root 0, A 1, S 2, its records 3 and 4, B 5. Bookmark 6 is therefore just
  // past the end and selects nothing, which shutdown stores as -1.
  for (const Case& c : cases) {
    auto t = started(&list, c.ini);
    const ServerTree& tree = (*t)->servertree();
    EXPECT_EQ(tree.selected() ? tree.selected()->text : QString(), c.selected) << c.ini.constData();
    (*t)->shutdown();
    // Read only after shutdown(), which writes the bookmark. A start value of -1 comes back as 1,
    // the index of the node that was really selected.
    const QString stored = IniFile(t->folder() + "velmar.ini").readString("servers", "serverlistbookmark");
    EXPECT_EQ(stored, c.selected.isEmpty() ? "-1" : QString::number(tree.absoluteindex(tree.selected())));
  }
  // Selecting the server opened the folder above it.
  auto t = started(&list, "[servers]\r\nserverlistbookmark=2\r\n");
  EXPECT_EQ((*t)->servertree().nodeat(1)->image, ServerTree::imagefolderexpanded);
  EXPECT_EQ((*t)->servertree().nodeat(5)->image, ServerTree::imagefolder);
}
