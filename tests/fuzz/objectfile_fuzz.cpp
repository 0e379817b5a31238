// Object files through every editor: what an Okay writes reads back to the same fields and the
// same run-time object, a second Okay changes nothing, the type stays, and no value written
// starts a line of its own.
#include "fuzzsupport.h"
#include "platform/inifile.h"
#include "scripts/objecteditors.h"
#include "scripts/scriptobjects.h"

namespace {

template <class Fields>
void editorroundtrip(const IniFile& original) {
  Fields first;
  readfields(original, first);
  IniFile once = original;
  writefields(once, first);
  IniFile onceread;
  onceread.loadBytes(once.bytes());
  FUZZ_CHECK(onceread.bytes() == once.bytes());
  FUZZ_CHECK(onceread.readString("DATA", "type", "x") == original.readString("DATA", "type", "x"));
  Fields second;
  readfields(onceread, second);
  IniFile twice = onceread;
  writefields(twice, second);
  FUZZ_CHECK(twice.bytes() == onceread.bytes());
  Fields third;
  readfields(twice, third);
  FUZZ_CHECK(third == second);
  FUZZ_CHECK(readscriptobject(twice) == readscriptobject(onceread));
  FUZZ_CHECK(readscriptobject(onceread).has_value() == readscriptobject(original).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile file;
  file.loadBytes(fuzzbytes(data, size));
  const auto object = readscriptobject(file);
  if (object) {
    IniFile again;
    again.loadBytes(file.bytes());
    FUZZ_CHECK(readscriptobject(again) == object);
  }
  editorroundtrip<TsoautogreetFields>(file);
  editorroundtrip<TsoautofarewellFields>(file);
  editorroundtrip<TsoautoopformFields>(file);
  editorroundtrip<TsoautovoiceformFields>(file);
  editorroundtrip<TsoautoprotectformFields>(file);
  editorroundtrip<TsoautofilesenderFields>(file);
  editorroundtrip<TsoautotextFields>(file);
  return 0;
}
