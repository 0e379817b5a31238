#include "platform/textmeasurer.h"

#include <QFontMetrics>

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

struct FontTextMeasurer::Cached {
  explicit Cached(const QFont& f) : metrics(f) {}
  QFontMetrics metrics;
};

QFont FontTextMeasurer::toQFont(const FontSpec& font) {
  QFont f(font.name);
  f.setPointSize(font.size > 0 ? font.size : 9);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

FontTextMeasurer::Cached& FontTextMeasurer::cached(const FontSpec& font) {
  auto it = cache_.find(font);
  if (it == cache_.end()) it = cache_.insert(font, std::make_shared<Cached>(toQFont(font)));
  return **it;
}

int FontTextMeasurer::width(const QString& text, const FontSpec& font) {
  return cached(font).metrics.horizontalAdvance(text);
}

int FontTextMeasurer::height(const QString& text, const FontSpec& font) {
  return cached(font).metrics.height();
}
