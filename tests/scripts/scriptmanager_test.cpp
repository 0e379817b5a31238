/*
 * Drives the button handlers of ScriptManager against files in a test folder, with the answers to
 * its dialogs queued beforehand. A script file holds numbered "flag,name" entries, and each name
 * leads to an object file that describes one rule. The handlers change the entry list in Scripts,
 * and the enabled entries become the rules seen through events().scriptobjects(). List changes
 * reach the script file only on a save, whereas renaming or editing an object writes to disk at
 * once. The tests therefore compare three things: the list, the live rules and the bytes on disk.
 */
#include "scripts/scriptmanager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "platform/inifile.h"
#include "scripts/events.h"
#include "scripts/objecteditors.h"
#include "scripts/scriptfiles.h"
#include "support/testclient.h"

namespace {

const QByteArray greetfile = "[DATA]\r\ntype=channelautogreet\r\nchannel=#a\r\nmessage=hi\r\n";

// The manager works on the client's own Scripts, so a test may change the list through either one.
// TestClient has to stay the first member, because the reference and the manager are initialised
// from it.
struct ManagerFixture : ::testing::Test {
  TestClient t;
  Scripts& scripts = t->scripts();
  ScriptManager manager{t->scripts(), t.dialogs()};

  // Name and check mark are joined into one text, such as "a+" for enabled and "b-" for disabled,
  // so one comparison covers order, names and state.
  QStringList names() const {
    QStringList out;
    for (const Scriptentry& e : scripts.objectlistbox) out << e.name + (e.enabled ? "+" : "-");
    return out;
  }
  QString value(const QString& file, const QString& key) const {
    return IniFile(t.folder() + file).readString("DATA", key, "<none>");
  }
  // The list covers the whole test so far and is not emptied between steps, so later checks count
  // on from earlier ones.
  QStringList errors() {
    QStringList out;
    for (const auto& c : t.dialogs().calls())
      if (c.name == "errorBox" || c.name == "warningBox") out << c.text;
    return out;
  }
  // The answer must be queued before the click, since the handler asks its dialog during the call.
  void add(const QString& filename) {
    t.dialogs().queue<TsoaddobjectFields>(true, [filename](TsoaddobjectFields& f) { f.filename = filename; });
    manager.ToolButton30Click();
  }
  void rename(int row, const QString& name) {
    t.dialogs().queue<TsorenameobjectFields>(true, [name](TsorenameobjectFields& f) { f.newname = name; });
    manager.ToolButton71Click(row);
  }
};

}  // namespace

// A stored count cannot be relied on: reading has to end at the first key that is not there. With
// 2147483647 as the last index, a loop trusting the count would run for billions of steps, yet
// only keys 0 and 1 exist.
TEST_F(ManagerFixture, HugeOrGappedCountsStopAtTheFirstMissingKey) {
  t.writeFile("scripts/objects/a.obj", greetfile);
  t.writeFile("scripts/objects/b.obj", greetfile);
  t.writeFile("scripts/huge.sct", "[DATA]\r\nmaxobject=2147483647\r\n0=1,a\r\n1=0,b\r\n");
  scripts.loadscript("huge.sct");
  EXPECT_EQ(names(), QStringList({"a+", "b-"}));

  t.writeFile("scripts/gap.sct", "[DATA]\r\nmaxobject=3\r\n0=1,a\r\n2=1,b\r\n");
  // Key 1 is missing, so reading ends there and entry 2 is not reached, although the count of 3
  // covers it and b.obj exists.
  scripts.loadscript("gap.sct");
  EXPECT_EQ(names(), QStringList({"a+"}));

  // Far more keys than any script holds: the count is bounded.
  QByteArray many = "[DATA]\r\nmaxobject=50000\r\n";
  // These 20000 keys have no gap, so the missing-key rule would not end the read before all of
  // them were taken. Only the upper bound can give the size expected below.
  for (int i = 0; i < 20000; ++i) many += QByteArray::number(i) + "=1,a\r\n";
  IniFile f;
  f.loadBytes(many);
  EXPECT_EQ(readscriptentries(f).size(), maxscriptentries);

  // An object "file" that is a FIFO would block the load: it counts as missing.
  ASSERT_EQ(::mkfifo(QFile::encodeName(t.folder() + "scripts/objects/pipe.obj").constData(), 0600), 0);
  t.writeFile("scripts/pipe.sct", "[DATA]\r\nmaxobject=1\r\n0=1,pipe\r\n1=1,a\r\n");
  scripts.loadscript("pipe.sct");
  // A missing object file drops just its own entry, and the next one is still loaded. A missing
  // key in the script, by contrast, ends the whole read.
  EXPECT_EQ(names(), QStringList({"a+"}));
  // An entry naming a path outside the objects folder finds nothing.
  t.writeFile("elsewhere.obj", greetfile);
  // Taken from scripts/objects, this name would lead to the elsewhere.obj written above. That file
  // exists and is valid, so the empty list shows that the name itself was turned down.
  t.writeFile("scripts/out.sct", "[DATA]\r\nmaxobject=0\r\n0=1,../../elsewhere\r\n");
  scripts.loadscript("out.sct");
  EXPECT_TRUE(scripts.objectlistbox.isEmpty());
}

