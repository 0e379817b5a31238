/*
 * Tests the favourite channels: reading them from the ini, adding, editing and removing rows,
 * joining and inviting, and taking over channels from the channel list. The dialogs are answered
 * from a queue, so a test has to queue the answer before it clicks the button that opens the
 * dialog. Joins and invitations are checked by the lines that reach the fake server.
 */
#include "irc/favourites.h"

#include <gtest/gtest.h>

#include "ircfixture.h"
#include "support/qtprint.h"

namespace {

using F = Settings::Favorite;

// Stands between the fields of a stored favourite. In the ini rows it is the single byte 0x82.
const QChar sep(0x82);

QByteArray favourites(const QList<QByteArray>& values) {
  // topfav is the last index and not the count: three rows give topfav=2 with fav0 to fav2.
  QByteArray ini = "[CHANNELS]\r\ntopfav=" + QByteArray::number(values.size() - 1) + "\r\n";
  for (int i = 0; i < values.size(); ++i) ini += "fav" + QByteArray::number(i) + "=" + values[i] + "\r\n";
  return ini;
}

struct FavouritesFixture : IrcFixture {
  // Without rows the client starts with no velmar.ini at all, not with an empty list in one.
  explicit FavouritesFixture(const QList<QByteArray>& rows = {})
      : IrcFixture(rows.isEmpty() ? QMap<QString, QByteArray>{}
                                  : QMap<QString, QByteArray>{{"velmar.ini", favourites(rows)}}) {}
  Favourites& fav() { return t->favourites(); }
  QStringList channels() {
    QStringList out;
    for (int i = 0; i < fav().size(); ++i) out << fav().at(i).channel;
    return out;
  }
  void answer(const QString& channel, const QString& key = {}) {
    // The lambda copies channel and key because it runs when the dialog opens, after answer() has
    // returned.
    t.dialogs().queue<TfavformzFields>(true, [=](TfavformzFields& f) {
      f.favresult = 1;
      f.favchannel = channel;
      f.favpassword = key;
    });
  }
};

}  // namespace

TEST(Favourites, AddAndEditKeepTheListSortedAndTheNamesAsTheRulesSay) {
  FavouritesFixture f({"#zeta", "#Alpha"});
  // Read rows are sorted in; the first is selected.
  EXPECT_EQ(f.channels(), QStringList({"#Alpha", "#zeta"}));
  EXPECT_EQ(f.fav().selected(), 0);

  // A new name without # gets one, and the row is sorted in between the two others and selected.
  f.answer("help");
  f.fav().ToolButton31Click();
  EXPECT_EQ(f.channels(), QStringList({"#Alpha", "#help", "#zeta"}));
  EXPECT_EQ(f.fav().selected(), 1);
  EXPECT_EQ(f.t.dialogs().calls().last().as<TfavformzFields>().caption, "Add Channel to Favorites List");
  f.answer("");
  f.fav().ToolButton31Click();  // an empty name adds nothing
  EXPECT_EQ(f.fav().size(), 3);

  // Editing takes the name as given; the dialog showed the row's values.
  f.answer("help", "k");
  // Edits the selected row, which is still the #help just added, as the empty name changed
  // nothing.
  f.fav().ToolButton32Click();
  const TfavformzFields& shown = f.t.dialogs().calls().last().as<TfavformzFields>();
  EXPECT_EQ(shown.caption, "Edit Favorite Channel");
  EXPECT_EQ(shown.Edit5, "#help");
  EXPECT_EQ(f.fav().at(1), F({"help", "", "k", "", ""}));
  // The key's column shows a star in place of the key itself.
  EXPECT_EQ(f.fav().data(f.fav().index(1, 2)).toString(), "*");
}

TEST(Favourites, RemoveSelectsTheRowBeforeAndTheButtonsFollow) {
  FavouritesFixture f({"#a", "#b", "#c"});
  EXPECT_TRUE(f.fav().buttons().ToolButton22);
  EXPECT_FALSE(f.fav().buttons().ToolButton9);  // not logged in
  f.fav().ToolButton22Click();                   // the first of three
  EXPECT_EQ(f.channels(), QStringList({"#b", "#c"}));
  // The row before is selected, but not below 0 while rows remain. Removing the first of three
  // keeps 0, removing row 1 of two gives 0, and removing the last one gives -1.
  EXPECT_EQ(f.fav().selected(), 0);
  f.fav().setselected(1);
  f.fav().ToolButton22Click();
  EXPECT_EQ(f.fav().selected(), 0);
  f.fav().ToolButton22Click();
  EXPECT_EQ(f.fav().selected(), -1);
  // Default buttons are the state expected of an empty list.
  const Favourites::Buttons empty;
  EXPECT_EQ(f.fav().buttons(), empty);
}

TEST(Favourites, JoinInviteAndTheJoinPanel) {
  // The fields are the channel, the description "d" and the key "sekrit". The separator is added
  // as a char because "\x82d" in a literal would take the d as a hex digit.
  FavouritesFixture f({"#keyed" + QByteArray(1, char(0x82)) + "d" + char(0x82) + "sekrit", "#open"});
  f.fav().ToolButton9Click();  // not logged in: nothing
  ASSERT_TRUE(f.login());
  f.sent();
  EXPECT_TRUE(f.fav().buttons().ToolButton9);
  f.fav().ToolButton9Click();
  f.fav().setselected(1);
  f.fav().ToolButton9Click();
  // Blanks are trimmed and the missing # is added, giving "JOIN #panel pw".
  f.fav().controls.Edit5 = " panel ";
  f.fav().controls.Edit6 = " pw ";
  f.fav().Button5Click();

  // The invitation: not sent without a nick; the dialog keeps its texts.
  f.t.dialogs().queue<TinvformFields>(true, [](TinvformFields& i) {
    i.invresult = 1;
    i.Edit16 = "bob";
    i.invchannel = "#open";
  });
  // Only Edit16 holds the nick here and invnick is empty, so no INVITE goes out.
  f.fav().ToolButton44Click();
  f.t.dialogs().queue<TinvformFields>(true, [](TinvformFields& i) {
    i.invresult = 1;
    i.invnick = "bob";
    i.invchannel = "#open";
  });
  f.fav().ToolButton44Click();
  // The second answer did not set Edit16, so finding "bob" shows that the text was kept from the
  // first dialog.
  EXPECT_EQ(f.t.dialogs().calls().last().as<TinvformFields>().Edit16, "bob");
  EXPECT_EQ(f.sent(), QList<QByteArray>({"JOIN #keyed sekrit", "JOIN #open", "JOIN #panel pw", "INVITE bob #open"}));
  EXPECT_EQ(f.status().last(), "Invited bob to #open.");
}

TEST(Favourites, AStoredTopicNeverBecomesJoinCommands) {
  // A topic holding the stored form's separator, kept as a description from the channel list.
  FavouritesFixture f;
  f.fav().addfromchannellist("#chan", "news" + QString(sep) + sep + sep + "/run /tmp/x.sh");
  f.fav().addfromchannellist("#quiet", "");
  // The separators are taken out of the topic. Left in, they would split the stored row and move
  // "/run /tmp/x.sh" into a later field.
  EXPECT_EQ(f.fav().at(0), F({"#chan", "news/run /tmp/x.sh", "", "", ""}));
  EXPECT_EQ(f.fav().at(1), F({"#quiet", "", "", "", ""}));
  // The emoji takes two UTF-16 units, so a cut at 3 would fall inside it. The whole character is
  // dropped instead, leaving two units.
  EXPECT_EQ(cuttext(QString::fromUtf8("ab\xF0\x9F\x98\x80"), 3), "ab");
}
