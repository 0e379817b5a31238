// CTCP bodies and DCC offers from peers: whatever a peer sends, the name we would save under never
// leaves its folder, and an address number that turns into an address comes back as the same
// number.
#include <QString>
#include <cmath>

#include "dcc/dccaddress.h"
#include "dcc/dccreceive.h"
#include "fuzzsupport.h"
#include "irc/ctcp.h"

namespace {

void checkname(const QString& name) {
  const QString saved = receivedname(name);
  if (saved.isEmpty()) return;
  FUZZ_CHECK(!saved.contains('/') && !saved.contains('\\') && !saved.contains(':'));
  FUZZ_CHECK(saved != "." && saved != "..");
  FUZZ_CHECK(name.endsWith(saved));
}

void checkaddress(const QString& number) {
  const QString dotted = ipnumbertodotted(number);
  if (dotted == QLatin1String("-1")) return;  // no number of 0 to 4294967295
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  FUZZ_CHECK(ok);
  FUZZ_CHECK(dottedtoipnumber(dotted) == QString::number(quint64(std::round(value))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(fuzzbytes(data, size));
  const std::optional<QString> body = ctcp::body(text);
  const QString b = body ? *body : text;
  (void)ctcp::requestkind(b);
  (void)ctcp::replytext(ctcp::replykind(b.trimmed()), b.trimmed());
  (void)ctcp::pinglag(b, 1000);
  if (const auto send = ctcp::parsesend(b)) {
    checkname(send->name);
    checkaddress(send->number);
  }
  if (const auto chat = ctcp::parsechat(b)) checkaddress(chat->number);
  if (const auto resume = ctcp::parseresume(b)) checkname(resume->name);
  if (const auto accept = ctcp::parseaccept(b)) checkname(accept->name);
  checkname(b);
  for (const QString& line : {ctcp::request("nick", b), ctcp::reply("nick", b)})
    FUZZ_CHECK(line.startsWith("PRIVMSG nick :\x01") || line.startsWith("NOTICE nick :\x01"));
  return 0;
}
