// Typed text codes and the variable expansion of aliases and script texts. The input is split at
// the first NUL: the text, then up to four words (nick, channel, own nick, word) split at LF.
// Oracles: codes never lengthen a text and converting twice in place agrees with the copy; an
// expansion grows at most by its words and is the converted text where there is no placeholder.
#include <algorithm>

#include "base/expandvars.h"
#include "base/textcodes.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzzbytes(data, size);
  const qsizetype nul = bytes.indexOf('\0');
  const QString text = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
  const QStringList words = nul < 0 ? QStringList() : QString::fromUtf8(bytes.mid(nul + 1)).split('\n');
  const QString converted = convertedtextcodes(text);
  FUZZ_CHECK(converted.size() <= text.size());
  QString again = text;
  converttextcodes(again);
  FUZZ_CHECK(again == converted);
  const QString expanded = expandvars(text, words.value(0), words.value(1), words.value(2), words.value(3));
  // Each variable stands for one of the four words: the expansion is bounded by them.
  qsizetype longest = 0;
  for (const QString& w : words) longest = std::max(longest, w.size());
  FUZZ_CHECK(expanded.size() <= text.size() * (longest + 1) + 1);
  if (!text.contains('<')) FUZZ_CHECK(expanded == converted);
  return 0;
}
