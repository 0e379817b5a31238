/*
 * decode() judges each sequence separately, so valid UTF-8 and stray bytes can mix in one value.
 * decodeLine() judges the line as a whole instead. encode() is the way back from decode() and
 * splits the text at U+0082.
 */
#include "platform/textcodec.h"

#include <QStringDecoder>

namespace textcodec {

namespace {

// Length of the valid UTF-8 sequence starting at p (0 when it is not one).
int utf8SequenceLength(const unsigned char* p, qsizetype left) {
  const unsigned char c = p[0];
  int n;
  char32_t min;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    min = 0x10000;
  } else
    return 0;
  if (left < n) return 0;
  // Keeps the payload bits of the lead byte: for n = 2 the mask is 0x1F, so 0xC3 gives 3, and a
  // following 0xA9 makes 0xE9.
  char32_t cp = c & (0x7F >> n);
  for (int i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Refuses overlong forms, surrogates and values beyond Unicode: 0xC0 0x80 gives 0, below the min
  // of 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

QString decode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  qsizetype i = 0;
  while (i < size) {
    if (p[i] < 0x80) {
      out.append(QChar(p[i]));
      ++i;
      continue;
    }
    const int n = utf8SequenceLength(p + i, size - i);
    if (n == 0) {
      out.append(QChar(p[i]));
      ++i;
    } else {
      out.append(QString::fromUtf8(reinterpret_cast<const char*>(p + i), n));
      i += n;
    }
  }
  return out;
}

QByteArray encode(const QString& text) {
  if (!text.contains(QChar(0x82))) return text.toUtf8();
  QByteArray out;
  out.reserve(text.size() + 8);
  qsizetype start = 0;
  // Runs one step past the end, so the text after the last U+0082 is written too.
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text.at(i) == QChar(0x82)) {
      out.append(QStringView(text).mid(start, i - start).toUtf8());
      if (i < text.size()) out.append(char(0x82));
      start = i + 1;
    }
  }
  return out;
}

QString decodeLine(const QByteArray& line) {
  // Stateless makes a sequence cut off at the end of the line an error, not something held for a
  // next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(line);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(line);
}

}  // namespace textcodec
