/*
 * Edits a chat theme on a live preview view, driven by a table in which each row names its editor,
 * the value it edits and the redraw that value needs. Choosing a row in ComboBox3Click makes it
 * current; the handlers then check its editor kind, write the value through change(), and after()
 * does the redraw. The preview holds the working values, while saved_ keeps the last opened or
 * saved ones, so comparing the two tells whether edits would be lost. Opening and closing a
 * preview ask nothing themselves: the handlers call dropunsaved() first.
 */
#include "chat/themeeditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include "base/constants.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chattext.h"
#include "chat/themefile.h"
#include "chat/themeuses.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"
#include "platform/textmeasurer.h"

namespace {

// Gives the untyped address of one theme value, so the compiler cannot check its type against the
// row's editor. The readers and writers below cast by editor kind: colour to ColorValue, flag to
// bool, margin and size to int, font and text to QString. A row that pairs a field with the wrong
// editor compiles and then reads or writes the wrong type.
#define FIELD(f) [](Themevalues& t) -> void* { return &t.f; }
// For rows without a single value behind them. Code that calls field must check the editor kind
// first, since these rows have no function to call.
constexpr auto nofield = nullptr;
const char* const separator = "------------------------------";

using E = Themeeditor;
using A = Themeafter;

}  // namespace

