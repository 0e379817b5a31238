// Script files: the entries read are written and read back the same, also when the file keeps
// what else it holds; however large a count the file claims, the read ends with its keys.
#include "fuzzsupport.h"
#include "platform/inifile.h"
#include "scripts/scriptfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile file;
  file.loadBytes(fuzzbytes(data, size));
  const QList<Scriptentry> entries = readscriptentries(file);
  FUZZ_CHECK(entries.size() <= maxscriptentries);

  IniFile fresh;
  writescriptentries(fresh, entries);
  IniFile again;
  again.loadBytes(fresh.bytes());
  FUZZ_CHECK(readscriptentries(again) == entries);

  // Save writes into the file as it was read.
  writescriptentries(file, entries);
  IniFile saved;
  saved.loadBytes(file.bytes());
  FUZZ_CHECK(readscriptentries(saved) == entries);
  return 0;
}
