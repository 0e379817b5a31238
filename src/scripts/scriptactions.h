#pragma once
// What the script objects' actions reach in the areas above the scripts: the server link, the
// inquiries and the transfers. Those areas implement it and attach it to the events.
#include <QString>

struct Tpickeritem;

class ScriptActions {
 public:
  virtual ~ScriptActions() = default;
  // The own nick, which the objects' rules compare with.
  virtual QString mynick() const = 0;
  virtual void sendtoserver(const QString& line) = 0;
  // A kick-ban waits for the nick's WHOIS answer.
  virtual void kickban(const QString& nick, Tpickeritem* window) = 0;
  virtual void sendfile(const QString& nick, const QString& file, const QString& folder) = 0;
};
