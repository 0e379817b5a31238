#pragma once
// Measuring text in a given face. Layout goes through this, so tests can lay text out with a
// font of fixed widths and get the same numbers on every machine.
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

struct FontSpec {
  QString name;
  int size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

size_t qHash(const FontSpec& f, size_t seed = 0);

// The advances of one text, measured once, so that any piece of it is measured in constant
// time. Units are 1/64 pixel. Where `exact`, width(from, to) is what TextMeasurer::width gives
// for that piece; otherwise it is an estimate (shaping joins characters) that callers check.
struct Textadvances {
  // sums[i]: the advances of the first i units, each with its kerning towards the next unit.
  std::vector<qint64> sums;
  // kerns[i]: the kerning of unit i towards unit i + 1 (0 for the last).
  std::vector<qint32> kerns;
  bool exact = false;
  // The piece [from, to) in whole pixels, rounded as the fonts round a text's advance.
  int width(qsizetype from, qsizetype to) const {
    if (to <= from) return 0;
    const qint64 v = sums[size_t(to)] - sums[size_t(from)] - kerns[size_t(to - 1)];
    return int((v + 32) >> 6);
  }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int width(QStringView text, const FontSpec& font) = 0;
  int width(const QString& text, const FontSpec& font) { return width(QStringView(text), font); }
  virtual int height(const QString& text, const FontSpec& font) = 0;
  // The longest beginning of text (at least one character when text is not empty) no wider than
  // maxWidth, as a count of characters.
  virtual int fit(const QString& text, const FontSpec& font, int maxWidth);
  // The advances of every unit of text. This default estimates each unit on its own.
  virtual Textadvances advances(QStringView text, const FontSpec& font);
  // The face the platform gives for a font name: the name itself when it has that face.
  virtual QString fontused(const QString& name) { return name; }
};

// The platform's fonts. Needs a QGuiApplication. Text in one of the simple scripts (Latin, Greek,
// Cyrillic, with common punctuation, no marks) is measured from per-character advances and the
// kerning of each pair, both measured once per face; that gives the shaped width exactly as long
// as the face joins no more than pairs, which is checked now and then against the shaping.
class FontTextMeasurer final : public TextMeasurer {
 public:
  FontTextMeasurer();
  ~FontTextMeasurer() override;
  using TextMeasurer::width;
  int width(QStringView text, const FontSpec& font) override;
  int height(const QString& text, const FontSpec& font) override;
  Textadvances advances(QStringView text, const FontSpec& font) override;
  QString fontused(const QString& name) override;
  static QFont toQFont(const FontSpec& font);
  // Whether width() takes the per-character road for this character.
  static bool simple(char16_t c);

 private:
  struct Cached;
  Cached& cached(const FontSpec& font);
  QHash<FontSpec, std::shared_ptr<Cached>> cache_;
  // The last face asked for: runs of one format come in a row.
  FontSpec lastspec_;
  Cached* last_ = nullptr;
};

// Every character is charWidth pixels wide (wide characters too); the height is size + 4.
class FixedTextMeasurer final : public TextMeasurer {
 public:
  explicit FixedTextMeasurer(int charWidth = 8) : charWidth_(charWidth) {}
  using TextMeasurer::width;
  int width(QStringView text, const FontSpec&) override { return int(text.size()) * charWidth_; }
  int height(const QString&, const FontSpec& font) override { return font.size + 4; }
  Textadvances advances(QStringView text, const FontSpec&) override;

 private:
  int charWidth_;
};
