/*
 * Moves values between an ini file and the running program, driven by one compile-time table whose
 * rows pair a section and key with a field and its text forms. Reading picks the rows of a phase
 * and step range, sorts them by step, fetches each text and converts it to the type of its field.
 * Writing walks the same table in its own order and empties some sections on the way. A row
 * reaches its value through a reference, a set and get pair, or a list that handles its own keys.
 * Position in the table therefore decides the write order, and the step the read order.
 */
#include "app/settingsfile.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

#include "app/settingslists.h"
#include "base/settings.h"
#include "chat/poster.h"
#include "dcc/dccreceive.h"
#include "irc/ownnicks.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "irc/servertree.h"
#include "platform/appdir.h"
#include "platform/inifile.h"
#include "scripts/scriptfiles.h"

namespace settingsfile {
namespace {

using Misc = Settings::Misc;
using You = Settings::You;
using Toolbar = Settings::Toolbar;
using PrivateChat = Settings::PrivateChat;

// The field at the end of a path of members; members that are pointers are followed.
template <auto First, auto... Rest>
constexpr auto& member(auto& object) {
  // The places come in const, but that makes only the pointers in them const. What they point to
  // stays writable, which is why a path can end in a field that readsettings assigns to.
  auto& next = object.*First;
  if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(next)>>) {
    // A path that ends on a pointer gives the object behind it, never the pointer itself.
    if constexpr (sizeof...(Rest) == 0)
      return *next;
    else
      return member<Rest...>(*next);
  } else if constexpr (sizeof...(Rest) == 0) {
    return next;
  } else {
    // Each call takes one member off the path, so the recursion ends at compile time.
    return member<Rest...>(next);
  }
}

// Wraps a path in an ordinary function, so that its address fits the plain function pointer in
// Place and the table can stay constexpr.
template <auto... Path>
auto& field(const SettingsPlaces& places) {
  return member<Path...>(places);
}

// A field reached from the places by its members.
template <auto... Path>
constexpr Field at() {
  using T = std::remove_reference_t<decltype(member<Path...>(std::declval<const SettingsPlaces&>()))>;
  // T comes from the last member of the path, so a bool member makes a Place<bool> without the row
  // saying so. A member of a type that Field has no alternative for does not compile.
  return Place<T>{&field<Path...>};
}

// A settings value by its page and control.
template <auto... Path>
constexpr Field setting() {
  // The path starts at the settings pointer, which member follows, so rows name only what lies
  // inside Settings.
  return at<&SettingsPlaces::settings, Path...>();
}

// Guards the position and size rows. Their winstate row stands before them in the same step, so
// this sees the value just read; with the key missing, winstate is "100" and the four fields keep
// what they hold.
bool normalwindow(const Settings& s) { return s.winstate == QLatin1String("0"); }
// Guards the reading of browserpath only. It relies on the browseroverride row being read earlier
// in the same step; the path is written whatever this gives.
bool browseroverride(const Settings& s) { return s.misc.RadioButton9; }

// The bookmark "-1" (no node selected) reads as 1.
void setbookmark(const SettingsPlaces& p, const int& v) { p.servertree->serverlistbookmark = v < 0 ? 1 : v; }
// Gives the value as it stands, without the mapping above, so a negative one goes into the file
// and turns into 1 only when it is read back.
int bookmark(const SettingsPlaces& p) { return p.servertree->serverlistbookmark; }
// The colour is kept as a decimal integer. Its row sets no range, so every int passes, and a text
// that is no number gives the row's default of 0.
void settileframecolor(const SettingsPlaces& p, const int& v) {
  p.posters->loadtileframecolor(ColorValue(v));
}
int tileframecolor(const SettingsPlaces& p) { return int(p.posters->tileframecolor()); }
void setlastposter(const SettingsPlaces& p, const QString& v) { p.posters->setreadposter(v); }
QString lastposter(const SettingsPlaces& p) { return p.posters->savedposter(); }
void setnicks(const SettingsPlaces& p, const QString& v) { p.ownnicks->loadnicklist(v); }
QString nicks(const SettingsPlaces& p) { return p.ownnicks->savednicks(); }
void setlastnick(const SettingsPlaces& p, const QString& v) { p.ownnicks->loadlastnick(v); }
// Reading and writing use different objects: the nick read goes to ownnicks, while the one written
// is whatever serverlink reports at that moment. The serverlink must therefore still exist when
// the settings are written.
QString lastnick(const SettingsPlaces& p) { return p.serverlink->mynick(); }
void setlastscript(const SettingsPlaces& p, const QString& v) { p.scripts->loadlast(v); }
QString lastscript(const SettingsPlaces& p) { return p.scripts->savedlast(); }
// The recent servers do their own reading and writing of keys, so the key, default and forms in
// their row are not used.
void readrecent(const IniFile& ini, const SettingsPlaces& p) { p.recentservers->load(ini); }
void writerecent(IniFile& ini, const SettingsPlaces& p) { p.recentservers->save(ini); }

// A group of radio buttons stored as the value of the checked one; another value changes nothing.
template <bool Settings::Dcc::*... Buttons>
struct Radios {
  // A button's position here is the number in the file, so reordering the template arguments
  // changes what stored values mean. In Fileradios, "1" is RadioButton3; in Chatradios, "0" is
  // RadioButton7.
  static constexpr bool Settings::Dcc::*buttons[] = {Buttons...};
  // Compares texts, not numbers, so "01" or " 1" matches no button and leaves the group as it was.
  static void set(const SettingsPlaces& p, const QString& v) {
    for (int i = 0; i < int(std::size(buttons)); ++i)
      if (v == QString::number(i)) {
        // Sets the match and clears the others in one pass, so exactly one button is on
        // afterwards.
        for (int j = 0; j < int(std::size(buttons)); ++j) p.settings->dcc.*buttons[j] = i == j;
        return;
      }
  }
  static QString get(const SettingsPlaces& p) {
    for (int i = 0; i < int(std::size(buttons)); ++i)
      if (p.settings->dcc.*buttons[i]) return QString::number(i);
    // With no button checked the text is empty, which set matches to none of them.
    return QString();
  }
};
using Dcc = Settings::Dcc;
using Chatradios = Radios<&Dcc::RadioButton7, &Dcc::RadioButton6, &Dcc::RadioButton8>;
using Fileradios = Radios<&Dcc::RadioButton5, &Dcc::RadioButton3, &Dcc::RadioButton4>;

// A choice outside the combo's eight leaves it without one.
void setignoretime(const SettingsPlaces& p, const int& v) {
  // With 8 the combo gets -1. That -1 is written as it is and comes back as -1, so having no
  // choice survives a restart. A text that is no number never gets here, since tonumber has
  // already replaced it with the default 3.
  p.settings->ignore.ComboBox1 = v >= 0 && v <= 7 ? v : -1;
}
int ignoretime(const SettingsPlaces& p) { return p.settings->ignore.ComboBox1; }

// The eight switches share one key, packed and unpacked by settingslists, so this is a routine
// over one text rather than a list of keys.
void setnotifylimit(const SettingsPlaces& p, const QString& v) {
  settingslists::readnotifylimit(v, p.settings->notify);
}
QString notifylimit(const SettingsPlaces& p) { return settingslists::notifylimit(p.settings->notify); }
// Replaces the whole list. An empty list is written as an empty text, and readnotifies turns that
// back into no nicks.
void setnotifies(const SettingsPlaces& p, const QString& v) {
  p.settings->notify.notifies = settingslists::readnotifies(v);
}
QString notifies(const SettingsPlaces& p) { return p.settings->notify.notifies.join(','); }

// A list of several keys in a settings value: read into it, written from it.
template <auto Read, auto Write, auto... Path>
constexpr Field list() {
  // Read and Write are template arguments, so the lambdas capture nothing and convert to the plain
  // function pointers that List holds. Reading assigns the whole value, so entries already in the
  // field are replaced, not added to.
  return List{[](const IniFile& ini, const SettingsPlaces& p) { member<Path...>(*p.settings) = Read(ini); },
              [](IniFile& ini, const SettingsPlaces& p) { Write(ini, member<Path...>(*p.settings)); }};
}

// Fills in the two last members of a row without spelling out the condition and phase before them.
// The range counts only in tonumber, on reading; writing puts out the number as it stands.
constexpr Row ranged(Row r, int min, int max) {
  r.min = min;
  r.max = max;
  return r;
}

using FileServer = Settings::FileServer;
using Sound = Settings::Sound;
using Ignore = Settings::Ignore;
using Display = Settings::Display;
namespace sl = settingslists;

// The USER keys are written under "user"; sections are found ignoring case. The step is the
// start-up's order of reading.
constexpr Row table[] = {
    {"FILESERVER", "root", setting<&Settings::fileserver, &FileServer::Edit22>(), "Received Files",
     Read::folder, Write::trimmed, 2},
    {"FILESERVER", "trigger", setting<&Settings::fileserver, &FileServer::Edit23>(), "!FileServe", Read::text,
     Write::trimmed, 2},
    {"FILESERVER", "ratioactive", setting<&Settings::fileserver, &FileServer::CheckBox16>(), "0", Read::flag,
     Write::flag, 2},
    ranged({"FILESERVER", "rationnum", setting<&Settings::fileserver, &FileServer::UpDown4>(), "5",
            Read::number, Write::number, 2},
           1, 100),
    {"FILESERVER", "uploadfolder", setting<&Settings::fileserver, &FileServer::Edit28>(), "Received Files",
     Read::folder, Write::trimmed, 2},
    {"FILESERVER", "startcredit", setting<&Settings::fileserver, &FileServer::Edit30>(), "20000", Read::text,
     Write::trimmed, 2},
    ranged({"FILESERVER", "maxusers", setting<&Settings::fileserver, &FileServer::UpDown2>(), "3",
            Read::number, Write::number, 2},
           1, 100),
    ranged({"FILESERVER", "maxgets", setting<&Settings::fileserver, &FileServer::UpDown3>(), "10",
            Read::number, Write::number, 2},
           1, 100),
    ranged({"FILESERVER", "maxidle", setting<&Settings::fileserver, &FileServer::UpDown5>(), "60",
            Read::number, Write::number, 2},
           1, 100),
    {"FILESERVER", "messagegoodconnect", setting<&Settings::fileserver, &FileServer::Edit20>(), "",
     Read::text, Write::trimmed, 2},
    {"FILESERVER", "messagenoconnect", setting<&Settings::fileserver, &FileServer::Edit26>(), "", Read::text,
     Write::trimmed, 2},
    {"FILESERVER", "messagegreet", setting<&Settings::fileserver, &FileServer::Edit27>(), "", Read::text,
     Write::trimmed, 2},
    {"FILESERVER", "messagetimedmsg", setting<&Settings::fileserver, &FileServer::Edit13>(), "", Read::text,
     Write::trimmed, 2},
    {"FILESERVER", "messagetimedchannel", setting<&Settings::fileserver, &FileServer::Edit17>(), "#mychannel",
     Read::text, Write::trimmed, 2},
    ranged({"FILESERVER", "messagetimeddelay", setting<&Settings::fileserver, &FileServer::UpDown1>(), "10",
            Read::number, Write::number, 2},
           1, 120),
    {"FILESERVER", "messagetimedon", setting<&Settings::fileserver, &FileServer::CheckBox12>(), "0",
     Read::flag, Write::flag, 2},
    {"MISC", "itwasthecat", setting<&Settings::misc, &Misc::Edit10>(), "", Read::text, Write::trimmed, 1},
    {"MISC", "itwasthecat", setting<&Settings::itwasthecat>(), "", Read::text, Write::none, 1},
    {"MISC", "modname", setting<&Settings::modname>(), "1", Read::text, Write::text, 7},
    {"SCRIPTS", "last", Routine<QString>{&setlastscript, &lastscript}, "0dsae", Read::text, Write::text, 4},
    {"FILTERS", "top",
     list<sl::readfilters, sl::writefilters, &Settings::receiving, &Settings::Receiving::filterlist>(), "",
     Read::text, Write::text, 8},
    {"ALIASES", "top", list<sl::readaliases, sl::writealiases, &Settings::misc, &Misc::aliaslist>(), "",
     Read::text, Write::text, 10},
    {"MISC", "winstate", setting<&Settings::winstate>(), "100", Read::text, Write::text, 16, nullptr,
     Phase::placement},
    {"MISC", "winx", setting<&Settings::winx>(), "100", Read::number, Write::number, 16, &normalwindow,
     Phase::placement},
    {"MISC", "winy", setting<&Settings::winy>(), "100", Read::number, Write::number, 16, &normalwindow,
     Phase::placement},
    {"MISC", "winwidth", setting<&Settings::winwidth>(), "100", Read::number, Write::number, 16,
     &normalwindow, Phase::placement},
    {"MISC", "winheight", setting<&Settings::winheight>(), "100", Read::number, Write::number, 16,
     &normalwindow, Phase::placement},
    {"servers", "serverlistbookmark", Routine<int>{&setbookmark, &bookmark}, "1", Read::number, Write::number,
     6},
    {"MISC", "tileframecolor", Routine<int>{&settileframecolor, &tileframecolor}, "0", Read::number,
     Write::number, 13},
    {"MISC", "lastposter", Routine<QString>{&setlastposter, &lastposter}, Posters::noposter, Read::text,
     Write::text, 0, nullptr, Phase::poster},
    {"MISC", "useposter", at<&SettingsPlaces::posters, &Posters::CheckBox13>(), "0", Read::flag, Write::flag,
     0, nullptr, Phase::poster},
    {"MISC", "browseroverride", setting<&Settings::misc, &Misc::RadioButton9>(), "0", Read::flag, Write::flag,
     5},
    {"MISC", "browseroverride", setting<&Settings::misc, &Misc::RadioButton10>(), "0", Read::notflag,
     Write::none, 5},
    {"MISC", "browserpath", setting<&Settings::misc, &Misc::Edit21>(), "0", Read::text, Write::trimmed, 5,
     &browseroverride},
    {"SOUND", "raccept", setting<&Settings::sound, &Sound::CheckBox15>(), "0", Read::nonzero, Write::flag, 7},
    {"SOUND", "rprivate", setting<&Settings::sound, &Sound::CheckBox14>(), "0", Read::nonzero, Write::flag,
     7},
    {"SOUND", "s0", list<sl::readsoundlist, sl::writesoundlist, &Settings::sound, &Sound::soundlist>(), "0,",
     Read::text, Write::text, 9},
    {"SOUND", "pdefaultsoundpath", setting<&Settings::sound, &Sound::pdefaultsoundpath>(), "",
     Read::folderifempty, Write::text, 9},
    {"SOUND", "sounddialogpath", setting<&Settings::sound, &Sound::sounddialogpath>(), "",
     Read::folderifempty, Write::text, 9},
    {"SOUND", "psounddialogpath", setting<&Settings::sound, &Sound::psounddialogpath>(), "",
     Read::folderifempty, Write::text, 9},
    {"user", "nicks", Routine<QString>{&setnicks, &nicks}, "", Read::text, Write::text, 12},
    {"user", "lastnick", Routine<QString>{&setlastnick, &lastnick}, "Yournick", Read::text, Write::text, 12},
    {"MISC", "autolog", setting<&Settings::toolbar, &Toolbar::ToolButton7>(), "0", Read::nonzero, Write::flag,
     13},
    {"MISC", "ignoretraffic", setting<&Settings::toolbar, &Toolbar::ToolButton4>(), "0", Read::nonzero,
     Write::flag, 13},
    {"user", "name", setting<&Settings::you, &You::nametext>(), "", Read::text, Write::trimmed, 15},
    {"user", "name", setting<&Settings::realname>(), "", Read::text, Write::none, 15},
    {"user", "email", setting<&Settings::you, &You::emailtext>(), "", Read::text, Write::trimmed, 15},
    {"user", "email", setting<&Settings::email>(), "", Read::text, Write::none, 15},
    {"user", "identd", setting<&Settings::you, &You::identdtext>(), "", Read::text, Write::trimmed, 15},
    {"user", "identd", setting<&Settings::identd>(), "", Read::text, Write::none, 15},
    {"servers", "recent", List{&readrecent, &writerecent}, "", Read::text, Write::text, 16},
    {"IGNORE", "ignoretime", Routine<int>{&setignoretime, &ignoretime}, "3", Read::number, Write::number, 17},
    {"IGNORE", "floodprotection", setting<&Settings::ignore, &Ignore::CheckBox3>(), "0", Read::flag,
     Write::flag, 17},
    ranged({"IGNORE", "floodlines", setting<&Settings::ignore, &Ignore::SpinEdit2>(), "10", Read::number,
            Write::number, 17},
           1, 100),
    {"IGNORE", "i0", list<sl::readignores, sl::writeignores, &Settings::ignore, &Ignore::permanent>(), "",
     Read::text, Write::text, 17},
    {"DCC", "filesavefolder", at<&SettingsPlaces::receives, &DccReceives::filesavefolder>(),
     "Received Files/", Read::folderifempty, Write::text, 14},
    {"DCC", "fileinboundaction", Routine<QString>{&Fileradios::set, &Fileradios::get}, "1", Read::text,
     Write::text, 14},
    {"DCC", "chatinboundaction", Routine<QString>{&Chatradios::set, &Chatradios::get}, "0", Read::text,
     Write::text, 14},
    {"NOTIFY", "notifylimit", Routine<QString>{&setnotifylimit, &notifylimit}, "11111111", Read::text,
     Write::text, 18},
    {"NOTIFY", "notifies", Routine<QString>{&setnotifies, &notifies}, "", Read::text, Write::text, 18},
    {"DISPLAY", "recent", setting<&Settings::display, &Display::recent>(), "0", Read::text, Write::text, 19},
    {"DISPLAY", "lasttheme",
     list<sl::readthemeuses, sl::writethemeuses, &Settings::display, &Display::themeuses>(), "0", Read::text,
     Write::text, 19},
    {"MESSAGES", "quit", setting<&Settings::you, &You::Edit2>(), "", Read::text, Write::text, 20},
    {"MESSAGES", "leave", setting<&Settings::you, &You::Edit7>(), "", Read::text, Write::text, 20},
    {"MESSAGES", "time", setting<&Settings::you, &You::Edit12>(), "", Read::text, Write::text, 20},
    {"MESSAGES", "version", setting<&Settings::you, &You::Edit11>(), "", Read::text, Write::text, 20},
    {"MESSAGES", "ping", setting<&Settings::you, &You::Edit15>(), "", Read::text, Write::text, 20},
    {"MESSAGES", "away", setting<&Settings::you, &You::Edit14>(), "", Read::text, Write::text, 20},
    {"MESSAGES", "xquit", setting<&Settings::you, &You::CheckBox6>(), "", Read::flag, Write::flag, 20},
    {"MESSAGES", "xleave", setting<&Settings::you, &You::CheckBox2>(), "", Read::flag, Write::flag, 20},
    // The keys of the VERSION, AWAY and TIME boxes are named for other boxes.
    {"MESSAGES", "xtime", setting<&Settings::you, &You::CheckBox4>(), "", Read::flag, Write::flag, 20},
    {"MESSAGES", "xversion", setting<&Settings::you, &You::CheckBox8>(), "", Read::flag, Write::flag, 20},
    {"MESSAGES", "xping", setting<&Settings::you, &You::CheckBox9>(), "", Read::flag, Write::flag, 20},
    {"MESSAGES", "xaway", setting<&Settings::you, &You::CheckBox5>(), "", Read::flag, Write::flag, 20},
    {"CHANNELS", "topfav", list<sl::readfavorites, sl::writefavorites, &Settings::ListView1>(), "",
     Read::text, Write::text, 21},
    {"MESSAGES", "joinoninvite", setting<&Settings::you, &You::CheckBox1>(), "0", Read::flag, Write::flag,
     22},
    {"MESSAGES", "invisible", setting<&Settings::you, &You::CheckBox10>(), "0", Read::flag, Write::flag, 22},
    {"PRIVATECHAT", "ignoreall", setting<&Settings::privatechat, &PrivateChat::CheckBox11>(), "0", Read::flag,
     Write::flag, 22},
};

// A row's forms fit its field: flags for a check box, numbers for a number, texts for a text.
constexpr bool formsfit(const Row& r) {
  // A list never looks at its row's forms or default, so any forms will do there.
  if (std::holds_alternative<List>(r.field)) return true;
  // A row that is not written has no text to form, so none fits every type.
  const bool none = r.write == Write::none;
  // The forms matter because toflag treats any form it does not know as flag; a wrong one would
  // compile and misread without this check.
  if (std::holds_alternative<Place<bool>>(r.field))
    return (r.read == Read::flag || r.read == Read::notflag || r.read == Read::nonzero) &&
           (none || r.write == Write::flag);
  if (std::holds_alternative<Place<int>>(r.field) || std::holds_alternative<Routine<int>>(r.field))
    return r.read == Read::number && (none || r.write == Write::number);
  // Only the QString alternatives of Field are left here, as a place or as a routine.
  return (r.read == Read::text || r.read == Read::folder || r.read == Read::folderifempty) &&
         (none || r.write == Write::text || r.write == Write::trimmed);
}
// Checked while compiling, so a mismatched row stops the build instead of showing up as a wrong
// setting at start-up.
static_assert(std::all_of(std::begin(table), std::end(table), formsfit),
              "a row's forms do not fit its field");

// Rows of one step are read in table order, the steps in the start-up's order.
constexpr bool stepsgrow(const Row& a, const Row& b) { return a.step < b.step; }

// Gives the text of a key with its default applied, before any conversion. Only the folder forms
// use dir.
QString readtext(const IniFile& ini, const Row& r, const AppDir& dir) {
  const QString section = QLatin1String(r.section), key = QLatin1String(r.key);
  // A folder's default names a place in the program folder.
  const bool folder = r.read == Read::folder || r.read == Read::folderifempty;
  // The folder forms ask with an empty default, because theirs is only the tail of a path and must
  // not be returned by itself.
  const QString text = ini.readString(section, key, folder ? QString() : QLatin1String(r.def));
  // The two forms differ for a key that is present but empty: folder keeps the empty text,
  // folderifempty replaces it. A missing filesavefolder gives the program folder followed by
  // "Received Files/".
  if ((r.read == Read::folder && !ini.valueExists(section, key)) ||
      (r.read == Read::folderifempty && text.isEmpty()))
    return dir.appdir() + QLatin1String(r.def);
  return text;
}

// For maxusers, with range 1 to 100 and default 3, "500" gives 100, "0" gives 1 and "abc" gives 3.
// A number too big for an int fails to convert, so it gives the default and not the maximum.
int tonumber(const QString& text, const Row& r) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  // The default goes through the clamp as well, so the result is in range even if a row's default
  // is not.
  return std::clamp(ok ? v : QLatin1String(r.def).toInt(), r.min, r.max);
}