TEST_F(ManagerFixture, SaveNewAndLoad) {
  t.writeFile("scripts/objects/a.obj", greetfile);
  t.writeFile("scripts/objects/b.obj", greetfile);
  manager.ToolButton72Click();
  EXPECT_EQ(scripts.Label44, "Current Script is: NewScript");
  t.dialogs().queueFileName(t.folder() + "scripts/empty.sct");
  manager.ToolButton69Click();
  // maxobject is the index of the last entry and not the number of entries: no entries give -1,
  // and the two saved further down give 1.
  EXPECT_EQ(value("scripts/empty.sct", "maxobject"), "-1");
  scripts.loadscript("empty.sct");
  EXPECT_TRUE(scripts.objectlistbox.isEmpty());

  add("a.obj");
  add("b.obj");
  // Added entries start disabled. Enabling the second alone gives the two flags different values,
  // so a save that mixed up the rows would show in the bytes.
  scripts.setenabled(1, true);
  // A name without the extension gets it; a name chosen in another folder goes to scripts/.
  t.dialogs().queueFileName("/tmp/elsewhere/mine");
  manager.ToolButton69Click();
  EXPECT_EQ(scripts.currentscript, "mine.sct");
  EXPECT_EQ(scripts.Label44, "Current Script is: mine.sct");
  EXPECT_EQ(t.readFile("scripts/mine.sct"), "[DATA]\r\nmaxobject=1\r\n0=0,a\r\n1=1,b\r\n");
  // The save dialog was opened on the script that was current at that moment, empty.sct. The name
  // mine.sct took its place only after the choice.
  EXPECT_EQ(t.dialogs().calls().last().folder, t.folder() + "scripts/empty.sct");

  manager.ToolButton72Click();
  // The file on disk is mine.sct. Opening it by a name in other letters must find it, as script
  // names are matched without regard to case.
  t.dialogs().queueFileName(t.folder() + "scripts/MINE.sct");
  manager.ToolButton68Click();
  EXPECT_EQ(names(), QStringList({"a-", "b+"}));
  // Loading also builds the rules: "a" was saved disabled, so "b" alone yields one.
  ASSERT_EQ(t->events().scriptobjects().size(), 1);

  // A control character in a typed name is refused with a message.
  t.dialogs().queueFileName(t.folder() + "scripts/bad\x01name");
  manager.ToolButton69Click();
  EXPECT_EQ(errors().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(t.folder() + "scripts/bad\x01name.sct"));
}

