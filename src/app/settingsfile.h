#pragma once
// velmar.ini: read once at start-up into the settings values, written once at shutdown.
class IniFile;
struct Settings;

void readsettings(const IniFile& ini, Settings& s);
void writesettings(IniFile& ini, const Settings& s);