// The table is built once and lives until the program ends, so pointers to its rows stay valid. A
// row's position is the index ComboBox3Click receives, and row 0 is the one a new preview starts
// on, so it has to keep a real editor. Some captions are also keys: themehelp(), ComboBox3Click(),
// TrackBar1Change() and Edit4Exit() compare them as text, so renaming Author, Description,
// BackColor, Text Entry Font or a margin row means changing those places too.
const std::vector<Themeitem>& themeitems() {
  static const std::vector<Themeitem> items = {
      {"What uses this Theme?", E::uses, A::none, nofield, "What do you want to use this theme with?"},
      {separator, E::none, A::none, nofield, ""},
      {"Description", E::text, A::none, FIELD(themedescription),
       "Enter a Description of your theme and other info such as where to find more of your themes, how and "
       "when it was created, how to contact you, your personal thoughts, etc.  You can leave it blank if "
       "desired."},
      {"Author", E::text, A::none, FIELD(themeauthor),
       "Enter your Name or NickName so others will know who made this theme.  You can leave it blank if "
       "desired."},
      {separator, E::none, A::none, nofield, ""},
      {"BackColor", E::colour, A::paint, FIELD(backcolor),
       "Select a Background Color.  This will be visible if you don't select a Tile."},
      {"Background Pic", E::picture, A::clearbgpaint, nofield,
       "Select the Background Picture.  You can stretch the picture or tile it to fill the Chat Text window.  "
       "To make a Picture, use your favorite "
       " graphics program to make an image in the .bmp format.  Try to have a max. of 256 colors in the "
       "image.  A good size for a Picture to be "
       "stretched is 600x600 pixels.  You must place that image in the /themes folder where you installed "
       "VelmarIRC"},
      {"Background Stretch", E::flag, A::bgpaint, FIELD(tilestretch),
       "Select Yes if you want to stretch the Background Pic to fit the chat window.  Select No if you want it "
       "to Tile until it fills the chat window."},
      {"Top Margin", E::margin, A::clearbgpaint, FIELD(textscaley1),
       "Move the slider bar above to change the Top Margin for the Chat Text."},
      {"Bottom Margin", E::margin, A::clearbgpaint, FIELD(textscaley2),
       "Move the slider bar above to change the Bottom Margin for the Chat Text."},
      {"Left Margin", E::margin, A::clearbgpaint, FIELD(textscalex1),
       "Move the slider bar above to change the Left Margin for the Chat Text."},
      {"Right Margin", E::margin, A::clearbgpaint, FIELD(textscalex2),
       "Move the slider bar above to change the Right Margin for the Chat Text."},
      {"You Font", E::font, A::heightsclear, FIELD(youfont), "Select the font for the text that you type."},
      {"Other Font", E::font, A::heightsclear, FIELD(otherfont),
       "Select the font for the text that other people type."},
      {"Server Font", E::font, A::heightsclear, FIELD(serverfont), "Select the font for the server text."},
      {"You Font Size", E::size, A::heightsclear, FIELD(yousize),
       "Move the slider bar above to change the size of the font for text that you type."},
      {"Other Font Size", E::size, A::heightsclear, FIELD(othersize),
       "Move the slider bar above to change the size of the font for text that other people type."},
      {"Server Font Size", E::size, A::heightsclear, FIELD(serversize),
       "Move the slider bar above to change the size of the font for text from the server."},
      {"You Font Color", E::colour, A::clear, FIELD(youcolor), "Select a Color for the text that you type."},
      {"Other Font Color", E::colour, A::clear, FIELD(othercolor),
       "Select a Color for the text that other people type."},
      {"Server Font Color", E::colour, A::clear, FIELD(servercolor),
       "Select a Color for the text that is from the Server."},
      {"You Bold", E::flag, A::clear, FIELD(youbold),
       "Select Yes if you want text that you type to be bold.  Select No if you don't want it to be bold."},
      {"You Italic", E::flag, A::clear, FIELD(youitalic),
       "Select Yes if you want text that you type to be italic.  Select No if you don't want it to be "
       "italic."},
      {"Other Bold", E::flag, A::clear, FIELD(otherbold),
       "Select Yes if you want text that other people type to be bold.  Select No if you don't want it to be "
       "bold."},
      {"Other Italic", E::flag, A::clear, FIELD(otheritalic),
       "Select Yes if you want text that other people type to be italic.  Select No if you don't want it to "
       "be italic."},
      {"Server Bold", E::flag, A::clear, FIELD(serverbold),
       "Select Yes if you want text from the server to be bold.  Select No if you don't want it to be bold."},
      {"Server Italic", E::flag, A::clear, FIELD(serveritalic),
       "Select Yes if you want text from the server to be italic.  Select No if you don't want it to be "
       "italic."},
      {"Link Color", E::colour, A::none, FIELD(linkcolor), "Select a Color for Links."},
      {"Select BackColor", E::colour, A::none, FIELD(selectbackcolor),
       "Choose a Color the background of Selected Text."},
      {"Select Text Color", E::colour, A::none, FIELD(selectfontcolor), "Choose a Color for Selected Text."},
      {"Ignore Mirc Bold", E::flag, A::clear, FIELD(ignoremircbold),
       "Select Yes if you dont't want Mirc Bold text to be displayed.  Select No if you want Mirc Bold text "
       "displayed."},
      {"Ignore Mirc Undln.", E::flag, A::clear, FIELD(ignoremircunderline),
       "Select Yes if you dont't want Mirc Underlined text to be displayed.  Select No if you want Mirc "
       "Underlined text displayed."},
      {"Ignore Mirc Revs.", E::flag, A::clear, FIELD(ignoremircreverse),
       "Select Yes if you dont't want Mirc Reverse text to be displayed.  Select No if you want Mirc Reverse "
       "text displayed."},
      {"Ignore Mirc Textcolor", E::flag, A::clear, FIELD(ignoremirctextcolor),
       "Select Yes if you dont't want Mirc Color text to be displayed.  Select No if you want Mirc Color text "
       "displayed."},
      {"Ignore Mirc BackColor", E::flag, A::clear, FIELD(ignoremircbackcolor),
       "Select Yes if you dont't want Mirc Background Colors to be displayed.  Select No if you want Mirc "
       "Background Colors displayed."},
      {separator, E::none, A::none, nofield, ""},
      {"List Font", E::font, A::look, FIELD(nicklist.font), "Select the font for the Nickname List text."},
      {"List Font Size", E::size, A::look, FIELD(nicklist.fontsize),
       "Move the slider bar above to change the size of the Nickname List text."},
      {"List BackColor", E::colour, A::look, FIELD(nicklist.backcolor),
       "Choose a Background Color for the Nickname List."},
      {"List Select BackColor", E::colour, A::look, FIELD(nicklist.selectbackcolor),
       "Choose a Background Color for Selected Text in the Nickname List."},
      {"List Select Text Color", E::colour, A::look, FIELD(nicklist.selecttextcolor),
       "Choose a Color for Selected Text in the Nickname List."},
      {"List Op BackColor", E::colour, A::look, FIELD(nicklist.opbackcolor),
       "Choose a Background Color for Ops in the Nickname List."},
      {"List Op Text Color", E::colour, A::look, FIELD(nicklist.optextcolor),
       "Choose a Text Color for Ops in the Nickname List."},
      {"List Voice BackColor", E::colour, A::look, FIELD(nicklist.voicebackcolor),
       "Choose a Background Color for Voice in the Nickname List."},
      {"List Voice Text Color", E::colour, A::look, FIELD(nicklist.voicetextcolor),
       "Choose a Text Color for Voice in the Nickname List."},
      {"List Slime BackColor", E::colour, A::look, FIELD(nicklist.slimebackcolor),
       "Choose a Background Color for Normal Users in the Nickname List."},
      {"List Slime Text Color", E::colour, A::look, FIELD(nicklist.slimetextcolor),
       "Choose a Text Color for Normal Users in the Nickname List."},
      {"List Me Text Color", E::colour, A::look, FIELD(nicklist.metextcolor),
       "Choose a Text Color for your Nickname in the Nickname List."},
      {separator, E::none, A::none, nofield, ""},
      {"Text Entry Font", E::font, A::look, FIELD(textentry.font), "Select the font for the text where you type."},
      {"Text Entry Font Size", E::size, A::look, FIELD(textentry.fontsize),
       "Move the slider bar above to change the size of the font for text that you type."},
      {"Text Entry Color", E::colour, A::look, FIELD(textentry.textcolor),
       "Choose a Text Color for where you type in text."},
      {"Text Entry BackColor", E::colour, A::look, FIELD(textentry.backcolor),
       "Choose a Background Color for where you type in text."},
  };
  return items;
}

