// Received bytes through the client's line processing: framed, decoded and dispatched as the
// server link does, into a client on a temporary folder with a font of fixed widths.
#include <QCoreApplication>
#include <QEvent>

#include "app/client.h"
#include "base/statuslist.h"
#include "fuzzsupport.h"
#include "irc/lineframing.h"
#include "irc/serverlink.h"
#include "platform/textcodec.h"
#include "support/testclient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static TestClient* t = [] {
    auto* c = new TestClient;
    (*c)->startup();
    (*c)->serverlink().setmynick("me");
    return c;
  }();
  ServerLink& link = (*t)->serverlink();
  link.takelineswithoutsocket();
  LineFramer framer;
  framer.append(fuzzbytes(data, size));
  QByteArray line;
  while (link.isconnected() && framer.takeline(line))
    if (!line.isEmpty()) link.processserverline(line, textcodec::decodeLine(line));
  // Every input starts from a link that has just connected.
  if (link.isconnected()) link.serverdisconnected();
  FUZZ_CHECK(!link.linesplitguard());
  (*t)->status().clear();
  // Closed windows go with the event loop, which does not run here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
