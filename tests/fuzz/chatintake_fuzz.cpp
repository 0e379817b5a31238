// The chat text intake with a font of fixed widths: the text of a line is kept, only the text
// codes (and the digits and comma of a colour) go.
#include <memory>

#include "chat/chattext.h"
#include "fuzzsupport.h"
#include "platform/textmeasurer.h"

namespace {

bool textcode(QChar c) {
  const char16_t u = c.unicode();
  return u == 2 || u == 3 || u == 15 || u == 22 || u == 31;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static FixedTextMeasurer measurer(8);
  static std::unique_ptr<Tchattext> view = createservertext(measurer);
  if (size < 1) return 0;
  const QString text = QString::fromUtf8(fuzzbytes(data + 1, size - 1));
  const int kind = data[0] % 3;
  const int before = view->lineCount();
  view->addline(kind, text);
  FUZZ_CHECK(view->lineCount() == before + 1);
  const QString kept = view->lineText(before);
  // What is kept is the text in order, with some characters left out ...
  qsizetype at = 0;
  for (QChar c : kept) {
    while (at < text.size() && text.at(at) != c) ++at;
    FUZZ_CHECK(at < text.size());
    ++at;
  }
  // ... and only text codes, digits, commas and blanks are ever left out.
  qsizetype i = 0;
  for (QChar c : text) {
    if (textcode(c) || c.isDigit() || c == ',' || c.isSpace()) continue;
    while (i < kept.size() && kept.at(i) != c) ++i;
    FUZZ_CHECK(i < kept.size());
    ++i;
  }
  if (view->lineCount() > 2000) view->clear();
  return 0;
}
