#pragma once
// What the script objects do on an event, as a list of actions in the order they happen, so the
// rules need no server, window or transfer to be tried.
#include <QList>
#include <QString>
#include <QStringList>

#include "scripts/scriptobjects.h"

struct Scriptaction {
  enum Kind {
    send,     // text: a line to the server
    show,     // text: a line into the event's window, of kind linekind
    kickban,  // text: the nick whose address a WHOIS finds, to ban and kick it
    sendfile  // text: the nick; file and folder: what is offered to it
  };
  Scriptaction(Kind kind, QString text, int linekind = 0, QString file = {}, QString folder = {})
      : kind(kind),
        text(std::move(text)),
        linekind(linekind),
        file(std::move(file)),
        folder(std::move(folder)) {}
  Kind kind;
  QString text;
  int linekind = 0;
  QString file;
  QString folder;
  bool operator==(const Scriptaction&) const = default;
};

// What the rules need to know besides the event.
struct Eventscene {
  QString mystatus;            // the user's own status in the event's channel window: "op", "voice", "slime"
  QString mynick;              // the user's current nick
  bool channelwindow = false;  // the event's window is a channel window
};

// The actions of one object on one event (s: s1 .. s8). Only the trigger of a rule, compared
// exactly, makes the object act.
QList<Scriptaction> scriptobjectactions(const tscriptobject& object, const QString& event,
                                        const QStringList& s, const Eventscene& scene);

// One item of the comma-terminated list equals the name, ignoring case.
bool isinlist(const QString& list, const QString& name);
// One mask of the comma-terminated list matches the whole nick!user@host (address: user@host),
// "*" standing for any run of characters, ignoring case. A mask without "!" matches no one.
bool addressmatches(const QString& list, const QString& nick, const QString& address);
// The mask matches the whole text, "*" standing for any run of characters, ignoring case.
bool wildcardmatches(const QString& mask, const QString& text);
