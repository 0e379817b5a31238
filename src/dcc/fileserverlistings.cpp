/*
 * Formats folder entries as text in the order they are given. Both listings share one filter and
 * one way to write folders; the long one runs over the entries twice, first to measure the column,
 * then to write.
 */
#include "dcc/fileserverlistings.h"

#include <algorithm>

namespace fileserverlistings {

using fileserverpaths::Entry;

bool shown(const Entry& entry) { return !entry.folder || !entry.name.contains('.'); }

QString entryname(const Entry& entry) { return entry.folder ? '[' + entry.name + ']' : entry.name; }

QStringList longlisting(const std::vector<Entry>& entries,
                        const std::function<QString(const QString& name)>& sendingsize) {
  // The column follows the longest entry, also one that is left out.
  qsizetype width = 0;
  for (const Entry& e : entries) width = std::max(width, entryname(e).size());
  QStringList lines;
  lines.reserve(qsizetype(entries.size()));
  for (const Entry& e : entries) {
    if (!shown(e)) continue;
    if (e.folder) {
      lines << " [" + e.name + ']';
    } else if (e.readable) {
      // With a width of 12, "a.txt" gets 7 blanks; beyond 53 the padding stops and the sizes no
      // longer line up.
      const qsizetype blanks = std::min<qsizetype>(std::max<qsizetype>(width - e.name.size(), 0), 53);
      lines << "  " + e.name + QString(blanks, ' ') + "  -" + QStringLiteral("%1").arg(e.size, 10);
    } else {
      // The callback may be left empty; the row then reads "Locked".
      const QString size = sendingsize ? sendingsize(e.name) : QString();
      lines << "  " + e.name + "  -  " + (size.isEmpty() ? QStringLiteral("Locked") : size);
    }
  }
  return lines;
}

QString widelisting(const std::vector<Entry>& entries) {
  QString line;
  for (const Entry& e : entries)
    if (shown(e)) line += ' ' + entryname(e) + "  ";
  return line;
}

}  // namespace fileserverlistings
