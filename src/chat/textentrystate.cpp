/*
 * Keeps two separate things for an input line: the entered texts that Up and Down walk through,
 * and a completion that repeated complete() calls cycle. Each complete() goes on from the index
 * and prefix the last one left, so otherkey() must see the other keys: its reset ends the cycle.
 */
#include "chat/textentrystate.h"

bool TextEntryState::enter(const QString& text) {
  if (text.trimmed().isEmpty()) return false;
  if (history_.size() >= maxhistory) history_.removeFirst();
  history_.append(text);
  historyindex_ = int(history_.size()) - 1;
  return true;
}

void TextEntryState::resetcompletion() {
  completeindex_ = 0;
  completeprefix_.clear();
  completing_ = false;
}

bool TextEntryState::complete(QString& line, bool channel, const QStringList& entries) {
  const QString text = line.trimmed();
  const qsizetype blank = text.lastIndexOf(' ');
  const QString front = blank < 0 ? QString() : text.left(blank + 1);
  QString word = (blank < 0 ? text : text.mid(blank + 1).left(100)).toLower();
  if (word.isEmpty()) return false;
  // After the first hit the line holds a whole nick, so the prefix typed at the start is searched
  // for again. With the entries aBob and bbonnie, bo gives Bob, then bonnie, then Bob again.
  if (!completeprefix_.isEmpty()) word = completeprefix_;
  if (!channel) {
    resetcompletion();
    return false;
  }

  auto search = [&](int from) {
    for (int i = std::max(from, 0); i < entries.size(); ++i) {
      const QString& entry = entries[i];
      if (entry.isEmpty()) continue;
      const QChar letter = entry[0].toLower();
      if ((letter == 'a' || letter == 'b' || letter == 'c') &&
          QStringView(entry).mid(1).startsWith(word, Qt::CaseInsensitive))
        return i;
    }
    return -1;
  };
  int found = search(completeindex_);
  if (found < 0 && completing_) found = search(0);
  if (found < 0) return false;

  completeindex_ = found + 1;
  completeprefix_ = word;
  line = front + entries[found].mid(1);
  completing_ = true;
  return true;
}

bool TextEntryState::otherkey(Key key, QString& line) {
  resetcompletion();
  if (key == Key::up) {
    // The index is the entry Up shows next; -1 means nothing older is left.
    if (historyindex_ < 0) return false;
    line = history_.value(historyindex_);
    --historyindex_;
    return true;
  }
  if (key == Key::down) {
    if (historyindex_ >= int(history_.size()) - 1) {
      line.clear();
      return true;
    }
    ++historyindex_;
    line = history_.value(historyindex_);
    return true;
  }
  return false;
}
