#pragma once
// Measuring text in a given face. Layout goes through this, so tests can lay text out with a
// font of fixed widths and get the same numbers on every machine.
#include <QFont>
#include <QHash>
#include <QString>
#include <memory>

struct FontSpec {
  QString name;
  int size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

size_t qHash(const FontSpec& f, size_t seed = 0);

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int width(const QString& text, const FontSpec& font) = 0;
  virtual int height(const QString& text, const FontSpec& font) = 0;
  // The longest beginning of text (at least one character when text is not empty) no wider than
  // maxWidth, as a count of characters.
  virtual int fit(const QString& text, const FontSpec& font, int maxWidth);
};

// The platform's fonts. Needs a QGuiApplication.
class FontTextMeasurer final : public TextMeasurer {
 public:
  int width(const QString& text, const FontSpec& font) override;
  int height(const QString& text, const FontSpec& font) override;
  static QFont toQFont(const FontSpec& font);

 private:
  struct Cached;
  Cached& cached(const FontSpec& font);
  QHash<FontSpec, std::shared_ptr<Cached>> cache_;
};

// Every character is charWidth pixels wide (wide characters too); the height is size + 4.
class FixedTextMeasurer final : public TextMeasurer {
 public:
  explicit FixedTextMeasurer(int charWidth = 8) : charWidth_(charWidth) {}
  int width(const QString& text, const FontSpec&) override { return int(text.size()) * charWidth_; }
  int height(const QString&, const FontSpec& font) override { return font.size + 4; }

 private:
  int charWidth_;
};