#undef FIELD

// Builds the hint from the row's own text plus a passage shared by its editor kind. The shared
// colour passage stops in mid-sentence and the caption decides its ending. The note about
// substituted fonts is left out for Text Entry Font.
QString themehelp(const Themeitem& item) {
  QString help = QString::fromLatin1(item.help);
  const QString caption = QString::fromLatin1(item.caption);
  if (item.editor == Themeeditor::colour) {
    help += QStringLiteral(
        "  You can select a color by either 1) Left-clicking on the Color Pallette.  2)  Clicking on the Mix "
        "button.  3)  Right-Click on the background of the chat window to sample");
    help += caption == QLatin1String("BackColor") ? QStringLiteral(".") : QStringLiteral(" a color.");
  } else if (item.editor == Themeeditor::font && caption != QLatin1String("Text Entry Font")) {
    help += QStringLiteral("  If another person uses this theme and they don't have the font, it will substitute a font.");
  }
  return help;
}

ThemeEditor::ThemeEditor(const Context& context) : c_(context) {}
ThemeEditor::~ThemeEditor() = default;

// The two controls are handed to the view when showthemepreview() creates it, so set them before
// opening a theme; a call while a preview is open counts from the next one.
void ThemeEditor::setpreviewcontrols(QObject* nicklist, QObject* textentry) {
  nicklist_ = nicklist;
  textentry_ = textentry;
}

QString ThemeEditor::themename() const { return themepreview_ ? themepreview_->themename() : QString(); }

// Hands out a copy, or default values when no preview is open. Changing the result does not touch
// the theme; edits go through change().
Themevalues ThemeEditor::values() const { return themepreview_ ? themepreview_->theme() : Themevalues(); }

// Compares values instead of noting that something was edited, so a flag switched on and off again
// leaves nothing to save. Without a preview the answer is false.
bool ThemeEditor::unsaved() const { return themepreview_ && !(values() == saved_); }

QString ThemeEditor::themesfolder() const { return c_.dir.appfile(QStringLiteral("themes")); }

// True means the caller may go on, either because nothing is unsaved or because the user agreed to
// lose it. It only asks: the edits stay in the preview until the caller closes or replaces it.
bool ThemeEditor::dropunsaved() {
  if (!unsaved()) return true;
  return c_.dialogs.confirm(constants::applicationtitle,
                            "The theme " + themename() + " has changes that are not saved.  Drop them?");
}

