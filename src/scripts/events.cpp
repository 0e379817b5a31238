#include "scripts/events.h"

void Events::fireevent(Tpickeritem* window, const QString& name, const QStringList& texts) {
  QStringList s = texts.mid(0, 8);
  while (s.size() < 8) s.append(QString());
  // The event's sound and the script objects run here once their areas are built.
  emit fired(window, name, s);
}