TEST_F(ManagerFixture, AddingTakenNamesMakesNewObjectsOnFreeFiles) {
  t.writeFile("scripts/objects/greet.obj", greetfile);
  // Another script's object, spelt in other letters: never written over.
  t.writeFile("scripts/objects/Greet2.obj", "[DATA]\r\ntype=channelautoop\r\naddresslist=*!*@x,\r\n");
  t.writeFile("scripts/objects/a.b.obj", greetfile);
  add("greet.obj");
  add("greet.obj");
  add("greet.obj");
  add("a.b.obj");
  // The first add uses greet.obj as it is. The second finds that name in the list and takes
  // greet1. The third finds greet and greet1 in use and passes over 2, because Greet2.obj differs
  // only in case, so it ends at greet3. Only the last extension is cut from a.b.obj, which leaves
  // "a.b".
  EXPECT_EQ(names(), QStringList({"greet-", "greet1-", "greet3-", "a.b-"}));
  EXPECT_EQ(t.readFile("scripts/objects/Greet2.obj"), "[DATA]\r\ntype=channelautoop\r\naddresslist=*!*@x,\r\n");
  // A new object of the base's type with the values of a new object, not a copy.
  EXPECT_EQ(value("scripts/objects/greet1.obj", "channel"), "");
  EXPECT_EQ(value("scripts/objects/greet3.obj", "message"),
            "Welcome to <channel>, <nick>!  Thanks for stopping by! If you have any questions about our channel, "
            "just ask <yournick>.");
  EXPECT_TRUE(t->events().scriptobjects().isEmpty());  // new entries are unchecked

  // Cancel, and Okay without a chosen file, add nothing.
  t.dialogs().queue<TsoaddobjectFields>(false);
  manager.ToolButton30Click();
  t.dialogs().queue<TsoaddobjectFields>(true);
  manager.ToolButton30Click();
  EXPECT_EQ(scripts.objectlistbox.size(), 4);
  const auto& asked = t.dialogs().calls().last().as<TsoaddobjectFields>();
  // The choice offered includes the files that the adds above created. It is sorted without regard
  // to case, which puts Greet2.obj between greet1.obj and greet3.obj.
  EXPECT_EQ(asked.sobjectfilelist, QStringList({"a.b.obj", "greet.obj", "greet1.obj", "Greet2.obj", "greet3.obj"}));
}

// Pins the exact bytes of a new object, including key order and line ends. Greet is not in the
// table; some of its default values are checked by the test that adds taken names.
TEST_F(ManagerFixture, DefaultObjectsOfEveryType) {
  const std::pair<const char*, const char*> types[] = {
      {"channelautofarewell",
       "type=channelautofarewell\r\nchannel=\r\nmessage=Thanks for visiting <channel>, <nick>!\r\nsendto=0\r\n"
       "sendnicklist=\r\nsendas=0\r\n"},
      {"channelautoop", "type=channelautoop\r\nchannel=\r\naddresslist=0\r\n"},
      {"channelautovoice", "type=channelautovoice\r\nchannel=\r\naddresslist=0\r\n"},
      {"channelautoprotect", "type=channelautoprotect\r\nchannel=\r\nnicklist=0\r\nkickmsg=0\r\nresponse=0\r\n"},
      {"channelautosend",
       "type=channelautosend\r\nchannel=\r\nnicklist=\r\nfile=\r\nkeyword=\r\nuseroption=0\r\n"},
      {"channelautoontext", "type=channelautoontext\r\nchannel=\r\nwordlist=\r\nmessage=\r\nmessageoption=0\r\n"},
  };
  for (const auto& [type, keys] : types) {
    EXPECT_TRUE(scripts.writedefaultobject(QString(type) + ".obj", type));
    EXPECT_EQ(t.readFile(QString("scripts/objects/") + type + ".obj"), QByteArray("[DATA]\r\n") + keys) << type;
    // The upper-case name counts as the same file, so nothing is written and the result is false.
    // Without this rule a new object could replace one that another script uses.
    EXPECT_FALSE(scripts.writedefaultobject(QString(type).toUpper() + ".obj", type)) << "a file that is there";
  }
  // An unknown type has no default keys, so the call fails and leaves no empty file behind.
  EXPECT_FALSE(scripts.writedefaultobject("odd.obj", "channelautonothing"));
  EXPECT_FALSE(QFileInfo::exists(t.folder() + "scripts/objects/odd.obj"));
}

