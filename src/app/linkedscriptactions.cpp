/*
 * Passes each script action on to the object that carries it out, adding only fixed arguments.
 */
#include "app/linkedscriptactions.h"

#include "dcc/dccsend.h"
#include "irc/inquiries.h"
#include "irc/serverlink.h"

QString LinkedScriptActions::mynick() const { return link_.mynick(); }

void LinkedScriptActions::sendtoserver(const QString& line) { link_.sendtoserver(line); }

void LinkedScriptActions::kickban(const QString& nick, Tpickeritem* window) {
  // No kick or ban is sent here, only a whois request marked "kickban".
  inquiries_.requestwhois(nick, QStringLiteral("kickban"), window);
}

void LinkedScriptActions::sendfile(const QString& nick, const QString& file, const QString& folder) {
  sends_.dccsendfile(nick, file, false, folder);
}
