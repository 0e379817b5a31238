/*
 * Checks the way from an address to a browser start: the address is normalized, its scheme is
 * tested, and the browser chosen at startup is started with it. The string functions are tested on
 * their own; the other tests drive a TestClient, whose browser records the starts and whose
 * dialogs record the error boxes. The browser path is read after startup(), and the ini file after
 * shutdown(), which writes the settings.
 */
#include "base/wwwdde.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUrl>

#include "app/client.h"
#include "base/browser.h"
#include "base/statuslist.h"
#include "platform/inifile.h"
#include "support/testclient.h"

TEST(BrowserLink, NormalizesAddresses) {
  const struct {
    const char* url;
    const char* sent;
  } cases[] = {
      {"www.host.net", "http://www.host.net"},
      {"www.host.net/a/b.htm", "http://www.host.net/a/b.htm"},
      {"http://www.host.net", "http://www.host.net/"},
      {"HTTPS://Host.net", "https://Host.net/"},
      {"HTTP://Host.net/Path\\x", "http://Host.net/Path/x"},
      {"ftp://files.net/pub/", "ftp://files.net/pub/"},
      {"file:///C|/Velmar\\Help/index.htm", "file:///C|/Velmar/Help/index.htm"},
      // A "///" or "//" in the path keeps the host; a ":" in the query is no scheme.
      {"http://x.org/a///b", "http://x.org/a///b"},
      {"www.host.net/a//b", "http://www.host.net/a//b"},
      {"www.host.net/find?u=http://y.org/z", "http://www.host.net/find?u=http://y.org/z"},
      {"host.net?q=a:b", "http://host.net?q=a:b"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeurl(c.url), c.sent) << c.url;
  EXPECT_EQ(extractbetween("a[b]c", "[", "]"), "b");
  // A missing end mark gives nothing, not the rest of the text.
  EXPECT_EQ(extractbetween("a[b", "[", "]"), "");
  EXPECT_EQ(extractbetween("abc", "x", ""), "");
}

TEST(BrowserLink, ProgramOfACommand) {
  // Quotes keep the blank inside the path; without them the program ends at the first blank.
  EXPECT_EQ(commandprogram("\"/opt/My Browser/run\" --new %1"), "/opt/My Browser/run");
  EXPECT_EQ(commandprogram("/usr/bin/browser -url %1"), "/usr/bin/browser");
  EXPECT_EQ(commandprogram("browser"), "browser");
  // Only an entry that takes the address as its one argument is started directly.
  EXPECT_EQ(desktopexecprogram("/usr/bin/browser %u"), "/usr/bin/browser");
  EXPECT_EQ(desktopexecprogram("\"/opt/My Browser/run\" %U"), "/opt/My Browser/run");
  EXPECT_EQ(desktopexecprogram("browser"), "browser");
  // An empty result means the entry cannot be started directly: here "env" and "A=1" come before
  // the browser.
  EXPECT_EQ(desktopexecprogram("env A=1 browser %u"), "");
  EXPECT_EQ(desktopexecprogram("browser --new-window %u"), "");
}

TEST(BrowserLink, PassesTheAddressAsOneArgumentAndOnlySafeSchemes) {
  TestClient t;
  t->startup();
  // Startup takes the path from the test browser and shows the same one in the setting.
  EXPECT_EQ(t->wwwdde().browserpath(), "/usr/bin/defaultbrowser");
  EXPECT_EQ(t->settings().misc.Edit21, "/usr/bin/defaultbrowser");

  // Blanks, quotes and shell characters stay inside the one argument.
  EXPECT_TRUE(t->wwwdde().openurl("www.host.net/a b;touch x|\"q\"$(id)"));
  ASSERT_EQ(t.browser().starts.size(), 1);
  EXPECT_EQ(t.browser().starts[0].program, "/usr/bin/defaultbrowser");
  EXPECT_EQ(t.browser().starts[0].arguments, QStringList{"http://www.host.net/a b;touch x|\"q\"$(id)"});

  // Each refused address adds one error box and no start, so six addresses make six boxes while
  // the starts stay at one. Upper case does not get a scheme past the check.
  for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.c", "FILE:///home/x",
                              "ssh://host/", "-remote:x"}) {
    EXPECT_FALSE(t->wwwdde().openurl(refused)) << refused;
  }
  EXPECT_EQ(t.browser().starts.size(), 1);
  EXPECT_EQ(t.dialogs().count("errorBox"), 6);
  // The scheme inside the query does not count, as the address itself becomes http.
  EXPECT_TRUE(t->wwwdde().openurl("www.host.net/go?to=https://other.net"));
  EXPECT_EQ(t.browser().starts.last().arguments, QStringList{"http://www.host.net/go?to=https://other.net"});
  // Still the box of the last refused address, since the successful call in between shows none.
  EXPECT_EQ(t.dialogs().calls().last().text, "Could not open link");

  // A browser that cannot be started.
  t.browser().startsucceeds = false;
  // The scheme is accepted here, so the failure is that of the start itself, and it is reported in
  // the status list.
  EXPECT_FALSE(t->wwwdde().openurl("https://host.net/"));
  EXPECT_EQ(t->status().lines().last(), "Unable to find Browser.");
}

