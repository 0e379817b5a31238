#include "commands/boxform.h"

#include "platform/dialogs.h"

std::optional<QString> expandboxes(const QString& text, Dialogs& dialogs) {
  static const QLatin1String box("[box");
  QString out = text;
  qsizetype from = 0;
  for (qsizetype p = out.indexOf(box, from); p >= 0; p = out.indexOf(box, from)) {
    out.remove(p, box.size());
    // The prompt ends at the first "]" after it; text before the prompt (an earlier answer
    // among it) is not read again.
    const qsizetype end = out.indexOf(']', p);
    if (end < 0) break;
    TboxformFields f;
    f.caption = out.mid(p, end - p);
    out.remove(p, end - p + 1);
    if (!dialogs.execDialog(f)) return std::nullopt;
    out.insert(p, f.boxtext);
    from = p + f.boxtext.size();
  }
  return out;
}