TEST_F(ManagerFixture, RenameChecksTheNameAndRewritesEveryScriptThatUsesIt) {
  t.writeFile("scripts/objects/greet.obj", greetfile);
  t.writeFile("scripts/objects/other.obj", greetfile);
  t.writeFile("scripts/one.sct", "[DATA]\r\nmaxobject=1\r\n0=1,greet\r\n1=1,other\r\n");
  // This script spells the name in other letters and has it disabled. The rename must still find
  // the entry and must keep its flag, turning "0,GREET" into "0,hello".
  t.writeFile("scripts/two.sct", "[DATA]\r\nmaxobject=1\r\n0=1,other\r\n1=0,GREET\r\n");
  // The trailing comment line would not survive a rewrite from the parsed entries. Equal bytes
  // afterwards prove that a script not using the object is left alone.
  const QByteArray untouched = "[DATA]\r\nmaxobject=0\r\n0=1,other\r\n; mine\r\n";
  t.writeFile("scripts/three.sct", untouched);
  // A FIFO stands in for a script that cannot be read. Opening it in the ordinary way would block,
  // so a rename that went through all scripts carelessly would hang here.
  ASSERT_EQ(::mkfifo(QFile::encodeName(t.folder() + "scripts/pipe.sct").constData(), 0600), 0);
  scripts.loadscript("one.sct");

  // "Other" clashes with other.obj despite the capital letter. The remaining four hold a path
  // separator, name a parent folder or contain a control character, none of which may become part
  // of a file name.
  const char* refused[] = {"Other", "a/b", "..", "x\x01y", "back\\slash"};
  for (const char* name : refused) rename(0, name);
  // One message for each refused name. The list keeps growing, so the later check for six means
  // exactly one more.
  ASSERT_EQ(errors().size(), 5);
  EXPECT_EQ(errors()[0], "That Script Object Name is already exists.  Select another Name.");
  EXPECT_TRUE(errors()[1].startsWith("Invalid Name."));
  EXPECT_EQ(names(), QStringList({"greet+", "other+"}));
  EXPECT_TRUE(QFileInfo::exists(t.folder() + "scripts/objects/greet.obj"));

  t.dialogs().queue<TsorenameobjectFields>(false);
  manager.ToolButton71Click(0);
  EXPECT_EQ(t.dialogs().calls().last().as<TsorenameobjectFields>().Label1, "Selected Object Name is: greet");

  rename(0, "hello");
  EXPECT_EQ(names(), QStringList({"hello+", "other+"}));
  EXPECT_FALSE(QFileInfo::exists(t.folder() + "scripts/objects/greet.obj"));
  // The object file is moved with its contents, not created anew from the defaults of its type.
  EXPECT_EQ(value("scripts/objects/hello.obj", "message"), "hi");
  EXPECT_EQ(t.readFile("scripts/one.sct"), "[DATA]\r\nmaxobject=1\r\n0=1,hello\r\n1=1,other\r\n");
  EXPECT_EQ(t.readFile("scripts/two.sct"), "[DATA]\r\nmaxobject=1\r\n0=1,other\r\n1=0,hello\r\n");
  EXPECT_EQ(t.readFile("scripts/three.sct"), untouched);
  // Both entries are still live after the rename, so the rules were found under the new file name.
  EXPECT_EQ(t->events().scriptobjects().size(), 2);
  // The script that could not be read is named, and left as it was.
  ASSERT_EQ(errors().size(), 6);
  EXPECT_TRUE(errors().last().contains("pipe.sct")) << errors().last().toStdString();
  EXPECT_EQ(QFileInfo(t.folder() + "scripts/pipe.sct").isFile(), false);
}

