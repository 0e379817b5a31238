// A file-server user's commands (one a line) against a small shared tree with links that stay
// inside, links that lead out, a loop and a FIFO: no folder outside the root becomes the current
// folder or is shown, no file outside the root (or that is no regular file) would be offered, and
// nothing blocks (reading the FIFO would hang the run).
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/client.h"
#include "base/statuslist.h"
#include "base/settings.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "dcc/fileserver.h"
#include "dcc/fileserverpaths.h"
#include "fuzzsupport.h"
#include "platform/textcodec.h"
#include "support/testclient.h"

namespace {

struct Tree {
  QTemporaryDir dir;
  QString root;  // its real path
  Tree() {
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    QDir(base).mkpath("share/Sub/Deeper");
    QDir(base).mkpath("share/dotted.dir");
    QDir(base).mkpath("share2");
    for (const char* name : {"share/a.txt", "share/Sub/B.txt", "share/Sub/Deeper/c", "share2/secret"}) {
      QFile f(base + '/' + name);
      f.open(QIODevice::WriteOnly);
      f.write("x");
    }
    mkfifo(QFile::encodeName(base + "/share/fifo").constData(), 0600);
    const char* links[][2] = {{"..", "share/up"},         {"/", "share/toroot"}, {"Sub", "share/tosub"},
                              {"../../share2", "share/Sub/out"}, {"loop", "share/loop"},
                              {"a.txt", "share/Sub/Deeper/back"}};
    for (const auto& l : links)
      (void)symlink(l[0], QFile::encodeName(base + '/' + l[1]).constData());
    root = base + "/share";
  }
};

// path names a real place inside the root (or names nothing).
bool inroot(const QString& root, const QString& path) {
  const QString real = QFileInfo(path).canonicalFilePath();
  return real.isEmpty() || real == root || real.startsWith(root + '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static Tree* tree = new Tree;
  static TestClient* t = [] {
    auto* c = new TestClient;
    (*c)->startup();
    (*c)->settings().fileserver.Edit22 = tree->root;
    (*c)->fileserver().commandburst = 1 << 30;
    return c;
  }();
  FileServer& server = (*t)->fileserver();
  Tpickeritem* window = (*t)->chatwindows().createdccchatinwindow("peer", QString(), nullptr, nullptr);
  server.chatstart(*window);
  const QString root = tree->root;
  for (const QByteArray& bytes : fuzzbytes(data, size).split('\n')) {
    const QString line = textcodec::decodeLine(bytes);
    const FileServer::Fsession* s = server.session(*window);
    FUZZ_CHECK(s);
    // What "get" would offer: a regular file inside the root.
    if (line.startsWith("get", Qt::CaseInsensitive)) {
      if (const auto r = fileserverpaths::resolve(s->realroot, s->folder, line.mid(3).trimmed(),
                                                  fileserverpaths::Want::file)) {
        struct stat st;
        FUZZ_CHECK(inroot(root, r->real));
        FUZZ_CHECK(::stat(QFile::encodeName(r->real).constData(), &st) == 0 && S_ISREG(st.st_mode));
      }
    }
    const int before = window->chattext->lineCount();
    server.fsprocesscommand(line, *window);
    s = server.session(*window);
    FUZZ_CHECK(s);
    FUZZ_CHECK(inroot(root, root + '/' + s->folder.join('/')));
    // Every folder a reply shows lies inside the root, and so does every entry a listing names.
    for (int i = before; i < window->chattext->lineCount(); ++i) {
      const QString shown = window->chattext->lineText(i).section("> ", 1);
      if (shown.startsWith(s->fsroot)) FUZZ_CHECK(inroot(root, root + '/' + shown.mid(s->fsroot.size())));
    }
  }
  if (const auto entries = fileserverpaths::readfolder(root, server.session(*window)->folder))
    for (const fileserverpaths::Entry& e : *entries)
      FUZZ_CHECK(inroot(root, root + '/' + server.session(*window)->folder.join('/') + '/' + e.name));
  (*t)->windows().closepickeritem(window, true);
  server.fsheartbeat();  // empties the queue of chats to close
  (*t)->status().clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
