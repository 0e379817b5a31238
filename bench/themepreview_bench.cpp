// The theme editor's live preview: one change (a colour, a margin drag, a font) until the preview
// shows it, on a preview of 1920x1080 filled with its sample text. Times are the thread's
// processor time; the figure is the slowest of the three kinds.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "base/settings.h"
#include "base/statuslist.h"
#include "benchsupport.h"
#include "chat/chatbuffer.h"
#include "chat/chattext.h"
#include "chat/themeeditor.h"
#include "platform/appdir.h"
#include "platform/textmeasurer.h"

namespace {

// Builds a ThemeEditor on a temporary directory and drives it through the handlers its controls
// use, drawing into the editor's own preview view. For each kind of change, the timed lambda in
// main selects a theme item by its caption, applies the change forty times, flushes the frame
// after each and keeps the median. The largest of the three medians is the closing figure.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int itemindex(const char* caption) {
  const auto& items = themeitems();
  for (size_t i = 0; i < items.size(); ++i)
    if (qstrcmp(items[i].caption, caption) == 0) return int(i);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/themes");
  AppDir appdir(dir.path());
  Settings settings;
  StatusList status;
  bench::NoDialogs dialogs;
  FontTextMeasurer measurer;
  auto chatbuffer = std::make_shared<Chatbuffer>();
  ThemeEditor editor(ThemeEditor::Context{appdir, settings, status, dialogs, measurer,
                                          [&] { return chatbuffer; }, [] { return false; }});
  editor.newtheme();
  Tchattext& v = *editor.themepreview();
  v.setcoalescing(true);
  v.Resize(1920, 1080);
  v.setonscreen(true);
  v.Paint();
  // The first drawing is finished here, so that it does not fall into the first sample.
  v.flushframe();
  const auto timed = [&](const char* caption, const auto& change) {
    // Selecting the item happens once, outside the timed part; change(i) then acts on that
    // selection.
    editor.ComboBox3Click(itemindex(caption));
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
      const double start = bench::cputime();
      change(i);
      v.flushframe();
      times.push_back((bench::cputime() - start) * 1e3);
    }
    return median(times);
  };
  // With i from 0 to 39, red runs from 0 to 195 and blue from 255 down to 60: in range, and a new
  // colour every round.
  const double colour =
      timed("You Font Color", [&](int i) { editor.pickcolor(colorvalues::rgb(i * 5, 200, 255 - i * 5)); });
  // Alternates 120, 100, 120 and so on, so no round repeats the value already set.
  const double margin = timed("Left Margin", [&](int i) { editor.TrackBar1Change(i % 2 ? 100 : 120); });
  const double font = timed("Other Font", [&](int i) { editor.fontlistClick(i % 2 ? "DejaVu Sans" : "DejaVu Serif"); });
  bench::report("theme_preview_colour_ms", colour, "ms");
  bench::report("theme_preview_margin_ms", margin, "ms");
  bench::report("theme_preview_font_ms", font, "ms");
  bench::report("theme_preview_change_ms", std::max({colour, margin, font}), "ms");
  return 0;
}