bool toflag(const QString& text, Read read) {
  // Only the exact text "0" is off here, so an empty value counts as on.
  if (read == Read::nonzero) return text != QLatin1String("0");
  // The comparison with notflag reverses the result. A browseroverride of "1" turns RadioButton9
  // on through flag and RadioButton10 off through notflag, so the pair stays opposite.
  return (text == QLatin1String("1")) != (read == Read::notflag);
}

// The type of the field picks the conversion, and the row's form only refines it. Texts pass
// unchanged, as trimming happens on writing.
template <class T>
T readvalue(const QString& text, const Row& r) {
  if constexpr (std::is_same_v<T, bool>)
    return toflag(text, r.read);
  else if constexpr (std::is_same_v<T, int>)
    return tonumber(text, r);
  else
    return text;
}

// The form matters for texts alone; flags and numbers have a single spelling each. Write::none
// does not arrive here, because writesettings skips those rows first.
template <class T>
QString writtenvalue(const T& value, Write write) {
  if constexpr (std::is_same_v<T, bool>)
    return value ? QStringLiteral("1") : QStringLiteral("0");
  else if constexpr (std::is_same_v<T, int>)
    return QString::number(value);
  else
    return write == Write::trimmed ? value.trimmed() : value;
}

// Ignores case, as the lookup of sections does, so a row may spell its section differently from
// the list.
bool erased(const char* section) {
  return std::any_of(std::begin(erasedsections), std::end(erasedsections),
                     [&](const char* e) { return qstricmp(e, section) == 0; });
}

}  // namespace

