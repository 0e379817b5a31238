// The ini reader and writer: what is written reads back to the same file, every value read stays
// the same, and a value written is the value read.
#include "fuzzsupport.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzzbytes(data, size);
  IniFile first;
  first.loadBytes(bytes);
  const QByteArray written = first.bytes();
  IniFile second;
  second.loadBytes(written);
  FUZZ_CHECK(second.bytes() == written);
  FUZZ_CHECK(second.sections() == first.sections());
  for (const QString& section : first.sections())
    for (const QString& key : first.keys(section))
      FUZZ_CHECK(second.readString(section, key) == first.readString(section, key));

  // The input's last line as a value of a new key: a value is one line of text.
  QString value = QString::fromUtf8(bytes.mid(bytes.lastIndexOf('\n') + 1));
  value.remove('\r');
  value.remove(QChar(0));
  second.writeString("fuzz section", "fuzz key", value);
  IniFile third;
  third.loadBytes(second.bytes());
  FUZZ_CHECK(third.readString("fuzz section", "fuzz key") == value);
  return 0;
}