// Replaces the open preview without a question, so callers that could lose edits go through
// dropunsaved() first. The name is that of a theme, without folder or suffix.
bool ThemeEditor::showthemepreview(const QString& name) {
  closethemepreview();
  const QString dirpath = c_.dir.appdir();
  const AppDir& dir = c_.dir;
  owned_.reset(createchatview(c_.measurer, c_.chatbuffer ? c_.chatbuffer() : nullptr, c_.closing, nullptr, name,
                              nicklist_, textentry_,
                              [&dir](Tchattext& v, const QString& theme) { v.loadtheme(theme, dir); }));
  themepreview_ = owned_.get();
  themepreview_->setlinksactive(false);
  themepreview_->setpreview(true);
  // The errors of the file once each, on the status list: the preview shows its sample text.
  for (const QString& error : themepreview_->themeerrors().split(QChar(1), Qt::SkipEmptyParts))
    c_.status.addstatusline(error);
  // The starting point for unsaved(): the values as the view holds them on opening, so a theme
  // just opened counts as unchanged.
  saved_ = themepreview_->theme();
  const QString file = themefilepath(c_.dir, name);
  // Empty for a new theme and for a name that has no file. ToolButton36Click then has no theme
  // file to remove.
  openedfile_ = name != newtheme1 && QFileInfo(file).isFile() ? file : QString();
  marginframe_ = false;
  // Needs themepreview_ to be set already, because ComboBox3Click returns at once when nothing is
  // open. It also replaces the row choice that closethemepreview() reset.
  ComboBox3Click(0);
  themepreview_->clear();
  emit previewchanged();
  return true;
}

void ThemeEditor::closethemepreview() {
  if (!themepreview_) return;
  shown_ = Themeeditor::none;
  chosen_ = -1;
  // The pointer is cleared before the signal, so a handler that asks for the name or values finds
  // no preview. The view itself is freed only after the signal; handlers must therefore run
  // directly within the emit, as a queued one would come after the view is gone.
  themepreview_ = nullptr;
  // The page lets go of the view first.
  emit previewchanged();
  owned_.reset();
}

void ThemeEditor::newtheme() { showthemepreview(newtheme1); }

// With a theme open there can be two questions: whether to start a new one at all, then whether to
// drop unsaved edits. A no to either leaves the open preview as it was.
void ThemeEditor::ToolButton34Click() {
  if (isopen()) {
    if (!c_.dialogs.confirm(constants::applicationtitle, QStringLiteral("Create a New Theme?"))) return;
    if (!dropunsaved()) return;
    closethemepreview();
  }
  newtheme();
}

void ThemeEditor::ToolButton35Click() {
  const QString chosen = c_.dialogs.openFileName(QStringLiteral("Open a Theme"), themesfolder(),
                                                 QStringLiteral("VelmarIRC Theme Files (*.vtf)|*.VTF"));
  if (chosen.isEmpty()) return;
  if (!dropunsaved()) return;
  // The dialog may give backslashes, which QFileInfo does not split on every platform, so they are
  // turned first. The preview is opened by theme name, so the four characters of the suffix go as
  // well: themes\red.vtf becomes red.
  QString name = QFileInfo(QString(chosen).replace('\\', '/')).fileName();
  name.chop(4);
  showthemepreview(name);
}

