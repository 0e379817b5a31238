/*
 * Works the theme page as a user would and checks the theme held by the editor's preview and the
 * files it saves. Picking an item in ComboBox3 decides what a palette click, the slider or a right
 * click in the preview changes. File dialogs are answered from a queue, so a name must be queued
 * before the button that opens the dialog is clicked.
 */
#include "chat/ui/themepage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

#include "base/ui/txsplitter.h"
#include "chat/chattext.h"
#include "chat/themeeditor.h"
#include "chat/ui/chattextwidget.h"
#include "chat/ui/nicklistbox.h"
#include "support/testclient.h"
#include "support/ui/splitterclick.h"

namespace {

// Setting the index from code does not emit activated, which Qt keeps for a user's choice, so the
// signal is sent by hand. A failed assertion leaves only this helper, and the calling test goes
// on.
void choose(ThemePage& page, const QString& caption) {
  const int i = page.ComboBox3->findText(caption);
  ASSERT_GE(i, 0) << caption.toStdString();
  page.ComboBox3->setCurrentIndex(i);
  emit page.ComboBox3->activated(i);
}

void click(QWidget* w, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

}  // namespace

TEST(ThemePage, EditSaveReopenGivesTheSameFileByteForByte) {
  TestClient t;
  t->startup();
  // The folder must exist before the theme is saved into it.
  QDir().mkpath(t.folder() + "themes");
  ThemePage page(t->themeeditor(), [] { return QStringLiteral("Me"); });
  page.resize(700, 450);
  page.show();
  QApplication::processEvents();
  EXPECT_FALSE(page.ComboBox3->isVisible());
  EXPECT_FALSE(page.ToolButton39->isEnabled());

  page.ToolButton34->click();
  ASSERT_TRUE(t->themeeditor().isopen());
  ASSERT_NE(page.preview(), nullptr);
  EXPECT_TRUE(page.ComboBox3->isVisible());
  EXPECT_EQ(page.Label28->text(), "Theme: NewTheme1");
  EXPECT_TRUE(page.usepanel->isVisible());  // the first item: the uses

  // A colour from the palette, a size from the slider.
  choose(page, "BackColor");
  EXPECT_TRUE(page.Panel14->isVisible());
  click(page.Image1, QPoint(30, 20));
  // The image is read at the clicked point, so the test needs no fixed palette colour and still
  // holds if the palette is drawn differently.
  const QColor picked = page.Image1->image().pixelColor(30, 20);
  EXPECT_EQ(toQColor(t->themeeditor().themepreview()->theme().backcolor), picked);
  choose(page, "Other Font Size");
  EXPECT_EQ(page.TrackBar1->value(), 8);
  page.TrackBar1->setValue(14);
  EXPECT_EQ(t->themeeditor().themepreview()->theme().othersize, 14);
  // The preview's colour right button samples the preview's own pixels into the chosen item.
  choose(page, "Link Color");
  // The preview must have repainted with the new background before its pixels are sampled. The
  // point 300, 200 is expected to show plain background, so the link colour becomes the colour
  // picked above.
  QApplication::processEvents();
  Tchattext* v = t->themeeditor().themepreview();
  v->chatmousedown(Qt::RightButton, Qt::RightButton, 300, 200);
  EXPECT_EQ(toQColor(v->theme().linkcolor), picked);

  t.dialogs().queueFileName(t.folder() + "themes/Mine.vtf");
  page.ToolButton39->click();
  EXPECT_EQ(page.Label28->text(), "Theme: Mine");
  // Kept as the reference. The file is then opened and saved again without an edit, so a value
  // lost or written differently on the way through would change the bytes.
  const QByteArray first = t.readFile("themes/Mine.vtf");
  ASSERT_FALSE(first.isEmpty());

  t.dialogs().queueFileName(t.folder() + "themes/Mine.vtf");
  page.ToolButton35->click();
  // A size of 14 differs from the starting 8, so this shows that the value came back from the
  // file.
  EXPECT_EQ(t->themeeditor().themepreview()->theme().othersize, 14);
  t.dialogs().queueFileName(t.folder() + "themes/Mine.vtf");
  page.ToolButton39->click();
  EXPECT_EQ(t.readFile("themes/Mine.vtf"), first);
}

TEST(ThemePage, DoubleClickingThePreviewSplitterFitsThePreviewNickList) {
  TestClient t;
  t->startup();
  ThemePage page(t->themeeditor(), [] { return QStringLiteral("Me"); });
  page.resize(700, 450);
  page.show();
  page.ToolButton34->click();
  QApplication::processEvents();
  auto* splitter = page.findChild<Txsplitter*>("previewsplitter");
  auto* list = page.findChild<Tnicklistbox*>("previewnicklist");
  ASSERT_TRUE(splitter && list);
  ASSERT_GE(list->fitwidth(), 0);
  // Starts with a list panel of about 30 pixels, so that the double-click has a width to correct.
  splitter->setSizes({600, 30});
  doubleclicksplitter(splitter);
  // Only the panel holding the list takes the fitted width.
  EXPECT_EQ(splitter->sizes().at(1), list->fitwidth());
}
