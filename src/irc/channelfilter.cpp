/*
 * Turns channel rows into padded lines and back, and decides which rows are shown. chanlistfilter
 * tests the keyword, then the user count, then the word table, so the later tests run only for
 * rows the earlier ones let through. The word table is a state machine built in the constructor of
 * Chanfilterwords and only read afterwards; feed walks it and carries its state from field to
 * field. Both searches lower one UTF-16 unit at a time, which keeps lengths and positions
 * unchanged.
 */
#include "irc/channelfilter.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <deque>

namespace {

constexpr int namecolumn = 25;
constexpr int userscolumn = 5;

// Up to count blanks from at; returns the position after them.
qsizetype skipblanks(QStringView line, qsizetype at, qsizetype count) {
  while (count-- > 0 && at < line.size() && line[at] == ' ') ++at;
  // Stopping at count leaves the blanks that belong to the next field, such as those a topic
  // starts with.
  return at;
}

// Maps one unit to one unit: ASCII without a table lookup, surrogate halves unchanged because half
// a pair has no case of its own.
char16_t lowered(char16_t c) {
  if (c < 128) return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
  if (QChar::isSurrogate(c)) return c;
  return QChar(c).toLower().unicode();
}

// Whether lowered(text) holds needle, which is in lower case already.
bool containslowered(QStringView text, QStringView needle) {
  if (needle.isEmpty()) return true;
  const char16_t first = needle[0].unicode();
  const qsizetype last = text.size() - needle.size();
  for (qsizetype i = 0; i <= last; ++i) {
    if (lowered(text[i].unicode()) != first) continue;
    qsizetype k = 1;
    while (k < needle.size() && lowered(text[i + k].unicode()) == needle[k].unicode()) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

bool islowered(QStringView text) {
  for (const QChar c : text)
    if (lowered(c.unicode()) != c.unicode()) return false;
  return true;
}

}  // namespace

QString loweredtext(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) out.append(QChar(lowered(c.unicode())));
  return out;
}

QString chanlistline(const Chanrow& row) {
  QString line;
  line.reserve(std::max<qsizetype>(row.name.size(), namecolumn) + 2 +
               std::max<qsizetype>(row.users.size(), userscolumn) + 3 + row.topic.size());
  line += row.name;
  // For "#qt" this adds 22 + 2 blanks, so the users start at column 27 counted from 0; a name over
  // 25 characters still gets its 2 blanks.
  line += QString(std::max<qsizetype>(0, namecolumn - row.name.size()) + 2, ' ');
  line += row.users;
  line += QString(std::max<qsizetype>(0, userscolumn - row.users.size()) + 3, ' ');
  line += row.topic;
  return line;
}

Chanrow parsechanlistline(QStringView line) {
  Chanrow row;
  qsizetype at = line.indexOf(' ');
  // A line without a blank is all name; the count stays notanumber, so chanlistfilter hides the
  // row.
  if (at < 0) {
    row.name = line.toString();
    return row;
  }
  row.name = line.left(at).toString();
  // The padding is worked out from the name as chanlistline did: after "#qt" at most 24 blanks are
  // skipped. An empty users field therefore still reads as empty, since the blanks left over stop
  // the next scan at once.
  at = skipblanks(line, at, std::max<qsizetype>(0, namecolumn - row.name.size()) + 2);
  qsizetype end = at;
  while (end < line.size() && line[end] != ' ') ++end;
  row.users = line.mid(at, end - at).toString();
  at = skipblanks(line, end, std::max<qsizetype>(0, userscolumn - row.users.size()) + 3);
  row.topic = line.mid(at).toString();
  row.usercount = usercountof(row.users);
  return row;
}

int usercountof(const QString& users) {
  bool ok = false;
  const int n = users.trimmed().toInt(&ok);
  return ok ? n : Chanrow::notanumber;
}

const std::vector<const char*>& Chanfilterwords::fragments() {
  static const std::vector<const char*> words = {
      "sex",        "bi",          "pics",      "gay",       "flirt",        "ass",       "hot",
      "anal",       "adult",       "jac",       "bdsm",      "porn",         "perv",      "suck",
      "slave",      "avi",         "fuck",      "pix",       "jpg",          "naked",     "xxx",
      "swing",      "lez",         "lover",     "cuseeme",   "butt",         "69",        "pictures",
      "cum",        "gang",        "blow",      "shit",      "lick",         "sux",       "fantasy",
      "horny",      "spank",       "slut",      "strip",     "swap",         "hung",      "nude",
      "lesbian",    "fag",         "masturbate", "bi-",      "bis",          "bic",       "gif",
      "bif",        "bim",         "rape",      "bang",      "subdom",       "pedo",      "breast",
      "bear",       "orgy",        "femdom",    "piss",      "pee",          "affair",    "subfem",
      "babe",       "pillow",      "leather",   "fetish",    "whip",         "heels",     "voyeur",
      "dork",       "dick",        "cock",      "dyke",      "lingerie",     "cunt",      "twat",
      "dildo",      "orgasm",      "masterbate", "jerk",     "transvestite", "pedo",      "bsdm",
      "incest",     "indecent",    "necro",     "scat",      "penis",        "tits",      "pussy",
      "orgy",       "bitch",       "smut",      "fserv",     "exhibitioni",  "bifem",     "passion",
      "sodom",      "dirty",       "submi",     "amazon",    "latex",        "erotic",    "beastiality",
      "lingerie",   "centerfold",  "balls",     "scrotum",   "testicle",     "bondage",   "oral",
      "uncut",      "urine",       "nudi",      "boink",     "homo",         "brothel",   "whore",
      "enema",      "escort",      "prostit",   "shit",      "stud ",        "titt",      "preteen",
      "pre-teen",   "gangbang",    "gang-bang",
  };
  return words;
}

Chanfilterwords::Chanfilterwords() : class_(128, 0) {
  // Gives each distinct character of the fragments a class from 1 up; 0 stays for the others.
  // class_ has 128 entries of int8_t, so fragments must be ASCII, and in lower case because feed
  // looks up lowered characters.
  const std::vector<const char*>& words = fragments();
  for (const char* w : words)
    for (const char* p = w; *p; ++p)
      if (class_[size_t(uchar(*p))] == 0) class_[size_t(uchar(*p))] = int8_t(classes_++);

  // The trie of the fragments, then every state's moves completed through its fallback, so that
  // a line is read once, one table step a character.
  const auto C = size_t(classes_);
  std::vector<int32_t> child(C, -1);
  final_.push_back(false);
  for (const char* w : words) {
    size_t s = 0;
    for (const char* p = w; *p; ++p) {
      const size_t c = size_t(class_[size_t(uchar(*p))]);
      if (child[s * C + c] < 0) {
        child[s * C + c] = int32_t(final_.size());
        final_.push_back(false);
        child.resize(final_.size() * C, -1);
      }
      s = size_t(child[s * C + c]);
    }
    final_[s] = true;
  }
  // Column 0 keeps this 0: a character no fragment holds sends every state back to the start.
  next_.assign(final_.size() * C, 0);
  std::vector<int32_t> fallback(final_.size(), 0);
  std::deque<size_t> queue;
  for (size_t c = 1; c < C; ++c)
    if (const int32_t t = child[c]; t >= 0) {
      next_[c] = t;
      queue.push_back(size_t(t));
    }
  while (!queue.empty()) {
    const size_t s = queue.front();
    queue.pop_front();
    // A shorter fragment may end inside a longer one: "pass", on the way to "passion", falls back
    // to "ass" and so counts as a match.
    if (final_[size_t(fallback[s])]) final_[s] = true;
    for (size_t c = 1; c < C; ++c) {
      const int32_t t = child[s * C + c];
      // The fallback state is shorter than s, so the breadth-first order has already completed its
      // row of next_; another order could read unfinished moves.
      const int32_t via = next_[size_t(fallback[s]) * C + c];
      if (t < 0) {
        next_[s * C + c] = via;
        continue;
      }
      next_[s * C + c] = t;
      fallback[size_t(t)] = via;
      queue.push_back(size_t(t));
    }
  }
}

int Chanfilterwords::classof(char16_t c) const {
  const char16_t l = lowered(c);
  return l < 128 ? class_[l] : 0;
}

bool Chanfilterwords::feed(QStringView text, int& state) const {
  const auto C = size_t(classes_);
  size_t s = size_t(state);
  for (const QChar ch : text) {
    s = size_t(next_[s * C + size_t(classof(ch.unicode()))]);
    if (final_[s]) return true;
  }
  state = int(s);
  return false;
}

bool Chanfilterwords::matches(QStringView text) const {
  int state = 0;
  return feed(text, state);
}

bool Chanfilterwords::matches(const Chanrow& row) const {
  // The line's padding is blanks, and no fragment holds two blanks in a row: one blank between
  // the fields matches as the padding would.
  static const QString blank = QStringLiteral(" ");
  // The blank must be fed because one fragment ends in a blank and would otherwise miss a word at
  // the end of a field.
  int state = 0;
  return feed(row.name, state) || feed(blank, state) || feed(row.users, state) || feed(blank, state) ||
         feed(row.topic, state);
}

bool chanlistfilter(const Chanrow& row, const Chanfilter& filter, const Chanfilterwords& words) {
  // An empty keyword is found in every row, so ticking the box without one hides nothing.
  if (filter.usekeyword) {
    // Lowered character by character, as the line is; the page's keyword comes lowered.
    const QString k = islowered(filter.keyword) ? filter.keyword : loweredtext(filter.keyword);
    // Without a blank the keyword lies within one field; with one it may span the padding.
    const bool found = k.contains(' ') ? containslowered(chanlistline(row), k)
                                       : containslowered(row.name, k) || containslowered(row.users, k) ||
                                             containslowered(row.topic, k);
    if (!found) return false;
  }
  // Both bounds are included. notanumber is tested by itself because it is an ordinary int that a
  // minimum of INT_MIN would let in.
  if (row.usercount == Chanrow::notanumber || row.usercount < filter.minimum || row.usercount > filter.maximum)
    return false;
  return !filter.removeadult || !words.matches(row);
}