TEST_F(ManagerFixture, DeleteMoveAndCheckMarks) {
  for (const char* n : {"a", "b", "c"}) t.writeFile(QString("scripts/objects/%1.obj").arg(n), greetfile);
  t.writeFile("scripts/s.sct", "[DATA]\r\nmaxobject=2\r\n0=1,a\r\n1=1,b\r\n2=0,c\r\n");
  scripts.loadscript("s.sct");
  EXPECT_EQ(t->events().scriptobjects().size(), 2);
  // The move handlers return the row where the entry now stands, which lets the caller keep it
  // selected. At either end of the list the row comes back unchanged.
  EXPECT_EQ(manager.ToolButton66Click(0), 0);  // the first cannot go up
  EXPECT_EQ(manager.ToolButton65Click(2), 2);  // nor the last down
  EXPECT_EQ(manager.ToolButton66Click(2), 1);
  EXPECT_EQ(names(), QStringList({"a+", "c-", "b+"}));
  scripts.setenabled(0, false);
  // Clearing the mark drops a's rule at once. "c" was loaded disabled, so the rule of "b" is the
  // one left.
  EXPECT_EQ(t->events().scriptobjects().size(), 1);
  // The script file still holds it enabled until it is saved.
  EXPECT_EQ(value("scripts/s.sct", "0"), "1,a");
  manager.ToolButton62Click(0);
  EXPECT_EQ(names(), QStringList({"c-", "b+"}));
  // Deleting takes the entry out of the list but leaves the object file, which other scripts may
  // name too.
  EXPECT_TRUE(QFileInfo::exists(t.folder() + "scripts/objects/a.obj"));
  // Row -1 means that nothing is selected, and the list must stay as it is.
  manager.ToolButton62Click(-1);
  EXPECT_EQ(scripts.objectlistbox.size(), 2);
}

TEST_F(ManagerFixture, EditorsOkayWithoutChangeRewritesTheSameFile) {
  // This array and editors[] below run in parallel: the entry at each row is of the type whose
  // editor has the same index. A new type needs a place in both.
  const char* types[] = {"channelautogreet",   "channelautofarewell", "channelautoop",    "channelautovoice",
                         "channelautoprotect", "channelautosend",     "channelautoontext"};
  for (const char* type : types) {
    // "channelauto" has 11 characters, so "channelautogreet" becomes "greet".
    const QString name = QString(type).mid(11);
    ASSERT_TRUE(scripts.writedefaultobject(name + ".obj", type));
    add(name + ".obj");
  }
  ASSERT_EQ(scripts.objectlistbox.size(), 7);
  const char* editors[] = {"Tsoautogreet",       "Tsoautofarewell",   "Tsoautoopform", "Tsoautovoiceform",
                           "Tsoautoprotectform", "Tsoautofilesender", "Tsoautotext"};
  for (int row = 0; row < 7; ++row) {
    const QString file = "scripts/objects/" + scripts.objectlistbox[row].name + ".obj";
    // A "0" list holds no item, and no items are written as an empty text.
    const QByteArray before =
        t.readFile(file).replace("addresslist=0\r\n", "addresslist=\r\n").replace("nicklist=0\r\n", "nicklist=\r\n");
    const int calls = t.dialogs().count(editors[row]);
    // An answer is queued for every editor, so the loop need not know which one the row will open.
    // The count taken before and after shows whether it was the right one.
    t.dialogs().queue<TsoautogreetFields>(true);
    t.dialogs().queue<TsoautofarewellFields>(true);
    t.dialogs().queue<TsoautoopformFields>(true);
    t.dialogs().queue<TsoautovoiceformFields>(true);
    t.dialogs().queue<TsoautoprotectformFields>(true);
    t.dialogs().queue<TsoautofilesenderFields>(true);
    t.dialogs().queue<TsoautotextFields>(true);
    manager.ToolButton61Click(row);
    EXPECT_EQ(t.dialogs().count(editors[row]), calls + 1) << editors[row];
    EXPECT_EQ(t.readFile(file), before) << editors[row];
  }
  // Each row opened one editor, so the last three calls are those of rows 4, 5 and 6. The third
  // from the end is therefore the protect editor.
  const auto& protect = t.dialogs().calls()[t.dialogs().calls().size() - 3].as<TsoautoprotectformFields>();
  EXPECT_TRUE(protect.ListBox1.isEmpty());  // "0" holds no item
  // The same stored "0" is plain text in the kick message and stays visible, although it means no
  // items in the nickname list.
  EXPECT_EQ(protect.Memo1, "0");
  EXPECT_EQ(protect.response, 0);

  // A type that no editor knows opens none.
  t.writeFile("scripts/objects/odd.obj", "[DATA]\r\ntype=nothing\r\n");
  add("odd.obj");
  // The number is taken after the add, because the add asks a dialog of its own.
  const qsizetype before = t.dialogs().calls().size();
  manager.ToolButton61Click(7);
  EXPECT_EQ(t.dialogs().calls().size(), before);
}

