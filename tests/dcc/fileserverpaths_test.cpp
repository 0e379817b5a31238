/*
 * Exercises path resolution below a shared root, folder listings and their text layout, the credit
 * list, and the message files with their placeholders. The path tests build a Tree on disk, turn
 * its root into a real path with realroot, and hand that result to resolve and readfolder. Both
 * report a refusal as an empty optional, so the tests assert on the result before they dereference
 * it. The listing and credit tests use values in memory only. The fixture needs a POSIX file
 * system, since it makes a FIFO and symbolic links.
 */
#include "dcc/fileserverpaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "dcc/fileservercredit.h"
#include "dcc/fileserverlistings.h"
#include "dcc/fileservermessages.h"
#include "support/qtprint.h"

namespace fs = fileserverpaths;

namespace {

// share/ with a file, a folder in mixed case, a FIFO, links that stay inside and links that lead
// out (to "/", to a file outside, into a sibling whose name starts like the root's), and a loop.
struct Tree {
  // QTemporaryDir removes the directory and its contents on destruction, so paths taken from a
  // Tree hold only while that Tree is alive.
  QTemporaryDir dir;
  QString root() const { return dir.path() + "/share"; }
  Tree() {
    QDir d(dir.path());
    // Folders come first: neither opening a file for writing nor mkfifo or symlink creates a
    // missing parent.
    d.mkpath("share/Sub/Deeper");
    d.mkpath("share2");
    write("share/readme.txt", "hello");
    write("share/Sub/Deep.TXT", "deep data");
    write("share2/secret.txt", "secret");
    mkfifo(QFile::encodeName(root() + "/pipe").constData(), 0600);
    link("/", "share/toroot");
    link("/etc/passwd", "share/passwd");
    link(dir.path() + "/share2", "share/sibling");
    // A relative target is resolved from the folder holding the link, so this leads to share/Sub.
    link("Sub", "share/inside");
    // symlink does not check its target, so loop1 can be made before loop2 exists.
    link("loop2", "share/loop1");
    link("loop1", "share/loop2");
  }
  // The name is relative to the scratch directory, not to share. QFile's destructor closes the
  // file, so the data can be read back once this returns.
  void write(const QString& name, const QByteArray& data) {
    QFile f(dir.path() + '/' + name);
    f.open(QIODevice::WriteOnly);
    f.write(data);
  }
  // The target is stored as given, while the name is taken below the scratch directory. gtest's
  // ASSERT macros return from the function and cannot stand in a constructor; in this void helper
  // a failure ends only this call.
  void link(const QString& target, const QString& name) {
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(dir.path() + '/' + name).constData()),
              0);
  }
};

}  // namespace

