#include "platform/textmeasurer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QSet>
#include <QTextLayout>
#include <array>
#include <limits>

size_t qHash(const FontSpec& f, size_t seed) {
  return qHashMulti(seed, f.name, f.size, f.bold, f.italic, f.underline);
}

int TextMeasurer::fit(const QString& text, const FontSpec& font, int maxWidth) {
  if (text.isEmpty()) return 0;
  // Widths grow with the length: a binary search finds the longest fitting beginning.
  int lo = 1, hi = int(text.size());
  if (width(text, font) <= maxWidth) return hi;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (width(text.left(mid), font) <= maxWidth)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

Textadvances TextMeasurer::advances(QStringView text, const FontSpec& font) {
  Textadvances a;
  a.sums.assign(size_t(text.size()) + 1, 0);
  a.kerns.assign(size_t(text.size()), 0);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qint64 w = qint64(width(text.mid(i, pair ? 2 : 1), font)) * 64;
    a.sums[size_t(i) + 1] = a.sums[size_t(i)] + w;
    if (pair) {
      ++i;
      a.sums[size_t(i) + 1] = a.sums[size_t(i)];
    }
  }
  return a;
}

Textadvances FixedTextMeasurer::advances(QStringView text, const FontSpec&) {
  Textadvances a;
  a.sums.resize(size_t(text.size()) + 1);
  for (size_t i = 0; i < a.sums.size(); ++i) a.sums[i] = qint64(i) * charWidth_ * 64;
  a.kerns.assign(size_t(text.size()), 0);
  a.exact = true;
  return a;
}

namespace {

constexpr qint32 unknown = std::numeric_limits<qint32>::min();
// A pair the face draws as one glyph (a ligature): its neighbours kern with that glyph, so a
// text holding it is shaped.
constexpr qint32 joins = unknown + 1;
constexpr char16_t asciifirst = 0x20, asciiend = 0x7F;
constexpr int asciicount = asciiend - asciifirst;

qint32 to64(qreal pixels) { return qint32(qRound(pixels * 64)); }

int glyphcount(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int n = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) n += int(run.glyphIndexes().size());
  return n;
}

}  // namespace

// One face: its metrics and the advances and pair kernings measured so far.
struct FontTextMeasurer::Cached {
  explicit Cached(const QFont& f) : font(f), metrics(f), metricsf(f) {
    ascii.fill(unknown);
    asciipairs.assign(size_t(asciicount) * asciicount, unknown);
  }
  QFont font;
  QFontMetrics metrics;
  QFontMetricsF metricsf;
  std::array<qint32, asciicount> ascii;
  QHash<char16_t, qint32> others;
  std::vector<qint32> asciipairs;
  QHash<quint32, qint32> otherpairs;
  // False once the face was found to join more than pairs: from then on everything is shaped.
  bool additive = true;
  unsigned measured = 0;

  qint32 advance(char16_t c) {
    if (c >= asciifirst && c < asciiend) {
      qint32& a = ascii[c - asciifirst];
      if (a == unknown) a = to64(metricsf.horizontalAdvance(QChar(c)));
      return a;
    }
    auto it = others.constFind(c);
    if (it == others.cend()) it = others.insert(c, to64(metricsf.horizontalAdvance(QChar(c))));
    return *it;
  }
  qint32 kern(char16_t a, char16_t b) {
    qint32* slot = nullptr;
    if (a >= asciifirst && a < asciiend && b >= asciifirst && b < asciiend) {
      slot = &asciipairs[size_t(a - asciifirst) * asciicount + (b - asciifirst)];
      if (*slot != unknown) return *slot;
    } else {
      const auto it = otherpairs.constFind(quint32(a) << 16 | b);
      if (it != otherpairs.cend()) return *it;
    }
    const QChar chars[2] = {QChar(a), QChar(b)};
    const QString pair(chars, 2);
    const qint32 k =
        glyphcount(pair, font) < 2 ? joins : to64(metricsf.horizontalAdvance(pair)) - advance(a) - advance(b);
    if (slot)
      *slot = k;
    else
      otherpairs.insert(quint32(a) << 16 | b, k);
    return k;
  }
  // Simple characters, and letters of one script only: the shaping works on pieces of one
  // script, and kerns no pair across two.
  static bool allsimple(QStringView text) {
    QChar::Script script = QChar::Script_Common;
    for (QChar c : text) {
      const char16_t u = c.unicode();
      if (!simple(u)) return false;
      if (u < 0x80) {
        if (!((u | 0x20) >= 'a' && (u | 0x20) <= 'z')) continue;
        if (script != QChar::Script_Latin && script != QChar::Script_Common) return false;
        script = QChar::Script_Latin;
        continue;
      }
      const QChar::Script s = QChar::script(u);
      if (s == QChar::Script_Common || s == QChar::Script_Inherited || s == script) continue;
      if (script != QChar::Script_Common) return false;
      script = s;
    }
    return true;
  }
  // Shaped widths of short texts (words with a ligature, other scripts, a face that joins more
  // than pairs): chat repeats its words, and shaping costs a hundred times the sum of advances.
  // Longer texts are the pieces of a long word, each measured once; they are not kept.
  QHash<QString, int> shapedwidths;
  int shaped(QStringView text) {
    const QString key = text.toString();
    if (text.size() > 64) return metrics.horizontalAdvance(key);
    const auto it = shapedwidths.constFind(key);
    if (it != shapedwidths.cend()) return *it;
    if (shapedwidths.size() >= 4096) shapedwidths.clear();
    const int w = metrics.horizontalAdvance(key);
    shapedwidths.insert(key, w);
    return w;
  }
  // The first measurements of a face and every 64th after are checked against the shaping.
  bool checknow() { return measured < 16 || (measured & 63) == 0; }
  // A text shapes the same every time: one checked already tells nothing new. Chat repeats its
  // words, so most checks would shape a word checked before. The texts are known by their hash
  // (two that share one are a check skipped, no wrong width); the set is emptied when full.
  QSet<size_t> checked;
  bool firstcheck(QStringView text) {
    if (checked.size() >= 8192) checked.clear();
    const size_t h = qHash(text);
    if (checked.contains(h)) return false;
    checked.insert(h);
    return true;
  }
};

