/*
 * Runs imports from small files written into a source folder below the test client's own folder,
 * then checks what reached the client. Apart from the dialog test, an import goes through the
 * fixture's run, which turns the name of a choice into its index, hands over the folder and
 * records the progress steps. The results are read back from the live client: its notify list,
 * user fields, nicks and the newest folder at the end of the server tree. Imports add to what is
 * there, so a test with several runs has to count in what the earlier ones left. The last test
 * calls the line splitter alone, without a client.
 */
#include "app/importsettings.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "irc/notifylist.h"
#include "irc/ownnicks.h"
#include "irc/serverlink.h"
#include "irc/servertree.h"
#include "platform/inifile.h"
#include "support/qtprint.h"
#include "support/testclient.h"

namespace {

// The older versions keep the servers' count and the servers in one section ("Servers" and
// "SERVERS" name one section).
struct ImportFixture {
  // The constructor starts the client before a test writes its source files, so what those files
  // hold can reach the client only through an import.
  TestClient t;
  ImportFixture() { t->startup(); }
  SettingsImport& import() { return t->settingsimport(); }
  // The folder and the name are joined without a separator, so t.folder() has to end in a slash;
  // the result ends in one too.
  QString dir(const QString& sub = "source") const { return t.folder() + sub + '/'; }
  // An ini file of CR LF lines.
  void ini(const QString& name, const QStringList& lines) {
    t.writeFile("source/" + name, lines.join("\r\n").toUtf8() + "\r\n");
  }
  QString run(const QString& choice, const QString& sub = "source") {
    // Button2Click takes the position in importchoices. A misspelt choice is not caught here:
    // indexOf gives -1 and that goes on to the import.
    return import().Button2Click(int(importchoices.indexOf(choice)), dir(sub), [this](int p, int m) {
      // The steps of one run are appended to those before, so a test that compares them after a
      // second run has to clear progress first.
      progress << QString::number(p) + "/" + QString::number(m);
    });
  }
  QStringList notify() {
    QStringList out;
    for (int r = 0; r < t->notifylist().size(); ++r) out << t->notifylist().nick(r);
    return out;
  }
  // The tree below a node as "text" lines indented by level below it.
  static QStringList outline(const ServerTree::Node* n, int level = 0) {
    // The node itself is the first line. Each child's whole subtree comes before the next child,
    // so the comparison covers order as well as depth.
    QStringList out{QString(level * 2, ' ') + n->text};
    for (const auto& c : n->children) out += outline(c.get(), level + 1);
    return out;
  }
  // The tree owns the node. The root must have a child, as back() on an empty list is undefined.
  const ServerTree::Node* lastimport() { return t->servertree().root()->children.back().get(); }
  QStringList progress;
};

// The tree line of a server: for irc.ef.net and 6667 it is "%irc.ef.net", \x01, "6667" and three
// more \x01, so nothing stands in the fields after the ports.
QString rec(const QString& host, const QString& ports) { return "%" + host + "\x01" + ports + "\x01\x01\x01"; }
const QString perform = QStringLiteral("$\x01");

}  // namespace