// Confirms the deletion, then any unsaved edits, before a file is touched. The preview stays open
// until the end because its name and values are still needed for the question about the picture.
void ThemeEditor::ToolButton36Click() {
  if (!isopen()) return;
  if (!c_.dialogs.confirm(constants::applicationtitle, QStringLiteral("Are you sure you want to DELETE this theme?")))
    return;
  if (!dropunsaved()) return;
  const Themevalues t = values();
  // The file that was opened, in its own spelling: another one differing only in letter case stays.
  const QString file = openedfile_;
  // This name is only for the message. What gets removed is openedfile_, and only when it is set.
  const QString filename = QFileInfo(file.isEmpty() ? themefilepath(c_.dir, themename()) : file).fileName();
  if (!file.isEmpty()) QFile::remove(file);
  if (t.tileon && !t.tilename.isEmpty()) {
    // The picture name comes from the theme and may carry folders. Only its last part is used, so
    // the removal below stays inside the themes folder: ..\other\sky.bmp is looked up as
    // themes\sky.bmp.
    const QString picture = QFileInfo(QString(t.tilename).replace('\\', '/')).fileName();
    if (c_.dialogs.confirm(constants::applicationtitle, "You have just deleted the " + filename +
                                                             " file for this theme.  Do you want to delete it's "
                                                             "Background Picture (" +
                                                             t.tilename + ") too?")) {
      const QString path = c_.dir.appfile(QStringLiteral("themes\\") + picture);
      if (QFileInfo(path).isFile()) QFile::remove(path);
    }
  }
  c_.dialogs.messageBox(constants::applicationtitle, QStringLiteral("Theme Deleted"));
  closethemepreview();
}

void ThemeEditor::ToolButton39Click() {
  if (!isopen()) return;
  const QString chosen = c_.dialogs.saveFileName(QStringLiteral("Save this Theme"), themesfolder(),
                                                 QStringLiteral("VelmarIRC Theme Files (*.vtf)|*.VTF"));
  if (chosen.isEmpty()) return;
  const QString name = themenamefromfile(chosen);
  themepreview_->setthemename(name);
  const Themevalues t = values();
  // On failure saved_ and openedfile_ keep their old values, so edits not yet stored still count
  // as unsaved and the user can try again.
  if (!savetheme(c_.dir, name, t)) {
    c_.dialogs.errorBox(constants::applicationtitle, "Could not save " + name + ".vtf");
    return;
  }
  // The same copy that was written becomes the new starting point, and the new file becomes the
  // one a later delete removes.
  saved_ = t;
  openedfile_ = themefilepath(c_.dir, name);
  emit previewchanged();
}

// The current row, or null before a choice and after closing. The handlers rely on that null to do
// nothing when no row is chosen.
const Themeitem* ThemeEditor::item() const {
  const auto& items = themeitems();
  return chosen_ >= 0 && chosen_ < int(items.size()) ? &items[size_t(chosen_)] : nullptr;
}

void ThemeEditor::ComboBox3Click(int index) {
  const auto& items = themeitems();
  if (!isopen() || index < 0 || index >= int(items.size())) return;
  const Themeitem& it = items[size_t(index)];
  shown_ = it.editor;
  // A separator changes only shown_. The row chosen before it stays current in chosen_, so item()
  // still returns it.
  if (it.editor == Themeeditor::none) return;
  chosen_ = index;
  const QString caption = QString::fromLatin1(it.caption);
  // The Author row is stored under the key Name, which is what Edit4Exit looks for.
  themeproperty_ = caption == QLatin1String("Author") ? QStringLiteral("Name") : caption;
  if (it.editor == Themeeditor::colour) {
    Themevalues t = values();
    // The swatch starts from the theme's present colour, so the colour dialog of Button9Click
    // opens on it. The field function takes a changeable reference, hence the local copy.
    swatch_ = *static_cast<ColorValue*>(it.field(t));
  }
}

// The editor check has to come before the cast, since the field is only known to be a bool on a
// flag row. Other rows and no choice give false.
bool ThemeEditor::flagvalue() const {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::flag) return false;
  Themevalues t = values();
  return *static_cast<bool*>(it->field(t));
}

int ThemeEditor::slidervalue() const {
  const Themeitem* it = item();
  if (!it || (it->editor != Themeeditor::margin && it->editor != Themeeditor::size)) return 0;
  Themevalues t = values();
  return *static_cast<int*>(it->field(t));
}

// Margins are thousandths of the view's width or height, so they run from 0 to 1000; everything
// else gets the font size range 8 to 24. Both limits follow shown_, so they are to be read again
// after ComboBox3Click.
int ThemeEditor::sliderminimum() const { return shown_ == Themeeditor::margin ? 0 : 8; }
int ThemeEditor::slidermaximum() const { return shown_ == Themeeditor::margin ? 1000 : 24; }

