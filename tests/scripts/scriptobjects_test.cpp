/*
 * Checks how object files become typed records and how a script turns into live rules.
 * readscriptobject picks the record by the "type" key and yields nothing for a type it does not
 * know. Scripts reads the entry list, drops entries whose object file is missing, and builds rules
 * from the enabled ones that yield a record. An entry can therefore be in the list without having
 * a rule.
 */
#include "scripts/scriptobjects.h"

#include <gtest/gtest.h>

#include "platform/inifile.h"
#include "scripts/events.h"
#include "scripts/scriptfiles.h"
#include "support/testclient.h"

namespace {

// Parses the text in memory, so these cases need no folder or client.
IniFile ini(const QByteArray& text) {
  IniFile f;
  f.loadBytes(text);
  return f;
}

}  // namespace

TEST(ScriptObjectFiles, RecordsOfEveryType) {
  auto greet =
      readscriptobject(ini("[DATA]\r\ntype=channelautogreet\r\nchannel=#a\r\nmessage=hi\r\nsendas=3\r\n"));
  ASSERT_TRUE(greet);
  const auto& g = std::get<tscriptgreetobject>(*greet);
  EXPECT_EQ(g.channel, "#a");
  EXPECT_EQ(g.message, "hi");
  EXPECT_EQ(g.sendto, "x");  // a missing key
  EXPECT_EQ(g.sendas, "3");

  const auto ontext = readscriptobject(ini("[DATA]\r\ntype=channelautoontext\r\nwordlist=one,two,\r\n"));
  ASSERT_TRUE(ontext);
  EXPECT_EQ(std::get<tscriptautoontext>(*ontext).wordlist, QStringList({"one", "two"}));
  // A word counts only when a comma follows it, so the unfinished "two" is dropped. A single space
  // between commas is kept as a word, since words are not trimmed.
  EXPECT_EQ(wordlistwords("one,two"), QStringList({"one"}));
  EXPECT_EQ(wordlistwords("one, ,"), QStringList({"one", " "}));

  const std::pair<const char*, size_t> types[] = {
      {"channelautogreet", 0},  {"channelautofarewell", 1}, {"channelautoop", 2},
      {"channelautovoice", 3},  {"channelautoprotect", 4},  {"channelautosend", 5},
      {"channelautoontext", 6},
  };
  // The index is the position of the record in the variant, so reordering its alternatives breaks
  // this table.
  for (const auto& [type, index] : types) {
    const auto o = readscriptobject(ini(QByteArray("[DATA]\r\ntype=") + type + "\r\n"));
    ASSERT_TRUE(o) << type;
    EXPECT_EQ(o->index(), index) << type;
  }
  // Unlike file names, the type is compared with regard to case.
  EXPECT_FALSE(readscriptobject(ini("[DATA]\r\ntype=ChannelAutoGreet\r\n")));
  EXPECT_FALSE(readscriptobject(ini("")));
}

TEST(ScriptObjectFiles, LoadScriptKeepsEnabledObjectsWithFiles) {
  TestClient t;
  t.writeFile("scripts/objects/hello.obj", "[DATA]\r\ntype=channelautogreet\r\n");
  t.writeFile("scripts/objects/off.obj", "[DATA]\r\ntype=channelautoop\r\n");
  t.writeFile("scripts/objects/odd.obj", "[DATA]\r\ntype=nothing\r\n");
  t.writeFile("scripts/my.set.sct",
              "[DATA]\r\nmaxobject=3\r\n0=1,hello\r\n1=0,off\r\n2=1,gone\r\n3=1,odd\r\n");
  Scripts& scripts = t->scripts();
  // The stored name has no extension, and loadlast adds ".sct". The inner dot shows that ".set" is
  // not mistaken for one.
  scripts.loadlast("my.set");
  EXPECT_EQ(scripts.currentscript, "my.set.sct");
  EXPECT_EQ(scripts.Label44, "Current Script is: my.set.sct");
  ASSERT_EQ(scripts.objectlistbox.size(), 3);  // "gone" has no file
  EXPECT_EQ(scripts.objectlistbox[1].name, "off");
  EXPECT_FALSE(scripts.objectlistbox[1].enabled);
  ASSERT_EQ(t->events().scriptobjects().size(), 1);  // "odd" has no rule
  EXPECT_EQ(t->events().scriptobjects()[0].index(), 0u);
  // Only the extension goes when the name is stored.
  EXPECT_EQ(scripts.savedlast(), "my.set");

  scripts.objectlistbox[0].enabled = false;
  // Changing the flag in the list directly does not touch the rules, so they have to be rebuilt by
  // this call.
  scripts.loadscriptobjects();
  EXPECT_TRUE(t->events().scriptobjects().isEmpty());

  t.writeFile("scripts/bad.sct", "[DATA]\r\nmaxobject=many\r\n0=1,hello\r\n");
  // A count that is not a number gives no entries, even though key 0 is valid.
  scripts.loadscript("bad.sct");
  EXPECT_TRUE(scripts.objectlistbox.isEmpty());
  scripts.loadlast("missing");
  // Loading a last script whose file is missing leaves the current one in place.
  EXPECT_EQ(scripts.currentscript, "bad.sct");
}
