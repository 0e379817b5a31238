#pragma once
// The theme editor: one theme at a time on a live preview, a property chosen from a list of 53
// items, each with its editor (colour, Yes/No, slider, font list, picture list, text, or the
// theme's uses) and what a change does to the preview; the toolbar that creates, opens, saves
// and deletes themes. The widgets of the Themes page show this object and call its routines.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "chat/themevalues.h"

class AppDir;
class Dialogs;
class StatusList;
class TextMeasurer;
class Tchattext;
struct Chatbuffer;
struct Settings;

// The editor an item shows.
enum class Themeeditor { none, uses, text, colour, flag, margin, size, font, picture };

// What follows a change of the item's value in the preview.
enum class Themeafter { none, paint, clear, heightsclear, bgpaint, clearbgpaint, look };

struct Themeitem {
  const char* caption;
  Themeeditor editor;
  Themeafter after;
  // The value edited, inside the theme's values; null for the separators and the uses.
  void* (*field)(Themevalues&);
  const char* help;
};

// The 53 items of the chooser, in order.
const std::vector<Themeitem>& themeitems();
// The help text of an item (the pieces and common tails put together).
QString themehelp(const Themeitem& item);

class ThemeEditor : public QObject {
  Q_OBJECT
 public:
  struct Context {
    const AppDir& dir;
    Settings& settings;  // the theme uses
    StatusList& status;
    Dialogs& dialogs;
    TextMeasurer& measurer;
    std::function<std::shared_ptr<Chatbuffer>()> chatbuffer;
    std::function<bool()> closing;
  };
  explicit ThemeEditor(const Context& context);
  ~ThemeEditor() override;

  // The preview's nick list and text entry: themed with the preview's view (see themefile.h's
  // Themednicklist and Themedtextentry). Set before a theme is opened.
  void setpreviewcontrols(QObject* nicklist, QObject* textentry);

  // `themepreview`: the preview's view while a theme is open, else null.
  Tchattext* themepreview() const { return themepreview_; }
  bool isopen() const { return themepreview_ != nullptr; }
  QString themename() const;
  // The file the open theme was read from or last saved to (empty for a new theme).
  QString themefile() const { return openedfile_; }
  // The open theme differs from what was opened or saved last.
  bool unsaved() const;

  // The toolbar. Each asks before it drops unsaved changes.
  void ToolButton34Click();  // "Create a New Theme"
  void ToolButton35Click();  // "Open a Theme"
  void ToolButton36Click();  // "Delete Theme"
  void ToolButton39Click();  // "Save this Theme"
  // Builds the preview of the named theme (start-up, Open). False when nothing was opened.
  bool showthemepreview(const QString& name);
  void closethemepreview();
  void newtheme();

  // Choosing an item (`ComboBox3Click`): its index in themeitems(). A separator shows nothing and
  // keeps the property chosen before.
  void ComboBox3Click(int item);
  int chosenitem() const { return chosen_; }
  // The editor shown now (none for a separator or with no theme open).
  Themeeditor shownEditor() const { return shown_; }
  // `themeproperty`: the chosen item's caption ("Name" for "Author").
  const QString& themeproperty() const { return themeproperty_; }
  // The values the shown editor starts from.
  ColorValue swatch() const { return swatch_; }
  bool flagvalue() const;
  int slidervalue() const;
  int sliderminimum() const;
  int slidermaximum() const;
  QString textvalue() const;
  QString fontvalue() const;
  QString picturevalue() const;

  // Colours: the swatch's colour into the chosen colour property (`applythemecolor`).
  void setswatch(ColorValue color) { swatch_ = color; }
  void applythemecolor();
  // A colour picked from the palette, the preview or the Mix dialog: into the swatch, then applied.
  void pickcolor(ColorValue color);
  // "Mix": the colour dialog with the swatch's colour.
  void Button9Click();
  // Yes/No.
  void ddyClick() { setflag(true); }
  void ddnClick() { setflag(false); }
  // The slider.
  void TrackBar1Change(int position);
  // "View Margins": the dotted frame of the text area on or off.
  void Button7Click();
  bool marginframe() const { return marginframe_; }
  // A font name chosen from the list.
  void fontlistClick(const QString& name);
  // A picture file of the themes folder chosen.
  void tilelistChange(const QString& file);
  // The text editor lost the focus.
  void Edit4Exit(const QString& text);

  // The uses of the open theme: the rows, adding and deleting.
  QStringList showthemeuses() const;
  // The uses were changed from a chat window's menu: the page shows them again.
  void usesedited() { emit useschanged(); }
  void Button8Click(int kind, const QString& argument);  // "Add It"
  void Button11Click(const QString& row);                // "Delete Use"

  // The fonts of the screen, once (`fillfontlist`); sorted.
  static QStringList fillfontlist();
  // The pictures of the themes folder.
  QStringList tilefiles() const;

 signals:
  // The preview was built or dropped; the page shows or hides its controls.
  void previewchanged();
  // The uses of the open theme changed.
  void useschanged();
  // The preview's nick list or text entry took a new look; their heights may have changed.
  void lookchanged();
  // The margin frame went on or off.
  void marginframechanged();

 private:
  bool dropunsaved();
  void setflag(bool on);
  void change(const std::function<void(Themevalues&)>& edit, Themeafter after);
  void after(Themeafter after);
  QString themesfolder() const;
  Themevalues values() const;
  const Themeitem* item() const;

  Context c_;
  QPointer<QObject> nicklist_, textentry_;
  Tchattext* themepreview_ = nullptr;  // owned_ while a theme is open
  std::unique_ptr<Tchattext> owned_;
  Themevalues saved_;
  QString openedfile_;
  int chosen_ = -1;
  Themeeditor shown_ = Themeeditor::none;
  QString themeproperty_;
  ColorValue swatch_ = 0;
  bool marginframe_ = false;
};

// The colour dialog (`ColorDialog1`): opens with color; the colour chosen, the same when cancelled.
struct Colordialogfields {
  static constexpr const char* classname = "ColorDialog1";
  ColorValue color = 0;
};
