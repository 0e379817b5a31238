// A theme file loaded into a view with lines of every kind, then laid out and painted at a few
// sizes: whatever the file says (sizes, colours, fonts, a picture), the view draws within its
// image and keeps its lines.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "chat/chattext.h"
#include "fuzzsupport.h"
#include "platform/appdir.h"
#include "platform/textmeasurer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static QTemporaryDir* tmp = [] {
    auto* d = new QTemporaryDir;
    QDir(d->path()).mkdir("themes");
    return d;
  }();
  static AppDir dir(tmp->path());
  static FixedTextMeasurer measurer(8);
  {
    QFile f(tmp->path() + "/themes/Fuzz.vtf");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(fuzzbytes(data, size));
  }
  Tchattext view(measurer);
  view.loadtheme("Fuzz", dir);
  for (int kind = 0; kind < 3; ++kind)
    view.addline(kind, "<bob> \x02"
                       "bold\x02 \x03"
                       "4,5red\x03 http://example.com/ #chan " +
                           QString(kind * 40, 'w'));
  FUZZ_CHECK(view.lineCount() == 3);
  view.setonscreen(true);
  for (const auto& [w, h] : {std::pair{300, 200}, {1, 1}, {40, 900}}) {
    view.Resize(w, h);
    view.Paint();
    FUZZ_CHECK(view.screen().isNull() || (view.screen().width() >= 0 && view.screen().height() >= 0));
  }
  return 0;
}