TEST(BrowserLink, NoBrowserMeansLinksOpenNothingAndSaySo) {
  TestClient t;
  // This has to come before startup(), which looks up the default browser.
  t.browser().defaultpath.clear();
  t->startup();
  EXPECT_EQ(t->settings().misc.Edit21, "");
  // Startup may write status lines of its own; counting from here leaves exactly one line for each
  // of the two calls.
  const qsizetype before = t->status().lines().size();
  EXPECT_FALSE(t->wwwdde().openurl("http://host.net/"));
  EXPECT_FALSE(t->wwwdde().openhelp());
  EXPECT_TRUE(t.browser().starts.isEmpty());
  EXPECT_EQ(t.dialogs().calls().size(), 0);
  EXPECT_EQ(t->status().lines().mid(before), QStringList(2, "Unable to find Browser."));
}

TEST(BrowserLink, HelpPageOpensAsFileAddressInTheProgramFolder) {
  TestClient t({{"Help/index.htm", "<html></html>"}});
  t->startup();
  EXPECT_TRUE(t->wwwdde().openhelp());
  ASSERT_EQ(t.browser().starts.size(), 1);
  const QString sent = t.browser().starts[0].arguments.value(0);
  EXPECT_TRUE(sent.startsWith("file:///")) << sent.toStdString();
  EXPECT_TRUE(sent.endsWith("/Help/index.htm")) << sent.toStdString();
  // Turning the address back into a path allows for characters of the folder name that are encoded
  // in it.
  EXPECT_EQ(QUrl(sent).toLocalFile(), QFileInfo(t.folder() + "Help/index.htm").absoluteFilePath());
}

TEST(BrowserLink, OverrideSettingChoosesTheBrowserAndRoundTrips) {
  const struct {
    QByteArray ini;
    QString path;
    bool override_;
  } cases[] = {
      {"[MISC]\r\nbrowseroverride=1\r\nbrowserpath=/opt/mine\r\n", "/opt/mine", true},
      // The stored path counts only with the override.
      {"[MISC]\r\nbrowseroverride=0\r\nbrowserpath=/opt/mine\r\n", "/usr/bin/defaultbrowser", false},
      {"", "/usr/bin/defaultbrowser", false},
  };
  for (const auto& c : cases) {
    // A new client for each case, because the ini file is read at startup and the starts are
    // counted from zero.
    TestClient t({{"velmar.ini", c.ini}});
    t->startup();
    EXPECT_EQ(t->wwwdde().browserpath(), c.path) << c.ini.constData();
    EXPECT_EQ(t->settings().misc.Edit21, c.path);
    EXPECT_EQ(t->settings().misc.RadioButton9, c.override_);
    EXPECT_EQ(t->settings().misc.RadioButton10, !c.override_);
    t->wwwdde().openurl("host.net");
    ASSERT_EQ(t.browser().starts.size(), 1);
    EXPECT_EQ(t.browser().starts[0].program, c.path);

    // The blanks at both ends are dropped on saving. The path is written even when the override is
    // off, so it is kept though it does not count.
    t->settings().misc.Edit21 = " /opt/next ";
    t->shutdown();
    const IniFile ini(t.folder() + "velmar.ini");
    EXPECT_EQ(ini.readString("MISC", "browseroverride"), c.override_ ? "1" : "0");
    EXPECT_EQ(ini.readString("MISC", "browserpath"), "/opt/next");
  }
}
