/*
 * Turns the ports text of a server into one port number or a reason for having none, from its
 * arguments alone.
 */
#include "irc/portchoice.h"

#include <QList>
#include <QStringList>

int parseport(const QString& text) {
  bool ok = false;
  const int port = text.toInt(&ok);
  return ok && port >= 1 && port <= 65535 ? port : 0;
}

PortChoice pickport(const QString& host, const QString& ports, const QString& currentserverhost,
                    int currentserverport, bool portworked) {
  if (!ports.contains(',')) {
    bool number = false;
    // Only separates the two failures: "70000" is a number out of range and gives Invalid, "abc"
    // gives NoNumber.
    ports.toLongLong(&number);
    const int port = parseport(ports);
    if (port) return {PortChoice::Ok, port};
    return {number ? PortChoice::Invalid : PortChoice::NoNumber};
  }
  for (const QChar c : ports)
    if (c != ',' && !c.isDigit()) return {PortChoice::Invalid};
  QList<int> list;
  // Empty entries are skipped, so "6667,,7000" holds two ports, while "," alone leaves the list
  // empty and is Invalid.
  for (const QString& entry : ports.split(',', Qt::SkipEmptyParts)) {
    const int port = parseport(entry);
    if (!port) return {PortChoice::Invalid};
    list.append(port);
  }
  if (list.isEmpty()) return {PortChoice::Invalid};

  if (currentserverhost != host) return {PortChoice::Ok, list.first()};
  if (portworked) return {PortChoice::Ok, currentserverport};
  const qsizetype at = list.indexOf(currentserverport);
  if (at < 0 || at == list.size() - 1) return {PortChoice::Ok, list.first()};
  return {PortChoice::Ok, list.at(at + 1)};
}
