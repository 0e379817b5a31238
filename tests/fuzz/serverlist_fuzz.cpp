// The server list: a file that parses is saved and parses again to the same tree, and the
// records of every node split and join back to the same text.
#include "fuzzsupport.h"
#include "irc/serverlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzzbytes(data, size);
  const std::optional<QList<ServerListLine>> lines = parseserverlist(bytes);
  if (!lines) return 0;
  const QByteArray saved = serverlistbytes(*lines);
  const std::optional<QList<ServerListLine>> again = parseserverlist(saved);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(*again == *lines);
  FUZZ_CHECK(serverlistbytes(*again) == saved);
  for (const ServerListLine& l : *lines) {
    if (l.text.startsWith('%'))
      FUZZ_CHECK(parseserverrecord(makeserverrecord(parseserverrecord(l.text))).address ==
                 parseserverrecord(l.text).address);
    if (l.text.startsWith('$'))
      FUZZ_CHECK(parseperformrecord(makeperformrecord(parseperformrecord(l.text))).commands ==
                 parseperformrecord(l.text).commands);
  }
  return 0;
}
