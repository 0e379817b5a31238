#pragma once
// The named events every area reports through: a fixed event name, the window concerned (or none)
// and up to eight texts. The linked sounds and the script objects that act on them come with
// their areas; until then an event reaches only those who listen to `fired`.
#include <QObject>
#include <QString>
#include <QStringList>

struct Tpickeritem;

class Events : public QObject {
  Q_OBJECT
 public:
  // texts: s1 .. s8; the ones not given are empty.
  void fireevent(Tpickeritem* window, const QString& name, const QStringList& texts = {});

 signals:
  void fired(Tpickeritem* window, const QString& name, const QStringList& texts);
};
