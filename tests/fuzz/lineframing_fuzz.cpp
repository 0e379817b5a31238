// The line framer against a naive split of the whole stream, fed in chunks whose sizes come from
// the input itself.
#include <QList>

#include "fuzzsupport.h"
#include "irc/lineframing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses how the stream is cut into reads.
  const int step = 1 + data[0] % 64;
  const QByteArray stream = fuzzbytes(data + 1, size - 1);

  QList<QByteArray> expected;
  qsizetype from = 0;
  for (qsizetype lf = stream.indexOf('\n'); lf >= 0; lf = stream.indexOf('\n', from)) {
    QByteArray line = stream.mid(from, lf - from);
    from = lf + 1;
    if (line.size() > LineFramer::maxline) continue;  // dropped up to its LF
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) expected.append(line);
  }

  LineFramer framer;
  QList<QByteArray> got;
  QByteArray line;
  for (qsizetype at = 0; at < stream.size(); at += step) {
    framer.append(stream.mid(at, step));
    while (framer.takeline(line))
      if (!line.isEmpty()) got.append(line);
  }
  FUZZ_CHECK(got == expected);
  FUZZ_CHECK(framer.searched() <= 2 * stream.size());
  const qsizetype tail = stream.size() - from;
  FUZZ_CHECK(framer.size() == (tail > LineFramer::maxline ? 0 : tail));
  return 0;
}
