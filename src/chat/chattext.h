#pragma once
// The chat text view: every line it was given, as runs of one format each; their layout,
// scrolling and drawing. A widget of the UI shows it (chat/ui/); this object holds no widget.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class TextMeasurer;

class Tchattext : public QObject {
  Q_OBJECT
 public:
  explicit Tchattext(TextMeasurer& measurer, QObject* parent = nullptr);
  ~Tchattext() override;

  // kind: 0 server or information text, 1 another user's text, 2 the user's own text.
  void addline(int kind, const QString& text);
  void clear();

  // What the view holds, line by line, without control codes (for copying and for tests).
  int lineCount() const;
  QString lineText(int line) const;

 private:
  TextMeasurer& measurer_;
  QStringList lines_;
};

// The view of the Server Msgs. page, set up with its fixed look.
std::unique_ptr<Tchattext> createservertext(TextMeasurer& measurer);
