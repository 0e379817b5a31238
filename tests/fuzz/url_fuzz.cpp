// Link normalising: the result always has a scheme and "//", keeps the host the link named, and
// only http, https and ftp count as safe.
#include <QString>

#include "base/wwwdde.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString url = QString::fromUtf8(fuzzbytes(data, size));
  const QString n = normalizeurl(url);
  const qsizetype colon = n.indexOf(':');
  FUZZ_CHECK(colon > 0);
  FUZZ_CHECK(QStringView(n).mid(colon + 1).startsWith(QLatin1String("//")));
  const QString scheme = n.left(colon);
  FUZZ_CHECK(scheme == scheme.toLower());
  if (issafeurl(n))
    FUZZ_CHECK(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
               scheme == QLatin1String("ftp"));
  // "scheme://host/path": the host survives, whatever the path holds.
  const qsizetype sep = url.indexOf(QLatin1String("://"));
  if (sep > 0 && !url.left(sep).contains('/') && !url.left(sep).contains('?') &&
      !url.left(sep).contains('#')) {
    const qsizetype slash = url.indexOf('/', sep + 3);
    QString host = url.mid(sep + 3, slash < 0 ? -1 : slash - sep - 3);
    host.replace('\\', '/');
    if (!host.isEmpty() && !url.mid(sep + 1).startsWith(QLatin1String("///")))
      FUZZ_CHECK(n.contains("//" + host));
  }
  return 0;
}
