// The Server Msgs. view under a flood: a million lines of 510 bytes (a server's longest), shown
// at 1920x1080. The view keeps a bound on what it holds, so the memory stays flat; the figure is
// this process's peak resident memory.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "benchsupport.h"
#include "chat/chatbuffer.h"
#include "chat/chattext.h"
#include "platform/textmeasurer.h"

namespace {

long peakrsskb() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// 510 characters: a numeric's prefix and words of letters and digits.
QString serverline(int n) {
  QString line = QStringLiteral(":irc.example.net 372 someone :- ");
  int k = n;
  while (line.size() < 510) {
    line += QChar('a' + k % 26);
    if (k % 7 == 0) line += ' ';
    k = k * 1103515245 + 12345;
    k &= 0x7fffffff;
  }
  line.truncate(510);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  FontTextMeasurer measurer;
  auto v = createservertext(measurer, {}, std::make_shared<Chatbuffer>());
  v->setcoalescing(true);
  v->Resize(1920, 1080);
  v->setonscreen(true);
  v->Paint();
  const double start = bench::cputime();
  for (int i = 0; i < 1000000; ++i) {
    v->addline(0, serverline(i));
    if ((i & 255) == 255) QCoreApplication::processEvents();
  }
  v->flushframe();
  bench::report("serverview_1m_lines_s", bench::cputime() - start, "s");
  bench::report("serverview_1m_lines_kept", v->lineCount(), "lines");
  bench::report("serverview_1m_lines_peak_rss_mb", double(peakrsskb()) / 1024, "MB");
  return 0;
}
