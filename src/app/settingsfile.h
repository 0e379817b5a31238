#pragma once
// velmar.ini: read at start-up into the settings values and the areas that keep a value of it,
// written once at shutdown, both from one table of rows in the order the shutdown writes them.
#include <QString>
#include <climits>
#include <span>
#include <variant>

class AppDir;
class DccReceives;
class IniFile;
class OwnNicks;
class Posters;
class RecentServers;
class Scripts;
class ServerLink;
class ServerTree;
struct Settings;

// Where the rows read to and write from.
struct SettingsPlaces {
  Settings* settings;
  const AppDir* dir;
  Posters* posters;
  ServerTree* servertree;
  OwnNicks* ownnicks;
  ServerLink* serverlink;
  RecentServers* recentservers;
  Scripts* scripts;
  DccReceives* receives;
};

namespace settingsfile {

// How the text of a key becomes the field's value: as it is; "1" on and anything else off (or the
// reverse); "0" off and anything else on; a whole number (the default when it is none, brought
// into the row's range); a folder: a missing key, or one that is empty too (ifempty), gives the
// program folder followed by the default.
enum class Read { text, flag, notflag, nonzero, number, folder, folderifempty };
// How the field's value becomes the text: as it is, without leading and trailing blanks, "1" or
// "0", a decimal number; or not at all (a second field filled from a key another row writes).
enum class Write { text, trimmed, flag, number, none };
// When a row is read: with the settings file, at the start-up phase of the poster before it, or
// at the window placement after it.
enum class Phase { settingsfile, poster, placement };

// A value kept in a field of its place.
template <class T>
struct Place {
  T& (*field)(const SettingsPlaces&);
};
// A value its area takes and gives through its own routines.
template <class T>
struct Routine {
  void (*set)(const SettingsPlaces&, const T&);
  T (*get)(const SettingsPlaces&);
};
// A list that keeps several keys of its own (numbered keys); the row stands for all of them.
struct List {
  void (*read)(const IniFile&, const SettingsPlaces&);
  void (*write)(IniFile&, const SettingsPlaces&);
};
using Field = std::variant<Place<QString>, Place<bool>, Place<int>, Routine<QString>, Routine<int>, List>;

struct Row {
  const char* section;
  const char* key;
  Field field;
  const char* def;  // what a missing key reads as
  Read read;
  Write write;
  // The start-up reads the settings file in steps, each a group of rows read in table order.
  int step;
  bool (*when)(const Settings&) = nullptr;  // read only when this holds
  Phase phase = Phase::settingsfile;
  int min = INT_MIN, max = INT_MAX;  // a number's range
};

// Sections emptied before the shutdown writes their keys, so entries removed during the run go.
inline constexpr const char* erasedsections[] = {"FILTERS", "ALIASES", "IGNORE", "DISPLAY", "CHANNELS"};

// Every row in the order the shutdown writes them.
std::span<const Row> rows();

}  // namespace settingsfile

// Reads the rows of one start-up phase, of the steps first to last.
void readsettings(const IniFile& ini, const SettingsPlaces& places,
                  settingsfile::Phase phase = settingsfile::Phase::settingsfile, int first = 0,
                  int last = INT_MAX);
// Writes every row.
void writesettings(IniFile& ini, const SettingsPlaces& places);