QString ThemeEditor::textvalue() const {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::text) return {};
  Themevalues t = values();
  return *static_cast<QString*>(it->field(t));
}

QString ThemeEditor::fontvalue() const {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::font) return {};
  Themevalues t = values();
  return *static_cast<QString*>(it->field(t));
}

// The picture row has no field in the table, so the name is read straight from the theme.
QString ThemeEditor::picturevalue() const { return values().tilename; }

// The common way for an edit to reach the theme: the values change first, then the row's redraw
// runs with them in place. Without a preview nothing happens.
void ThemeEditor::change(const std::function<void(Themevalues&)>& edit, Themeafter a) {
  if (!themepreview_) return;
  settheme(*themepreview_, edit);
  after(a);
}

// Needs an open preview, which change() has checked. Where a case has several steps the order
// counts: line heights are worked out before the clear, and the background is marked dirty before
// Paint runs.
void ThemeEditor::after(Themeafter a) {
  Tchattext& v = *themepreview_;
  switch (a) {
    case Themeafter::none:
      break;
    case Themeafter::paint:
      v.Paint();
      break;
    case Themeafter::heightsclear:
      v.calclineheights();
      v.clear();
      break;
    case Themeafter::clear:
      v.clear();
      break;
    case Themeafter::bgpaint:
      v.setbgdirty();
      v.Paint();
      break;
    case Themeafter::clearbgpaint:
      v.clear();
      v.setbgdirty();
      v.Paint();
      // The repaint has wiped the inverted frame, so the flag must say so, or the next toggle
      // would start from the wrong state.
      marginframe_ = false;
      break;
    case Themeafter::look:
      // These values belong to the nick list and the text entry, not to the chat view, so the
      // receivers of the signal have to apply them.
      emit lookchanged();
      break;
  }
}

void ThemeEditor::applythemecolor() {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::colour) return;
  const ColorValue color = swatch_;
  change([&](Themevalues& t) { *static_cast<ColorValue*>(it->field(t)) = color; }, it->after);
}

void ThemeEditor::pickcolor(ColorValue color) {
  swatch_ = color;
  applythemecolor();
}

// The dialog writes its result into fields.color. If it leaves the colour alone, the swatch's
// colour is simply applied again.
void ThemeEditor::Button9Click() {
  Colordialogfields fields;
  fields.color = swatch_;
  c_.dialogs.execDialog(fields);
  pickcolor(fields.color);
}

void ThemeEditor::setflag(bool on) {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::flag) return;
  change([&](Themevalues& t) { *static_cast<bool*>(it->field(t)) = on; }, it->after);
}

// A font size is taken as it comes. A margin is taken only if the text area keeps a minimum size,
// and the frame signal goes out before the test and again after an accepted change.
void ThemeEditor::TrackBar1Change(int position) {
  const Themeitem* it = item();
  if (!it || !themepreview_) return;
  if (it->editor == Themeeditor::size) {
    change([&](Themevalues& t) { *static_cast<int*>(it->field(t)) = position; }, it->after);
    return;
  }
  if (it->editor != Themeeditor::margin) return;
  // The frame of the current text area is drawn inverted first: one drawn before goes.
  marginframe_ = !marginframe_;
  emit marginframechanged();
  const Tchattext& v = *themepreview_;
  const Themevalues t = v.theme();
  const int w = v.width() - (v.scrollbar().visible ? 12 : 0), h = v.height();
  // Turns thousandths into pixels, rounding down; the 64-bit product cannot overflow. A scale of
  // 250 on a width of 600 gives 150.
  const auto edge = [](int scale, int size) { return int(qint64(scale) * size / 1000); };
  const QString caption = QString::fromLatin1(it->caption);
  // All four margins are positions measured from the left or top edge, so right and bottom are the
  // larger numbers. The text area must stay at least 90 pixels wide and 60 high. With a width of
  // 600 and the right margin at 1000, the left one may reach pixel 510: position 850 is taken, 852
  // gives 511 and is refused.
  bool taken = false;
  if (caption == QLatin1String("Left Margin"))
    taken = edge(position, w) <= edge(t.textscalex2, w) - 90;
  else if (caption == QLatin1String("Right Margin"))
    taken = edge(position, w) >= edge(t.textscalex1, w) + 90;
  else if (caption == QLatin1String("Top Margin"))
    taken = edge(position, h) <= edge(t.textscaley2, h) - 60;
  else if (caption == QLatin1String("Bottom Margin"))
    taken = edge(position, h) >= edge(t.textscaley1, h) + 60;
  // A refused position leaves the theme value as it was, so slidervalue() still returns the last
  // accepted one.
  if (!taken) return;
  change([&](Themevalues& values) { *static_cast<int*>(it->field(values)) = position; }, it->after);
  emit marginframechanged();
}

