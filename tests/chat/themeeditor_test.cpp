/*
 * Plays a user at the theme editor of a test client. The chosen item decides which property the
 * next slider move, colour, text or click changes, and the preview's theme shows the result, so a
 * change needs an open theme first and then an item. Dialogs take their answers from a queue that
 * is filled before the click that asks. Saved files and the use list in the settings are read
 * directly, to check what the editor left behind.
 */
#include "chat/themeeditor.h"

#include <gtest/gtest.h>

#include <QFile>

#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/pickeritem.h"
#include "chat/themefile.h"
#include "chat/themeuses.h"
#include "chat/windowlist.h"
#include "irc/serverlink.h"
#include "support/testclient.h"

namespace {

// Finds an item by its caption, so the tests do not depend on its position. The answer is -1 for
// an unknown caption, which must be checked before it is used as an index.
int itemindex(const char* caption) {
  const auto& items = themeitems();
  for (size_t i = 0; i < items.size(); ++i)
    if (qstrcmp(items[i].caption, caption) == 0) return int(i);
  return -1;
}

// Starts a test client and makes its themes folder, which saving needs. The client is declared
// before the reference to its editor, because members are built in that order.
struct Editor {
  TestClient t;
  ThemeEditor& e;
  Editor() : e(t->themeeditor()) {
    t->startup();
    QDir().mkpath(t.folder() + "themes");
  }
  // Dereferences the preview unchecked, so a theme must be open before this is called.
  Tchattext& preview() { return *e.themepreview(); }
  void choose(const char* caption) {
    const int i = itemindex(caption);
    ASSERT_GE(i, 0) << caption;
    // A failed ASSERT above leaves this helper alone, not the test that called it.
    e.ComboBox3Click(i);
  }
  void save(const QString& name) {
    // The name has to be queued first, since the save click takes it at once.
    t.dialogs().queueFileName(t.folder() + "themes/" + name);
    e.ToolButton39Click();
  }
};

}  // namespace

TEST(ThemeEditor, TheChooserHoldsItsItemsWithTheirHelp) {
  const auto& items = themeitems();
  ASSERT_EQ(items.size(), 53u);
  int separators = 0;
  // The comparison adds 1 for each item without an editor, which is what marks a separator.
  for (const Themeitem& it : items) separators += it.editor == Themeeditor::none;
  EXPECT_EQ(separators, 4);
  EXPECT_EQ(QString(items.front().caption), "What uses this Theme?");
  EXPECT_EQ(QString(items.back().caption), "Text Entry BackColor");
  const QString tail =
      "  You can select a color by either 1) Left-clicking on the Color Pallette.  2)  Clicking on the Mix "
      "button.  3)  Right-Click on the background of the chat window to sample";
  // Colour items share the tail and differ in how it ends: "." here, " a color." for links. The
  // text entry font has no tail.
  EXPECT_EQ(themehelp(items[size_t(itemindex("BackColor"))]),
            "Select a Background Color.  This will be visible if you don't select a Tile." + tail + ".");
  EXPECT_EQ(themehelp(items[size_t(itemindex("Link Color"))]), "Select a Color for Links." + tail + " a color.");
  EXPECT_EQ(themehelp(items[size_t(itemindex("Text Entry Font"))]), "Select the font for the text where you type.");
  EXPECT_TRUE(themehelp(items[size_t(itemindex("You Font"))]).endsWith("it will substitute a font."));
}

TEST(ThemeEditor, ChangesShowInThePreviewAsTheirItemSays) {
  Editor f;
  f.e.ToolButton34Click();
  ASSERT_TRUE(f.e.isopen());
  EXPECT_EQ(f.e.themename(), "NewTheme1");
  EXPECT_EQ(f.preview().lineCount(), 12);  // the sample text
  EXPECT_FALSE(f.preview().linksactive());

  // A size: taller rows, the sample text again.
  f.choose("You Font Size");
  EXPECT_EQ(f.e.slidervalue(), 8);
  const int before = f.preview().youheight();
  f.e.TrackBar1Change(24);
  EXPECT_EQ(f.preview().theme().yousize, 24);
  EXPECT_GT(f.preview().youheight(), before);
  // Still 12 and not 24: the sample replaces the old lines when the size changes.
  EXPECT_EQ(f.preview().lineCount(), 12);

  // A colour from the palette, the preview or Mix; a separator keeps the property chosen before.
  f.choose("BackColor");
  f.e.pickcolor(colorvalues::rgb(1, 2, 3));
  EXPECT_EQ(f.preview().theme().backcolor, colorvalues::rgb(1, 2, 3));
  // Item 1 is a separator, so no editor is shown for it.
  f.e.ComboBox3Click(1);
  EXPECT_EQ(f.e.shownEditor(), Themeeditor::none);
  f.e.pickcolor(colorvalues::rgb(4, 5, 6));
  EXPECT_EQ(f.preview().theme().backcolor, colorvalues::rgb(4, 5, 6));
  // The queued function acts as the user inside the dialog: it sets the colour that Mix then hands
  // to the chosen property.
  f.t.dialogs().queue<Colordialogfields>(true, [](Colordialogfields& c) { c.color = colorvalues::rgb(7, 8, 9); });
  f.e.Button9Click();
  EXPECT_EQ(f.preview().theme().backcolor, colorvalues::rgb(7, 8, 9));
  // The nick list's and the entry's looks live in the same values.
  f.choose("List Op Text Color");
  f.e.pickcolor(colorvalues::rgb(9, 9, 9));
  EXPECT_EQ(f.preview().theme().nicklist.optextcolor, colorvalues::rgb(9, 9, 9));

  // Author: the trimmed text when the field is left.
  f.choose("Author");
  // The property behind the Author item is called "Name", though its value goes to themeauthor.
  EXPECT_EQ(f.e.themeproperty(), "Name");
  f.e.Edit4Exit("  Ann ");
  EXPECT_EQ(f.preview().theme().themeauthor, "Ann");
  f.choose("Server Bold");
  f.e.ddyClick();
  EXPECT_TRUE(f.preview().theme().serverbold);
}

