/*
 * Converts between dotted IPv4 text and the single decimal number a DCC offer carries, and picks a
 * listening port; the functions share no state.
 */
#include "dcc/dccaddress.h"

#include <QStringList>
#include <cmath>

QString dottedtoipnumber(const QString& dotted) {
  QString text = dotted.trimmed();
  if (text.startsWith(QLatin1String("::ffff:"), Qt::CaseInsensitive)) text = text.mid(7);
  const QStringList parts = text.split('.');
  if (parts.size() != 4) return {};
  quint64 n = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const uint v = part.toUInt(&ok);
    if (!ok || v > 255) return {};
    n = n * 256 + v;
  }
  return QString::number(n);
}

QString ipnumbertodotted(const QString& number) {
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return QStringLiteral("-1");
  const double rounded = std::round(value);
  // The range is checked while the value is still a double, because converting a negative or too
  // large double to an unsigned integer is undefined.
  if (rounded < 0 || rounded > 4294967295.0) return QStringLiteral("-1");
  quint64 n = quint64(rounded);
  const quint64 a = n / 16777216;
  n -= a * 16777216;
  const quint64 b = n / 65536;
  n -= b * 65536;
  const quint64 c = n / 256;
  const quint64 d = n - c * 256;
  return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}

QString findfreeport(const QList<int>& used, int floor) {
  int port = floor + 1;  // the floor itself always counts as used
  while (used.contains(port)) ++port;
  // With 1060 and 1061 in use and the default floor, this gives 1062.
  return QString::number(port);
}
