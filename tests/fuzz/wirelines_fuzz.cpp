// The cut of a line into wire lines: never longer than the limit, never a line break or half a
// character, and the text of a message's pieces is the whole text (a CTCP message's pieces each
// framed as it was).
#include <QString>

#include "fuzzsupport.h"
#include "irc/wirelines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString line = QString::fromUtf8(fuzzbytes(data, size));
  const QList<QByteArray> out = wirelines::cut(line);
  const QByteArray clean = wirelines::clean(line);
  for (const QByteArray& l : out) {
    FUZZ_CHECK(l.size() <= wirelines::maxline);
    FUZZ_CHECK(!l.contains('\r') && !l.contains('\n') && !l.contains('\0'));
    FUZZ_CHECK(QString::fromUtf8(l).toUtf8() == l);  // whole characters only
  }
  if (!clean.startsWith("PRIVMSG")) {
    FUZZ_CHECK(out.size() == 1 && clean.startsWith(out[0]));
    return 0;
  }
  const qsizetype colon = clean.indexOf(':');
  if (colon < 0) {
    FUZZ_CHECK(out.isEmpty());
    return 0;
  }
  QByteArray prefix = clean.left(colon + 1);
  FUZZ_CHECK(!out.isEmpty());
  if (out.size() == 1 && clean.startsWith(out[0])) return 0;  // one line, cut as any other
  QByteArray suffix;
  const qsizetype blank = clean.indexOf(' ', colon + 1);
  if (out.size() > 1 && clean.at(colon + 1) == '\x01' && clean.endsWith('\x01') && blank > colon + 1 &&
      blank < clean.size() - 1) {
    prefix = clean.left(blank + 1);
    suffix = "\x01";
  }
  QByteArray text;
  for (const QByteArray& l : out) {
    FUZZ_CHECK(l.startsWith(prefix) && l.endsWith(suffix) && l.size() > prefix.size() + suffix.size());
    text += l.mid(prefix.size(), l.size() - prefix.size() - suffix.size());
  }
  FUZZ_CHECK(prefix + text + suffix == clean);
  return 0;
}