// The span points into a table that lives as long as the program, so callers may keep it and
// pointers to its rows.
std::span<const Row> rows() { return table; }

}  // namespace settingsfile

using namespace settingsfile;

// Both step bounds are included, and a first above last reads nothing. The dir must be valid even
// when no folder is read, since it is dereferenced for every row that is not a list; the other
// places must be valid for the rows chosen.
void readsettings(const IniFile& ini, const SettingsPlaces& places, Phase phase, int first, int last) {
  std::vector<const Row*> steps;
  for (const Row& r : rows())
    if (r.phase == phase && r.step >= first && r.step <= last) steps.push_back(&r);
  // The table is not in step order: the FILESERVER rows of step 2 stand before the itwasthecat
  // rows of step 1. The sort must be stable, because rows with a condition depend on an earlier
  // row of their own step.
  std::stable_sort(steps.begin(), steps.end(), [](const Row* a, const Row* b) { return stepsgrow(*a, *b); });
  for (const Row* row : steps) {
    const Row& r = *row;
    // Tested when the row's turn comes, not while collecting, so it sees values stored by the rows
    // before it. A skipped row leaves its field alone and does not apply the default.
    if (r.when && !r.when(*places.settings)) continue;
    std::visit(
        [&](const auto& f) {
          using F = std::decay_t<decltype(f)>;
          // A list gets the file itself and finds its own keys; the text of the row's key is not
          // fetched.
          if constexpr (std::is_same_v<F, List>) {
            f.read(ini, places);
          } else if constexpr (requires { f.field; }) {
            using T = std::remove_reference_t<decltype(f.field(places))>;
            // Having a member named field tells a Place from a Routine. The assignment goes
            // straight into the referenced object, so nothing else is told of the change.
            f.field(places) = readvalue<T>(readtext(ini, r, *places.dir), r);
          } else {
            using T = std::decay_t<decltype(f.get(places))>;
            // The value goes through the area's own routine, which may adjust it or refuse it, as
            // setignoretime and the radio groups do.
            f.set(places, readvalue<T>(readtext(ini, r, *places.dir), r));
          }
        },
        r.field);
  }
}

