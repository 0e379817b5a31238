#include "scripts/scriptfiles.h"

#include <QFileInfo>

#include "platform/appdir.h"
#include "platform/inifile.h"
#include "scripts/events.h"

Scripts::Scripts(const AppDir& dir, Events& events) : dir_(dir), events_(events) {}

QString Scripts::objectfile(const QString& name) const {
  return dir_.appfile("scripts\\objects\\" + name + ".obj");
}

void Scripts::loadscript(const QString& filename) {
  currentscript = filename;
  Label44 = "Current Script is: " + filename;
  objectlistbox.clear();
  const IniFile script(dir_.appfile("scripts\\" + filename));
  const QString data = QStringLiteral("DATA");
  bool ok = false;
  const int n = script.readString(data, QStringLiteral("maxobject"), QStringLiteral("0")).toInt(&ok);
  for (int i = 0; ok && i <= n; ++i) {
    const QString entry = script.readString(data, QString::number(i), QStringLiteral("x"));
    const QString name = entry.mid(2);
    if (QFileInfo::exists(objectfile(name))) objectlistbox.append({name, !entry.startsWith('0')});
  }
  loadscriptobjects();
}

void Scripts::loadscriptobjects() {
  Scriptobjects objects;
  for (const Entry& e : objectlistbox) {
    if (!e.enabled) continue;
    const QString path = objectfile(e.name);
    if (!QFileInfo::exists(path)) continue;
    if (auto object = readscriptobject(IniFile(path))) objects.append(std::move(*object));
  }
  events_.setscriptobjects(std::move(objects));
}

void Scripts::loadlast(const QString& name) {
  const QString file = name + ".sct";
  if (QFileInfo::exists(dir_.appfile("scripts\\" + file))) loadscript(file);
}

QString Scripts::savedlast() const {
  // Only the extension goes: a name with dots of its own comes back whole.
  if (currentscript.endsWith(QLatin1String(".sct"), Qt::CaseInsensitive)) return currentscript.chopped(4);
  return currentscript;
}