bool FontTextMeasurer::simple(char16_t c) {
  if (c < 0x20) return false;
  if (c < 0x7F) return true;
  if (c < 0xA0 || c == 0xAD) return false;  // control characters, the soft hyphen
  if (c < 0x590) return !QChar::isMark(c);  // Latin, Greek, Cyrillic, Armenian; not the marks
  return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E);  // dashes, quotes, dots
}

FontTextMeasurer::FontTextMeasurer() = default;
FontTextMeasurer::~FontTextMeasurer() = default;

QFont FontTextMeasurer::toQFont(const FontSpec& font) {
  QFont f(font.name);
  f.setPointSize(font.size > 0 ? font.size : 9);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

QString FontTextMeasurer::fontused(const QString& name) { return QFontInfo(QFont(name)).family(); }

FontTextMeasurer::Cached& FontTextMeasurer::cached(const FontSpec& font) {
  if (last_ && font == lastspec_) return *last_;
  auto it = cache_.find(font);
  if (it == cache_.end()) it = cache_.insert(font, std::make_shared<Cached>(toQFont(font)));
  lastspec_ = font;
  last_ = it->get();
  return *last_;
}

int FontTextMeasurer::width(QStringView text, const FontSpec& font) {
  if (text.isEmpty()) return 0;
  Cached& c = cached(font);
  if (!c.additive || !c.allsimple(text)) return c.shaped(text);
  qint64 v = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    v += c.advance(u);
    if (i + 1 == n) break;
    const qint32 k = c.kern(u, text[i + 1].unicode());
    if (k == joins) return c.shaped(text);
    v += k;
  }
  const int w = int((v + 32) >> 6);
  if (n > 1 && c.checknow() && c.firstcheck(text)) {
    const int s = c.shaped(text);
    if (s != w) {
      c.additive = false;
      return s;
    }
  }
  ++c.measured;
  return w;
}

int FontTextMeasurer::height(const QString& text, const FontSpec& font) {
  return cached(font).metrics.height();
}

Textadvances FontTextMeasurer::advances(QStringView text, const FontSpec& font) {
  Cached& c = cached(font);
  const qsizetype n = text.size();
  Textadvances a;
  a.sums.resize(size_t(n) + 1);
  a.kerns.assign(size_t(n), 0);
  a.exact = c.additive && c.allsimple(text);
  a.sums[0] = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    qint64 w = 0;
    if (a.exact) {
      w = c.advance(u);
      const qint32 k = i + 1 < n ? c.kern(u, text[i + 1].unicode()) : 0;
      if (k == joins)
        a.exact = false;
      else
        a.kerns[size_t(i)] = k;
    } else if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      // An estimate: the pair's advance on its first unit.
      w = to64(c.metricsf.horizontalAdvance(text.mid(i, 2).toString()));
    } else if (!QChar::isLowSurrogate(u) || i == 0 || !text[i - 1].isHighSurrogate()) {
      w = c.advance(u);
    }
    a.sums[size_t(i) + 1] = a.sums[size_t(i)] + w + a.kerns[size_t(i)];
  }
  return a;
}
