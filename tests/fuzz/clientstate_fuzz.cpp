// Server lines through the whole client holding state for them to meet: three channels with
// nick lists, a private chat, a notify list and pending inquiries (WHOIS, USERHOST, NAMES, CTCP),
// set up again before every input, so that replies find the records they answer.
#include <QCoreApplication>
#include <QEvent>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/windowlist.h"
#include "fuzzsupport.h"
#include "irc/inquiries.h"
#include "irc/lineframing.h"
#include "irc/notifylist.h"
#include "irc/serverlink.h"
#include "platform/textcodec.h"
#include "support/testclient.h"

namespace {

void setup(Client& c) {
  ServerLink& link = c.serverlink();
  link.takelineswithoutsocket();
  link.setmynick("me");
  for (const char* channel : {"#one", "#two", "&three"}) {
    const QByteArray join = QByteArray(":me!u@h JOIN :") + channel;
    link.processserverline(join, QString::fromLatin1(join));
    const QByteArray names = QByteArray(":irc.fuzz 353 me = ") + channel + " :@me +bob carol @dave";
    link.processserverline(names, QString::fromLatin1(names));
  }
  c.chatwindows().createprivatewindow("bob", "bob@host.example");
  NotifyList& notify = c.notifylist();
  if (notify.rowCount() == 0)
    for (const char* nick : {"bob", "carol", "erin"}) notify.addnotifynick(nick);
  Inquiries& inquiries = c.inquiries();
  Tpickeritem* one = c.windows().findchannelitem("#one");
  inquiries.addinquiry("whois", "display", "bob", one, {});
  inquiries.addinquiry("whois", "kickban", "carol", one, {});
  inquiries.addinquiry("userhost", "display", "dave", one, {});
  inquiries.addinquiry("names", "display", "#two", one, {});
  inquiries.addinquiry("version", "display", "bob", one, {});
  inquiries.addinquiry("ping", "display", "bob", nullptr, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static TestClient* t = [] {
    auto* c = new TestClient;
    (*c)->startup();
    return c;
  }();
  Client& c = **t;
  setup(c);
  ServerLink& link = c.serverlink();
  LineFramer framer;
  framer.append(fuzzbytes(data, size));
  QByteArray line;
  while (link.isconnected() && framer.takeline(line))
    if (!line.isEmpty()) link.processserverline(line, textcodec::decodeLine(line));
  // Every input starts from a link that has just connected: the clean-up closes the windows and
  // ends the inquiries.
  if (link.isconnected()) link.serverdisconnected();
  FUZZ_CHECK(c.inquiries().size() == 0);
  FUZZ_CHECK(c.windows().windowcount(windowkinds::channel) == 0);
  c.status().clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
