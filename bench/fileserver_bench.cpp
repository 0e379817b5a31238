// "dir" (and "ls") of a shared folder of 20,000 files in a file-server chat over loopback: the listing read
// with stat, formatted, written to the chat and echoed in its window. Processor time of the
// client's thread for the command, the median of several runs.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "app/client.h"
#include "base/settings.h"
#include "benchsupport.h"
#include "chat/chatwindows.h"
#include "dcc/fileserver.h"
#include "platform/clock.h"
#include "platform/textmeasurer.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTemporaryDir program;
  QTemporaryDir share;
  for (int i = 0; i < 20000; ++i) {
    QFile f(share.path() + QStringLiteral("/file %1.dat").arg(i, 5, 10, QChar('0')));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(i % 97, 'x'));
  }
  SystemClock clock;
  bench::NoDialogs dialogs;
  FixedTextMeasurer measurer;
  Client client(program.path(), clock, dialogs, measurer);
  client.startup();
  client.settings().fileserver.Edit22 = share.path();

  QTcpServer listener;
  listener.listen(QHostAddress::LocalHost, 0);
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, listener.serverPort());
  listener.waitForNewConnection(3000);
  QTcpSocket* connection = listener.nextPendingConnection();
  Tpickeritem* window = client.chatwindows().createdccchatinwindow("peer", QString(), connection, nullptr);
  FileServer& server = client.fileserver();
  server.chatstart(*window);  // greets and lists the root once
  const auto drain = [&] {
    for (int i = 0; i < 200 && (connection->bytesToWrite() > 0 || peer.bytesAvailable() > 0); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      peer.waitForReadyRead(5);
      peer.readAll();
    }
  };
  drain();

  for (const char* command : {"dir", "ls"}) {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
      server.commandburst = 1000;
      const double start = bench::cputime();
      server.fsprocesscommand(command, *window);
      runs.push_back((bench::cputime() - start) * 1000);
      drain();
    }
    std::sort(runs.begin(), runs.end());
    bench::report(qstrcmp(command, "dir") == 0 ? "fileserver_dir_20k_ms" : "fileserver_ls_20k_ms",
                  runs[runs.size() / 2], "ms");
  }
  return 0;
}