TEST(ThemeEditor, MarginsKeepAtLeastNinetyByFortyPixels) {
  Editor f;
  f.e.ToolButton34Click();
  // Margins are thousandths of the view's size, so the size is fixed first: at 400 by 300 one step
  // is 0.4 pixels across and 0.3 down.
  f.preview().Resize(400, 300);
  f.choose("Left Margin");
  EXPECT_EQ(f.e.sliderminimum(), 0);
  EXPECT_EQ(f.e.slidermaximum(), 1000);
  // The right edge is at 995 thousandths: 398 pixels. A left edge past 308 is refused.
  f.e.TrackBar1Change(800);
  // 800 thousandths are 320 pixels, past the limit of 398 - 90 = 308, so the old margin stays. 500
  // gives 200 pixels and is taken.
  EXPECT_EQ(f.preview().theme().textscalex1, 0);
  f.e.TrackBar1Change(500);
  EXPECT_EQ(f.preview().theme().textscalex1, 500);
  EXPECT_EQ(f.preview().textleft(), 200);
  f.choose("Bottom Margin");
  f.e.TrackBar1Change(100);  // 30 pixels: not 60 below the top
  EXPECT_EQ(f.preview().theme().textscaley2, 995);
}

TEST(ThemeEditor, SaveReopenAndDeleteTheFileThatWasOpened) {
  Editor f;
  f.e.ToolButton34Click();
  f.choose("Link Color");
  f.e.pickcolor(colorvalues::rgb(10, 20, 30));
  EXPECT_TRUE(f.e.unsaved());
  f.save("Foo.vtf");
  EXPECT_FALSE(f.e.unsaved());
  EXPECT_EQ(f.e.themename(), "Foo");
  const QByteArray saved = f.t.readFile("themes/Foo.vtf");
  // Colours are stored as red + 256 * green + 65536 * blue: 10 + 5120 + 1966080 = 1971210.
  EXPECT_TRUE(saved.contains("linkcolor=1971210"));

  // Open asks before it drops unsaved changes.
  f.choose("BackColor");
  f.e.pickcolor(colorvalues::rgb(1, 1, 1));
  // The same Open is tried twice. After No the unsaved colour survives; after Yes the file is
  // loaded and its link colour is back.
  f.t.dialogs().queueFileName(f.t.folder() + "themes/Foo.vtf");
  f.t.dialogs().queueConfirm(false);
  f.e.ToolButton35Click();
  EXPECT_EQ(f.preview().theme().backcolor, colorvalues::rgb(1, 1, 1));
  f.t.dialogs().queueFileName(f.t.folder() + "themes/Foo.vtf");
  f.t.dialogs().queueConfirm(true);
  f.e.ToolButton35Click();
  EXPECT_EQ(f.preview().theme().linkcolor, colorvalues::rgb(10, 20, 30));
  EXPECT_FALSE(f.e.unsaved());
  // Saved again unchanged, the file is the same byte for byte.
  f.save("Foo.vtf");
  EXPECT_EQ(f.t.readFile("themes/Foo.vtf"), saved);

  // Deleting removes the file that was opened, not another that differs in letter case.
  f.t.writeFile("themes/foo.vtf", "[THEMEDATA]\r\nAuthor=other\r\n");
  // This needs a file system that tells letter case apart. Elsewhere both names would be one file,
  // and the write above would replace the saved theme.
  f.t.dialogs().queueConfirm(true);
  f.e.ToolButton36Click();
  EXPECT_FALSE(QFile::exists(f.t.folder() + "themes/Foo.vtf"));
  EXPECT_TRUE(QFile::exists(f.t.folder() + "themes/foo.vtf"));
  EXPECT_EQ(f.t.dialogs().calls().last().text, "Theme Deleted");
  EXPECT_FALSE(f.e.isopen());
}

TEST(ThemeEditor, UsesAreAddedMovedAndDeletedOnTheUsePage) {
  Editor f;
  // One string holds a theme and its uses: red has the channels #a and #abc.
  f.t->settings().display.themeuses = {"red,CH#a,CH#abc"};
  f.t.writeFile("themes/blue.vtf", "[THEMEDATA]\r\n");
  ASSERT_TRUE(f.e.showthemepreview("blue"));
  f.e.Button8Click(3, "  ");  // "Channel" without a name: nothing
  // Takes the channel from red although red spells it #a: uses are compared without letter case
  // but stored as typed.
  f.e.Button8Click(3, "#A");
  f.e.Button8Click(0, {});
  f.e.Button8Click(4, "Ann");
  EXPECT_EQ(f.e.showthemeuses(), QStringList({"Channel #A", "Channel Default", "Private: Ann"}));
  // The use moved whole: #abc stays with red.
  EXPECT_EQ(f.t->settings().display.themeuses, QStringList({"red,CH#abc", "blue,CH#A,CH!unused!,PCAnn"}));
  EXPECT_EQ(findchanneltheme(f.t->settings().display.themeuses, "#abc"), "red");
  EXPECT_EQ(findchanneltheme(f.t->settings().display.themeuses, "#a"), "blue");
  // Rows are deleted by their text. A default row stays, as the result below shows, while the
  // private one goes.
  f.e.Button11Click("Channel Default");
  f.e.Button11Click("Private: Ann");
  EXPECT_EQ(f.e.showthemeuses(), QStringList({"Channel #A", "Channel Default"}));
}
