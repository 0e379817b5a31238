#pragma once
// Which port a connect attempt uses. Pure.
#include <QString>

struct PortChoice {
  // Invalid: a list with a character other than digits and commas, or a port outside 1..65535,
  // which the user is told about; NoNumber: a single port that is no number, which ends silently.
  enum Result { Ok, Invalid, NoNumber };
  Result result = NoNumber;
  int port = 0;
};

// A port from 1 to 65535 as decimal text; 0 for anything else.
int parseport(const QString& text);

// The port for a ports text of the server record. A single port is its number. A comma-separated
// list starts with its first entry for a new host, reuses the port of the last completed login
// (portworked) on the same host, and otherwise steps to the entry after the current port,
// wrapping at the end.
PortChoice pickport(const QString& host, const QString& ports, const QString& currentserverhost,
                    int currentserverport, bool portworked);
