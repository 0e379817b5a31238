#include "chat/chattext.h"

Tchattext::Tchattext(TextMeasurer& measurer, QObject* parent) : QObject(parent), measurer_(measurer) {}
Tchattext::~Tchattext() = default;

void Tchattext::addline(int kind, const QString& text) {
  QString plain;
  for (QChar c : text)
    if (c != QChar(2) && c != QChar(3) && c != QChar(15) && c != QChar(22) && c != QChar(31)) plain += c;
  lines_ << plain;
}

void Tchattext::clear() { lines_.clear(); }
int Tchattext::lineCount() const { return int(lines_.size()); }
QString Tchattext::lineText(int line) const { return lines_.value(line); }

std::unique_ptr<Tchattext> createservertext(TextMeasurer& measurer) { return std::make_unique<Tchattext>(measurer); }