void ThemeEditor::Button7Click() {
  if (!themepreview_) return;
  marginframe_ = !marginframe_;
  emit marginframechanged();
}

// Text rows hold a QString too, so without the editor check a font name could land in the author
// or description.
void ThemeEditor::fontlistClick(const QString& name) {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::font) return;
  change([&](Themevalues& t) { *static_cast<QString*>(it->field(t)) = name; }, it->after);
}

void ThemeEditor::tilelistChange(const QString& file) {
  const Themeitem* it = item();
  if (!it || it->editor != Themeeditor::picture || file.isEmpty() || !themepreview_) return;
  const QString name = QFileInfo(QString(file).replace('\\', '/')).fileName();
  const QString path = c_.dir.appfile(QStringLiteral("themes\\") + name);
  // The view has to load the picture before the theme names it. If the file is missing or does not
  // load, the theme is left with no picture instead of a name that cannot be shown.
  if (!QFileInfo(path).isFile() || !themepreview_->loadtile(path)) {
    settheme(*themepreview_, [](Themevalues& t) {
      t.tilename.clear();
      t.tileon = false;
    });
    return;
  }
  change(
      [&](Themevalues& t) {
        // Only the bare file name is stored, without a folder; ToolButton36Click looks it up in
        // the themes folder again.
        t.tilename = name;
        t.tileon = true;
      },
      it->after);
}

// The text goes to the field that themeproperty_ names at this moment, so this call has to arrive
// before ComboBox3Click selects another row. Captions other than Name and Description are ignored.
void ThemeEditor::Edit4Exit(const QString& text) {
  if (!themepreview_) return;
  const QString trimmed = text.trimmed();
  if (themeproperty_ == QLatin1String("Name"))
    change([&](Themevalues& t) { t.themeauthor = trimmed; }, Themeafter::none);
  else if (themeproperty_ == QLatin1String("Description"))
    change([&](Themevalues& t) { t.themedescription = trimmed; }, Themeafter::none);
}

QStringList ThemeEditor::showthemeuses() const {
  if (!isopen()) return {};
  return themeuserows(c_.settings.display.themeuses, themename());
}

// Turns the kind and its argument into the stored form of a use; an empty result means there is
// nothing to assign. The settings in memory are changed here, and saving them is not part of this
// call.
void ThemeEditor::Button8Click(int kind, const QString& argument) {
  if (!isopen()) return;
  const QString use = themeuseforkind(kind, argument);
  if (use.isEmpty()) return;
  addthemeuse(c_.settings.display.themeuses, themename(), use);
  emit useschanged();
}

void ThemeEditor::Button11Click(const QString& row) {
  if (!isopen() || row.isEmpty()) return;
  const QString use = themeuseforrow(row);
  if (use.isEmpty()) return;
  // The signal goes out only when an entry was really removed, so a row that matches nothing
  // causes no refresh.
  if (deletethemeuse(c_.settings.display.themeuses, themename(), use)) emit useschanged();
}

QStringList ThemeEditor::fillfontlist() {
  QStringList fonts = QFontDatabase::families();
  fonts.sort(Qt::CaseInsensitive);
  return fonts;
}

// Lists bare names, the form tilelistChange() looks up in the same folder. The suffix is compared
// without regard to case, so sky.BMP is listed like sky.bmp.
QStringList ThemeEditor::tilefiles() const {
  QDir folder(themesfolder());
  QStringList files;
  for (const QFileInfo& f : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (f.suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0) files << f.fileName();
  return files;
}
