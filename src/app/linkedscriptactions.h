#pragma once
// The script objects' actions carried out by the server link, the inquiries and the transfers.
#include "scripts/scriptactions.h"

class ServerLink;
class Inquiries;
class DccSends;

class LinkedScriptActions final : public ScriptActions {
 public:
  LinkedScriptActions(ServerLink& link, Inquiries& inquiries, DccSends& sends)
      : link_(link), inquiries_(inquiries), sends_(sends) {}
  QString mynick() const override;
  void sendtoserver(const QString& line) override;
  void kickban(const QString& nick, Tpickeritem* window) override;
  void sendfile(const QString& nick, const QString& file, const QString& folder) override;

 private:
  ServerLink& link_;
  Inquiries& inquiries_;
  DccSends& sends_;
};