// Phase, step and condition play no part here: winx is written even when winstate is not "0", and
// so is browserpath without the override. Every place except dir must be valid.
void writesettings(IniFile& ini, const SettingsPlaces& places) {
  // Remembers the sections already emptied. Without it the i0 row would wipe the ignoretime
  // written just before it. This lookup heeds case while erased does not, so all rows of an erased
  // section must spell it alike.
  QStringList emptied;
  for (const Row& r : rows()) {
    // Such a row is a second reader of a key. Writing it too would replace the value of the row
    // that owns the key.
    if (r.write == Write::none) continue;
    // Emptied where it stands, so a file read and written again keeps its order.
    if (const QString section = QLatin1String(r.section); erased(r.section) && !emptied.contains(section)) {
      // Removes every key of the section, including those no row knows. The ignore list needs
      // this: it is read up to the first empty value, so an old i3 would follow a list cut down to
      // three nicks.
      for (const QString& key : ini.keys(section)) ini.deleteKey(section, key);
      emptied.append(section);
    }
    std::visit(
        [&](const auto& f) {
          using F = std::decay_t<decltype(f)>;
          // A list ignores these two names and writes its own keys at this point, so they land in
          // the file where the row stands in the table.
          const QString section = QLatin1String(r.section), key = QLatin1String(r.key);
          if constexpr (std::is_same_v<F, List>)
            f.write(ini, places);
          else if constexpr (requires { f.field; })
            ini.writeString(section, key, writtenvalue(f.field(places), r.write));
          else
            ini.writeString(section, key, writtenvalue(f.get(places), r.write));
        },
        r.field);
  }
}
