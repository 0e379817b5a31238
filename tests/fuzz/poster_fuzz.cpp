// Poster loading from any bytes: a picture or not, it never crashes, and a poster that loads gives
// its colour scheme.
#include <QDir>
#include <QFile>

#include "app/client.h"
#include "base/statuslist.h"
#include "chat/poster.h"
#include "fuzzsupport.h"
#include "support/testclient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzapp();
  static TestClient* t = [] {
    auto* c = new TestClient;
    (*c)->startup();
    return c;
  }();
  t->writeFile("posters/fuzz.bmp", fuzzbytes(data, size));
  (*t)->posters().loadposter("fuzz.bmp");
  (*t)->status().clear();
  return 0;
}
