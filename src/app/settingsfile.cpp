#include "app/settingsfile.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "app/settings.h"
#include "chat/poster.h"
#include "irc/ownnicks.h"
#include "irc/recentservers.h"
#include "irc/serverlink.h"
#include "irc/servertree.h"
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
  auto& next = object.*First;
  if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(next)>>) {
    if constexpr (sizeof...(Rest) == 0)
      return *next;
    else
      return member<Rest...>(*next);
  } else if constexpr (sizeof...(Rest) == 0) {
    return next;
  } else {
    return member<Rest...>(next);
  }
}

template <auto... Path>
auto& field(const SettingsPlaces& places) {
  return member<Path...>(places);
}

// A field reached from the places by its members.
template <auto... Path>
constexpr Field at() {
  using T = std::remove_reference_t<decltype(member<Path...>(std::declval<const SettingsPlaces&>()))>;
  return Place<T>{&field<Path...>};
}

// A settings value by its page and control.
template <auto... Path>
constexpr Field setting() {
  return at<&SettingsPlaces::settings, Path...>();
}

bool normalwindow(const Settings& s) { return s.winstate == QLatin1String("0"); }
bool browseroverride(const Settings& s) { return s.misc.RadioButton9; }

// The bookmark "-1" (no node selected) reads as 1.
void setbookmark(const SettingsPlaces& p, const int& v) { p.servertree->serverlistbookmark = v < 0 ? 1 : v; }
int bookmark(const SettingsPlaces& p) { return p.servertree->serverlistbookmark; }
void settileframecolor(const SettingsPlaces& p, const int& v) {
  p.posters->loadtileframecolor(ColorValue(v));
}
int tileframecolor(const SettingsPlaces& p) { return int(p.posters->tileframecolor()); }
void setlastposter(const SettingsPlaces& p, const QString& v) { p.posters->setreadposter(v); }
QString lastposter(const SettingsPlaces& p) { return p.posters->savedposter(); }
void setnicks(const SettingsPlaces& p, const QString& v) { p.ownnicks->loadnicklist(v); }
QString nicks(const SettingsPlaces& p) { return p.ownnicks->savednicks(); }
void setlastnick(const SettingsPlaces& p, const QString& v) { p.ownnicks->loadlastnick(v); }
QString lastnick(const SettingsPlaces& p) { return p.serverlink->mynick; }
void setlastscript(const SettingsPlaces& p, const QString& v) { p.scripts->loadlast(v); }
QString lastscript(const SettingsPlaces& p) { return p.scripts->savedlast(); }
void readrecent(const IniFile& ini, const SettingsPlaces& p) { p.recentservers->load(ini); }
void writerecent(IniFile& ini, const SettingsPlaces& p) { p.recentservers->save(ini); }

// The USER keys are written under "user"; sections are found ignoring case.
constexpr Row table[] = {
    {"MISC", "itwasthecat", setting<&Settings::misc, &Misc::Edit10>(), "", Read::text, Write::trimmed},
    {"MISC", "itwasthecat", setting<&Settings::itwasthecat>(), "", Read::text, Write::none},
    {"SCRIPTS", "last", Routine<QString>{&setlastscript, &lastscript}, "0dsae", Read::text, Write::text},
    {"MISC", "winstate", setting<&Settings::winstate>(), "100", Read::text, Write::text},
    {"MISC", "winx", setting<&Settings::winx>(), "100", Read::number, Write::number, &normalwindow},
    {"MISC", "winy", setting<&Settings::winy>(), "100", Read::number, Write::number, &normalwindow},
    {"MISC", "winwidth", setting<&Settings::winwidth>(), "100", Read::number, Write::number, &normalwindow},
    {"MISC", "winheight", setting<&Settings::winheight>(), "100", Read::number, Write::number, &normalwindow},
    {"servers", "serverlistbookmark", Routine<int>{&setbookmark, &bookmark}, "1", Read::number,
     Write::number},
    {"MISC", "tileframecolor", Routine<int>{&settileframecolor, &tileframecolor}, "0", Read::number,
     Write::number},
    {"MISC", "lastposter", Routine<QString>{&setlastposter, &lastposter}, "fl2xfvc.dcm", Read::text,
     Write::text, nullptr, Phase::poster},
    {"MISC", "useposter", at<&SettingsPlaces::posters, &Posters::CheckBox13>(), "0", Read::flag, Write::flag,
     nullptr, Phase::poster},
    {"MISC", "browseroverride", setting<&Settings::misc, &Misc::RadioButton9>(), "0", Read::flag,
     Write::flag},
    {"MISC", "browseroverride", setting<&Settings::misc, &Misc::RadioButton10>(), "0", Read::notflag,
     Write::none},
    {"MISC", "browserpath", setting<&Settings::misc, &Misc::Edit21>(), "0", Read::text, Write::trimmed,
     &browseroverride},
    {"user", "nicks", Routine<QString>{&setnicks, &nicks}, "", Read::text, Write::text},
    {"user", "lastnick", Routine<QString>{&setlastnick, &lastnick}, "Yournick", Read::text, Write::text},
    // The toolbar toggles are down for any value but "0".
    {"MISC", "autolog", setting<&Settings::toolbar, &Toolbar::ToolButton7>(), "0", Read::nonzero,
     Write::flag},
    {"MISC", "ignoretraffic", setting<&Settings::toolbar, &Toolbar::ToolButton4>(), "0", Read::nonzero,
     Write::flag},
    {"user", "name", setting<&Settings::you, &You::nametext>(), "", Read::text, Write::trimmed},
    {"user", "name", setting<&Settings::realname>(), "", Read::text, Write::none},
    {"user", "email", setting<&Settings::you, &You::emailtext>(), "", Read::text, Write::trimmed},
    {"user", "email", setting<&Settings::email>(), "", Read::text, Write::none},
    {"user", "identd", setting<&Settings::you, &You::identdtext>(), "", Read::text, Write::trimmed},
    {"user", "identd", setting<&Settings::identd>(), "", Read::text, Write::none},
    {"servers", "recent", List{&readrecent, &writerecent}, "", Read::text, Write::text},
    {"MESSAGES", "quit", setting<&Settings::you, &You::Edit2>(), "", Read::text, Write::text},
    {"MESSAGES", "leave", setting<&Settings::you, &You::Edit7>(), "", Read::text, Write::text},
    {"MESSAGES", "away", setting<&Settings::you, &You::Edit14>(), "", Read::text, Write::text},
    {"MESSAGES", "xquit", setting<&Settings::you, &You::CheckBox6>(), "", Read::flag, Write::flag},
    {"MESSAGES", "xleave", setting<&Settings::you, &You::CheckBox2>(), "", Read::flag, Write::flag},
    // The key of the AWAY box.
    {"MESSAGES", "xversion", setting<&Settings::you, &You::CheckBox8>(), "", Read::flag, Write::flag},
    {"MESSAGES", "joinoninvite", setting<&Settings::you, &You::CheckBox1>(), "0", Read::flag, Write::flag},
    {"MESSAGES", "invisible", setting<&Settings::you, &You::CheckBox10>(), "0", Read::flag, Write::flag},
    {"PRIVATECHAT", "ignoreall", setting<&Settings::privatechat, &PrivateChat::CheckBox11>(), "0", Read::flag,
     Write::flag},
};