TEST(SettingsImport, OtherClientsFilesFoundIgnoringCase) {
  ImportFixture f;
  QStringList notify{"[NOTIFY]", "n0=alice NOTE my friend"};
  // With alice as n0 the keys run from n0 to n29, so nick29 is the one entry past the limit.
  for (int i = 1; i < 30; ++i) notify << "n" + QString::number(i) + "=nick" + QString::number(i);
  f.ini("MIRC.INI", notify + QStringList{"[Ident]", "userid=myident", "[mirc]", "user=My Name",
                                        "email=YourEmail", "nick=newnick", "anick=altnick"});
  // n3 is left out on purpose: reading ends at the first missing number, so n4 never becomes a
  // server and the progress counts to 3.
  f.ini("Servers.Ini", {"[servers]", "n0=EFnet: US, EFnetSERVER:irc.ef.net:6667GROUP:0",
                        "n1=EFnet: Random EU serverSERVER:eu.ef.net:6660-6669,7000GROUP:1",
                        "n2=Random server: SERVER:irc.any.net:7000GROUP:0", "n4=after a gap"});
  const QString email = f.t->settings().you.emailtext;

  EXPECT_EQ(f.run("Mirc 5.02"), "Successfully Imported");
  // Thirty entries, but the list holds twenty-nine; a note is cut off.
  const QStringList rows = f.notify();
  EXPECT_EQ(rows.size(), NotifyList::maxrows);
  EXPECT_TRUE(rows.contains("alice"));
  EXPECT_FALSE(rows.contains("nick29"));
  EXPECT_EQ(f.t->notifylist().selected(), 0);
  const Settings::You& you = f.t->settings().you;
  EXPECT_EQ(you.identdtext, "myident");
  EXPECT_EQ(you.nametext, "My Name");
  EXPECT_EQ(you.emailtext, email);  // the placeholder changes nothing
  // The alternative nick stands first in the list, yet the nick in use is the main one.
  EXPECT_EQ(f.t->ownnicks().nicks(), QStringList({"altnick", "newnick"}));
  EXPECT_EQ(f.t->serverlink().mynick(), "newnick");

  EXPECT_EQ(f.progress, QStringList({"1/3", "2/3", "3/3"}));
  // n0 and n1 name the same network and share one EFnet folder, though their GROUP numbers differ.
  // The random server has no network, so its record lies one level higher than theirs.
  EXPECT_EQ(ImportFixture::outline(f.lastimport()),
            QStringList({"Imported Mirc 5.02", "  EFnet", "    US, EFnet", "      " + rec("irc.ef.net", "6667"),
                         "      " + perform, "    Random EU server", "      " + rec("eu.ef.net", "6660-6669,7000"),
                         "      " + perform, "  Random server: ", "    " + rec("irc.any.net", "7000"),
                         "    " + perform}));
  const ServerTree::Node* folder = f.lastimport();
  EXPECT_TRUE(folder->expanded);
  EXPECT_EQ(folder->children[0]->image, ServerTree::imagefolderexpanded);
  // An entry without a network stands beside the network folders but has the image of a server.
  EXPECT_EQ(folder->children[1]->image, ServerTree::imageserver);

  // What was imported is what the settings and the server list hold at exit.
  f.t->shutdown();
  const IniFile saved(f.t.folder() + "velmar.ini");
  EXPECT_EQ(saved.readString("USER", "name"), "My Name");
  EXPECT_EQ(saved.readString("USER", "identd"), "myident");
  EXPECT_TRUE(saved.readString("NOTIFY", "notifies").contains("alice"));
  const QByteArray list = f.t.readFile("velsrvs.txt");
  // The literal is broken after \x01 because a hex escape takes in every hex digit that follows;
  // joined, the 6667 would become part of the escape.
  EXPECT_TRUE(list.contains("\r\n\tImported Mirc 5.02\r\n\t\tEFnet\r\n\t\t\tUS, EFnet\r\n\t\t\t\t%irc.ef.net\x01"
                            "6667\x01\x01\x01\r\n"))
      << list.toStdString();
}

TEST(SettingsImport, OtherClientsOlderVersionsKeepServersInMircIni) {
  ImportFixture f;
  f.ini("mirc.ini", {"[servers]", "sv0=DALnet: Random serverSERVER:irc.dal.net:7000GROUP:0"});
  const QStringList nicks = f.t->ownnicks().nicks();
  const int before = int(f.t->servertree().root()->children.size());
  // servers.ini is not read for this version, mirc.ini not for the other.
  f.ini("servers.ini", {"[servers]", "n0=EFnet: xSERVER:irc.ef.net:6667GROUP:0"});
  EXPECT_EQ(f.run("Mirc 4.52"), "Successfully Imported");
  // The first three lines are enough to tell the source: DALnet stands only in mirc.ini, EFnet
  // only in servers.ini.
  EXPECT_EQ(ImportFixture::outline(f.lastimport()).mid(0, 3),
            QStringList({"Imported Mirc 4.52", "  DALnet", "    Random server"}));
  EXPECT_EQ(f.t->ownnicks().nicks(), nicks);  // no nick in the file: the list stays
  EXPECT_EQ(f.run("Mirc 5.00"), "Successfully Imported");
  EXPECT_EQ(f.t->servertree().root()->children.size(), size_t(before + 2));  // twice: two folders

  // A folder without the source: nothing changes.
  f.progress.clear();
  EXPECT_EQ(f.run("Mirc 5.02", "nowhere"), "Cannot find settings in this Folder");
  // A run that finds no source still reports progress once, as 0 of 0.
  EXPECT_EQ(f.progress, QStringList({"0/0"}));
  EXPECT_EQ(f.t->servertree().root()->children.size(), size_t(before + 2));
}