TEST(FileServerPaths, EveryEscapeIsRefused) {
  Tree t;
  const QString root = fs::realroot(t.root());
  // Stop on an empty root, or the refusals below could come from the bad root rather than from the
  // names.
  ASSERT_FALSE(root.isEmpty());
  struct Case {
    // The folder the name starts from, as parts below the root; an empty list is the root itself.
    QStringList current;
    QString name;
    fs::Want want;
  };
  // From Sub the first ".." only reaches the root and the second one leaves it, so "..\..\share2"
  // must fail although that folder exists. Other rows ask for something inside the root in the
  // wrong way: a folder as a file, a file as a folder, a FIFO, or a name with a NUL or a line feed
  // in it.
  const Case cases[] = {
      {{}, "..", fs::Want::folder},
      {{}, "../", fs::Want::folder},
      {{}, "..\\", fs::Want::folder},
      {{"Sub"}, "..\\..\\share2", fs::Want::folder},
      {{"Sub"}, "../../share2/secret.txt", fs::Want::file},
      {{}, "/etc/passwd", fs::Want::file},
      {{}, "passwd", fs::Want::file},
      {{}, "toroot", fs::Want::folder},
      {{}, "toroot/etc/passwd", fs::Want::file},
      {{}, "sibling", fs::Want::folder},
      {{}, "sibling/secret.txt", fs::Want::file},
      {{}, "loop1", fs::Want::file},
      {{}, "loop1", fs::Want::folder},
      {{}, QString("read") + QChar(0) + "me.txt", fs::Want::file},
      {{}, "readme.txt\n", fs::Want::file},
      {{}, "pipe", fs::Want::file},
      {{}, "Sub", fs::Want::file},
      {{}, "readme.txt", fs::Want::folder},
      {{}, "", fs::Want::folder},
      {{}, "missing.txt", fs::Want::file},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(fs::resolve(root, c.current, c.name, c.want)) << c.name.toStdString() << " from " << c.current.join(QChar(0x2f)).toStdString();
}

TEST(FileServerPaths, NamesMatchIgnoringCaseAndKeepTheirRealSpelling) {
  Tree t;
  const QString root = fs::realroot(t.root());
  struct Case {
    QStringList current;
    QString name;
    fs::Want want;
    // The expected path counted from the root, not from the current folder, in the spelling found
    // on disk.
    QStringList parts;
  };
  // From Sub, "../sub/./deeper" goes up to the root, into Sub, stays there, then enters Deeper,
  // giving {"Sub", "Deeper"}. A link inside the root keeps its own name instead of its target's.
  // Going up exactly to the root is allowed and gives no parts.
  const Case cases[] = {
      {{}, "README.TXT", fs::Want::file, {"readme.txt"}},
      {{}, "sub\\deep.txt", fs::Want::file, {"Sub", "Deep.TXT"}},
      {{"Sub"}, "../sub/./deeper", fs::Want::folder, {"Sub", "Deeper"}},
      {{}, "inside", fs::Want::folder, {"inside"}},
      {{"Sub", "Deeper"}, "../..", fs::Want::folder, {}},
  };
  for (const Case& c : cases) {
    const auto r = fs::resolve(root, c.current, c.name, c.want);
    ASSERT_TRUE(r) << c.name.toStdString();
    EXPECT_EQ(r->parts, c.parts) << c.name.toStdString();
  }
  EXPECT_EQ(fs::resolve(root, {}, "readme.txt", fs::Want::file)->size, 5);
  // The root "/" shares everything below it, and a prefix of a name is not its folder.
  EXPECT_TRUE(fs::inside("/", "/etc"));
  // This path begins with all the characters of the root, but the next one is "2" and not a slash.
  EXPECT_FALSE(fs::inside(root, root + "2/secret.txt"));
  // A file cannot serve as a root; the answer is an empty string.
  EXPECT_TRUE(fs::realroot(t.root() + "/readme.txt").isEmpty());
}

TEST(FileServerPaths, AFolderListsItsFilesAndFoldersOnly) {
  Tree t;
  const QString root = fs::realroot(t.root());
  const auto entries = fs::readfolder(root, {});
  ASSERT_TRUE(entries);
  QStringList names;
  // The order of the result is checked too: it ignores case and does not group folders, so "Sub"
  // comes after "readme.txt".
  for (const fs::Entry& e : *entries) names << (e.folder ? '[' + e.name + ']' : e.name);
  // No FIFO, no link that leads out, no loop.
  EXPECT_EQ(names, QStringList({"[inside]", "readme.txt", "[Sub]"}));
  // A folder that is refused or absent gives no list at all, which differs from an empty list.
  EXPECT_FALSE(fs::readfolder(root, {"toroot"}));
  EXPECT_FALSE(fs::readfolder(root, {"missing"}));
}

TEST(FileServerListings, LongAndWideListings) {
  using fs::Entry;
  const std::vector<Entry> entries = {
      {"a.txt", false, 12, true},     {"Big.iso", false, 5'000'000'000, true},
      {"busy.zip", false, 7, false},  {"held.bin", false, 9, false},
      {"music", true, 0, true},       {"v1.2.folder-with-a-long-name", true, 0, true},
  };
  // Matters for the entries whose last field is false: held.bin gets an empty string here and
  // shows "Locked" instead of its size of 9.
  const auto size = [](const QString& name) { return name == "busy.zip" ? QString("7") : QString(); };
  // The left-out folder still sets the column (30 characters with its brackets).
  const QString pad(30 - 5, ' ');
  // Sizes are set flush right in 10 characters, which 5000000000 fills completely. The two entries
  // with false in the last field get no padding.
  EXPECT_EQ(fileserverlistings::longlisting(entries, size),
            QStringList({"  a.txt" + pad + "  -        12", "  Big.iso" + QString(30 - 7, ' ') + "  -5000000000",
                         "  busy.zip  -  7", "  held.bin  -  Locked", " [music]"}));
  EXPECT_EQ(fileserverlistings::widelisting(entries), " a.txt   Big.iso   busy.zip   held.bin   [music]  ");
  // At most 53 blanks before a size.
  const std::vector<Entry> wide = {{"x", false, 1, true}, {QString(80, 'y'), false, 1, true}};
  // The long name would call for 80 - 1 = 79 blanks; the limit cuts that to 53.
  EXPECT_EQ(fileserverlistings::longlisting(wide, {})[0], "  x" + QString(53, ' ') + "  -         1");
}

TEST(FileServerCredit, TheListKeepsOneLineAUserAndSaturates) {
  QStringList list = {"Bob,100", "carol,abc"};
  // The user is found ignoring case, and an existing line is left alone: Bob keeps 100.
  fileservercredit::fsaddcredituser(list, "BOB", "20000");
  fileservercredit::fsaddcredituser(list, "dave", " 20000 ");
  EXPECT_EQ(list, QStringList({"Bob,100", "carol,abc", "dave,20000"}));
  EXPECT_EQ(fileservercredit::fsgetcredit(list, "bob"), 100);
  EXPECT_EQ(fileservercredit::fsgetcredit(list, "nobody"), 0);
  // An amount that is no number gives nullopt, while an unknown user has a credit of 0.
  EXPECT_EQ(fileservercredit::fsgetcredit(list, "carol"), std::nullopt);
  // Adding fails for an unreadable amount and for an unknown user, and neither call changes the
  // list, as the comparison below shows.
  EXPECT_FALSE(fileservercredit::fsaddcredit(list, "carol", 10, 5));
  EXPECT_FALSE(fileservercredit::fsaddcredit(list, "nobody", 10, 5));
  // 100 + 5000 * 5 = 25100. The line moves to the end and takes the spelling passed in, "bob" for
  // "Bob".
  EXPECT_TRUE(fileservercredit::fsaddcredit(list, "bob", 5000, 5));
  EXPECT_EQ(list, QStringList({"carol,abc", "dave,20000", "bob,25100"}));
  constexpr qint64 top = std::numeric_limits<qint64>::max();
  // Half the maximum times 100 does not fit in a qint64, so the product must be limited as well as
  // the sum.
  EXPECT_TRUE(fileservercredit::fsaddcredit(list, "dave", top / 2, 100));
  EXPECT_EQ(fileservercredit::fsgetcredit(list, "dave"), top);
  EXPECT_EQ(fileservercredit::saturatedadd(top, 1), top);
  QStringList full;
  for (qsizetype i = 0; i < fileservercredit::maxlines; ++i) full << QString("n%1,1").arg(i);
  // With the list at its limit, a new user must not make it longer.
  fileservercredit::fsaddcredituser(full, "late", "20000");
  EXPECT_EQ(full.size(), fileservercredit::maxlines);
}

TEST(FileServerMessages, PlaceholdersAndTheLinesOfEachFile) {
  Fsplaceholders v;
  v.slotstotal = "3";
  v.slotsleft = 2;
  v.innick = "<mynick>";
  v.mynick = "me";
  v.bestrate = 12.5;
  v.credit = "45000";
  EXPECT_EQ(fsexpandplaceholders("<slotsleft> of <slotstotal>", v), "2 of 3");
  // A value is not expanded again; unknown and upper-case names stay.
  EXPECT_EQ(fsexpandplaceholders("hi <innick>, I am <mynick> <MYNICK> <x> <bestrate> <credit><", v),
            "hi <mynick>, I am me <MYNICK> <x> 12.5 45000<");

  // A greeting ends at the first two blank lines in a row, and the first of the two is kept.
  EXPECT_EQ(greetinglines({"a", "", "b", "", "", "c"}), QStringList({"a", "", "b", ""}));
  EXPECT_EQ(greetinglines({"a", "b"}), QStringList({"a", "b"}));
  // A notice ends at its first blank line, which is dropped.
  EXPECT_EQ(noticelines({"a", "b", "", "c"}), QStringList({"a", "b"}));

  Tree t;
  // Mixes CR LF with bare LF and ends without a line break; the blank line must survive and the
  // last line must count.
  t.write("msg.txt", "one\r\ntwo\n\nthree");
  const Fsmessagefile f = readmessagefile(t.dir.path() + "/msg.txt");
  EXPECT_TRUE(f.opened);
  EXPECT_EQ(f.lines, QStringList({"one", "two", "", "three"}));
  // A FIFO is not read (it would wait for a writer), nor a folder.
  EXPECT_FALSE(readmessagefile(t.root() + "/pipe").opened);
  EXPECT_FALSE(readmessagefile(t.root()).opened);
  EXPECT_FALSE(readmessagefile(t.root() + "/none.txt").opened);
}