// A row's forms fit its field: flags for a check box, numbers for a number, texts for a text.
constexpr bool formsfit(const Row& r) {
  if (std::holds_alternative<List>(r.field)) return true;
  const bool none = r.write == Write::none;
  if (std::holds_alternative<Place<bool>>(r.field))
    return (r.read == Read::flag || r.read == Read::notflag || r.read == Read::nonzero) &&
           (none || r.write == Write::flag);
  if (std::holds_alternative<Place<int>>(r.field) || std::holds_alternative<Routine<int>>(r.field))
    return r.read == Read::number && (none || r.write == Write::number);
  return r.read == Read::text && (none || r.write == Write::text || r.write == Write::trimmed);
}
static_assert(std::all_of(std::begin(table), std::end(table), formsfit),
              "a row's forms do not fit its field");

QString readtext(const IniFile& ini, const Row& r) {
  return ini.readString(QLatin1String(r.section), QLatin1String(r.key), QLatin1String(r.def));
}

int tonumber(const QString& text, const char* def) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : QLatin1String(def).toInt();
}

bool toflag(const QString& text, Read read) {
  if (read == Read::nonzero) return text != QLatin1String("0");
  return (text == QLatin1String("1")) != (read == Read::notflag);
}

template <class T>
T readvalue(const QString& text, const Row& r) {
  if constexpr (std::is_same_v<T, bool>)
    return toflag(text, r.read);
  else if constexpr (std::is_same_v<T, int>)
    return tonumber(text, r.def);
  else
    return text;
}

template <class T>
QString writtenvalue(const T& value, Write write) {
  if constexpr (std::is_same_v<T, bool>)
    return value ? QStringLiteral("1") : QStringLiteral("0");
  else if constexpr (std::is_same_v<T, int>)
    return QString::number(value);
  else
    return write == Write::trimmed ? value.trimmed() : value;
}

}  // namespace

std::span<const Row> rows() { return table; }

}  // namespace settingsfile

using namespace settingsfile;

void readsettings(const IniFile& ini, const SettingsPlaces& places, Phase phase) {
  for (const Row& r : rows()) {
    if (r.phase != phase || (r.when && !r.when(*places.settings))) continue;
    std::visit(
        [&](const auto& f) {
          using F = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<F, List>) {
            f.read(ini, places);
          } else if constexpr (requires { f.field; }) {
            using T = std::remove_reference_t<decltype(f.field(places))>;
            f.field(places) = readvalue<T>(readtext(ini, r), r);
          } else {
            using T = std::decay_t<decltype(f.get(places))>;
            f.set(places, readvalue<T>(readtext(ini, r), r));
          }
        },
        r.field);
  }
}

void writesettings(IniFile& ini, const SettingsPlaces& places) {
  for (const Row& r : rows()) {
    if (r.write == Write::none) continue;
    std::visit(
        [&](const auto& f) {
          using F = std::decay_t<decltype(f)>;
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