TEST(SettingsImport, OlderVersionsBoundedCountsStopAtTheFirstMissingKey) {
  ImportFixture f;
  f.t->notifylist().addnotifynick("keepme");
  // A top of -1 means no entries, so notify0 is passed over and keepme stays. The other two tops
  // promise far more than the two entries present. 2147483647 is the largest 32-bit int, so the
  // loop has to end at the missing key and not by counting up to it.
  f.ini("velmarirc.ini", {"[NOTIFY]", "topnotify=-1", "notify0=never", "[user]", "name=Old Name",
                          "email=old@example.org", "useridentdid=YourIdentd", "topnick=500", "nick0=first",
                          "nick1=second", "[Servers]", "topserver=2147483647",
                          "serverdescription0=One", "serverhostname0=one.example.org", "serverport0=6667",
                          "serverdescription1=Two", "serverhostname1=two.example.org", "serverport1=6668"});
  EXPECT_EQ(f.run("VelmarIRC 1.21"), "Successfully Imported");
  EXPECT_EQ(f.notify(), QStringList({"keepme"}));
  EXPECT_EQ(f.t->settings().you.nametext, "Old Name");
  EXPECT_EQ(f.t->settings().you.emailtext, "old@example.org");
  EXPECT_EQ(f.t->ownnicks().nicks(), QStringList({"first", "second"}));
  EXPECT_EQ(f.t->serverlink().mynick(), "first");
  EXPECT_EQ(ImportFixture::outline(f.lastimport()),
            QStringList({"Imported VelmarIRC 1.21", "  One", "    " + rec("one.example.org", "6667"), "    " + perform,
                         "  Two", "    " + rec("two.example.org", "6668"), "    " + perform}));

  // A count past what the file holds, and a negative nick count.
  f.ini("velmarirc.ini", {"[NOTIFY]", "topnotify=2147483647", "notify0=ann", "notify1=bob", "[user]",
                          "topnick=-3"});
  EXPECT_EQ(f.run("VelmarIRC 1.20"), "Cannot find settings in this Folder");  // user data, no servers
  // The notify entries are taken over although the run reports a failure, and they replace keepme.
  EXPECT_EQ(f.notify(), QStringList({"ann", "bob"}));
  // A negative count yields no nick, and the list falls back to YourNick instead of keeping first
  // and second from the run before.
  EXPECT_EQ(f.t->ownnicks().nicks(), QStringList({"YourNick"}));
}

TEST(SettingsImport, Version124ServerMaster) {
  ImportFixture f;
  // Bars split an entry: the first field is the name, the second the host, the fourth the ports;
  // "x" and "more" do not show in the tree. The second entry ends after its host, so its ports are
  // empty.
  f.ini("SERVMSTR.INI", {"[Servers]", "topserver=7", "server0=Home|irc.home.net|x|6667,6668|more|",
                         "server1=Short|only.host|"});
  EXPECT_EQ(f.run("VelmarIRC 1.24"), "Successfully Imported");
  // The total is topserver as the file gives it, even though reading ends after two servers.
  EXPECT_EQ(f.progress, QStringList({"1/7", "2/7"}));
  EXPECT_EQ(ImportFixture::outline(f.lastimport()),
            QStringList({"Imported VelmarIRC 1.24", "  Home", "    " + rec("irc.home.net", "6667,6668"),
                         "    " + perform, "  Short", "    " + rec("only.host", ""), "    " + perform}));
  f.ini("SERVMSTR.INI", {"[SERVERS]", "server0=Home|irc.home.net|x|6667|"});  // no topserver
  EXPECT_EQ(f.run("VelmarIRC 1.24"), "Cannot find settings in this Folder");
}

TEST(SettingsImport, ImportNowStaysOffAfterASuccess) {
  ImportFixture f;
  f.ini("servers.ini", {"[servers]", "n0=EFnet: xSERVER:irc.ef.net:6667GROUP:0"});
  ScriptedDialogs& d = f.t.dialogs();
  QString shown;
  // The answer has to be queued before the click that uses it up. It runs the import from within
  // the dialog and hands the result text out through shown.
  d.queue<TimportformFields>(true, [&](TimportformFields& fields) {
    shown = fields.importnow(0, f.dir(), {});
  });
  f.import().importbuttonClick();
  EXPECT_TRUE(d.calls().last().as<TimportformFields>().Button2);
  EXPECT_EQ(shown, "Successfully Imported");
  f.import().importbuttonClick();
  // The success lies with the import object and not with the dialog: the next one opens with
  // Button2 off and the folder last used filled in.
  EXPECT_FALSE(d.calls().last().as<TimportformFields>().Button2);
  EXPECT_EQ(d.calls().last().as<TimportformFields>().wherelist, f.dir());
}

TEST(SettingsImport, OtherClientsServerEntries) {
  // In the first row the text up to SERVER: splits at the colon into network and description, the
  // host runs to the next colon and the ports to GROUP:. In the second row nothing follows the
  // colon, so the whole text is the description and the network stays empty. A missing marker
  // leaves its field empty.
  const struct {
    QString entry;
    ImportedServer expected;
  } rows[] = {
      {"EFnet: US, EFnetSERVER:irc.ef.net:6667GROUP:0", {"EFnet", "US, EFnet", "irc.ef.net", "6667"}},
      {"Random server: SERVER:h:1GROUP:0", {"", "Random server: ", "h", "1"}},
      {"Net: no markers", {"Net", "no markers", "", ""}},
      {"Net: dSERVER:host.only", {"Net", "d", "host.only", ""}},
      {"no colon at all", {"", "no colon at all", "", ""}},
  };
  for (const auto& r : rows) {
    const ImportedServer s = splitmircserver(r.entry);
    // Comparing the four fields as one list shows all of them when a row fails.
    EXPECT_EQ(QStringList({s.network, s.description, s.host, s.ports}),
              QStringList({r.expected.network, r.expected.description, r.expected.host, r.expected.ports}))
        << r.entry.toStdString();
  }
}