TEST_F(ManagerFixture, EditWritesEveryItemOneLineAndStoredRadioValues) {
  // sendas holds a value outside the editor's choices, sendto is missing and "extra" is a key the
  // editor does not know. An edit has to cope with all three without losing stored data.
  t.writeFile("scripts/objects/g.obj", "[DATA]\r\ntype=channelautogreet\r\nsendas=9\r\nextra=kept\r\n");
  add("g.obj");
  scripts.setenabled(0, true);
  QStringList nicks;
  for (int i = 0; i < 150; ++i) nicks << QString("nick%1").arg(i);
  t.dialogs().queue<TsoautogreetFields>(true, [&](TsoautogreetFields& f) {
    EXPECT_EQ(f.sendas, noradiobutton);  // 9 belongs to no button
    EXPECT_EQ(f.sendto, noradiobutton);  // missing
    f.Edit1 = " #chan ";
    // Each line break becomes one space, whether written as CR LF or as LF. If it were stored as a
    // break, the middle line would become a key of its own and could change the object's type.
    f.Memo1 = "hello\r\ntype=channelautoop\nthere";
    f.ListBox1 = nicks;
    f.sendto = 1;
  });
  manager.ToolButton61Click(0);
  EXPECT_EQ(value("scripts/objects/g.obj", "channel"), "#chan");
  EXPECT_EQ(value("scripts/objects/g.obj", "message"), "hello type=channelautoop there");
  EXPECT_EQ(value("scripts/objects/g.obj", "type"), "channelautogreet");
  // No button was chosen for sendas, so the stored 9 is kept and not replaced by the marker for no
  // button.
  EXPECT_EQ(value("scripts/objects/g.obj", "sendas"), "9");
  EXPECT_EQ(value("scripts/objects/g.obj", "extra"), "kept");
  // Every item is followed by a comma, the last one included, and none of the 150 may be cut off.
  EXPECT_EQ(value("scripts/objects/g.obj", "sendnicklist"), nicks.join(',') + ',');
  // The objects were rebuilt from the file.
  ASSERT_EQ(t->events().scriptobjects().size(), 1);
  EXPECT_EQ(std::get<tscriptgreetobject>(t->events().scriptobjects()[0]).channel, "#chan");

  // Cancel writes nothing.
  const QByteArray written = t.readFile("scripts/objects/g.obj");
  t.dialogs().queue<TsoautogreetFields>(false, [](TsoautogreetFields& f) { f.Edit1 = "#other"; });
  manager.ToolButton61Click(0);
  EXPECT_EQ(t.readFile("scripts/objects/g.obj"), written);
}

// An item already held in other letters is refused, while an empty text is accepted once as a real
// item. The comma after each item keeps the two apart on disk: "Bob" and an empty item give
// "Bob,,", and no items give an empty text.
TEST(ObjectEditorLists, ItemsAndControlKeys) {
  QStringList items{"Bob"};
  EXPECT_FALSE(addlistitem(items, "bob"));
  EXPECT_TRUE(addlistitem(items, ""));
  EXPECT_EQ(items, QStringList({"Bob", ""}));
  EXPECT_EQ(writelistitems(items), "Bob,,");
  EXPECT_EQ(writelistitems({}), "");
  // The letters stand in both cases because the lookup must ignore case. A letter without a code
  // gives a null QChar, which tells the caller that there is nothing to insert.
  const std::pair<char, int> keys[] = {{'b', 2}, {'K', 3}, {'o', 15}, {'R', 22}, {'u', 31}};
  for (const auto& [letter, code] : keys) EXPECT_EQ(typedcontrolcode(QChar(letter)), QChar(code)) << letter;
  EXPECT_TRUE(typedcontrolcode('x').isNull());
}
