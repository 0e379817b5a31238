#pragma once
// The address number that DCC offers carry (a.b.c.d as a·16777216 + b·65536 + c·256 + d in
// decimal), and the choice of a free listening port.
#include <QList>
#include <QString>

// The number of a dotted IPv4 address; empty when the text is no such address (the offer then
// ends without a message). An IPv4 address mapped into IPv6 ("::ffff:a.b.c.d") counts as a.b.c.d.
QString dottedtoipnumber(const QString& dotted);

// The dotted address of a number text, or "-1" when the text is not a number of 0 to 4294967295.
QString ipnumbertodotted(const QString& number);

// The lowest port from floor (1059) upward that is not among used, compared as decimal text; the
// floor always counts as used, so the first port handed out is 1060.
QString findfreeport(const QList<int>& used, int floor = 1059);
