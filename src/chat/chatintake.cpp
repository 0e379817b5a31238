// Text intake: a line with IRC control codes cut into runs of one format each.
#include "chat/chatbuffer.h"
#include "chat/chattext.h"
#include "platform/textmeasurer.h"

namespace {

constexpr char16_t codebold = 2, codecolor = 3, codeplain = 15, codereverse = 22, codeunderline = 31;
constexpr int maxrunwidth = 80;
// How far a shaped run's beginning is grown one character at a time before it is searched.
constexpr qsizetype maxgrownunits = 256;

bool iscontrol(QChar c) {
  const char16_t u = c.unicode();
  return u == codebold || u == codecolor || u == codeplain || u == codereverse || u == codeunderline;
}

bool isdigit(QStringView s, qsizetype i) { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; }

}  // namespace

// The format that addline carries from run to run.
struct Tchattext::Format {
  bool bold = false, italic = false, underline = false;
  int size = 0;
  QString fontname;
  ColorValue color = 0;
  ColorValue backcolor = colorvalues::none;
  bool backflag = false;  // the background is painted behind the following runs
  bool reverse = false;
  int height = 0;
  bool operator==(const Format&) const = default;
};

void Tchattext::addline(int kind, const QString& text) {
  ++linesadded_;
  if (bound_ && words_.bytes() > bound_) dropoldest();
  const int first = words_.count();
  cutline(kind, text);
  const int last = words_.count() - 1;
  layoutwords(first, last);
  if (isclosing()) return;
  pacing_ = true;
  if (!scrollbar_.visible)
    drawwordsdirect(first, last);
  else if (!atbottom_)
    updatescrollbar();
  else
    newlineatbottom(last);
  pacing_ = false;
}

void Tchattext::cutline(int kind, const QString& line) {
  Format base;
  switch (kind) {
    case 1:
      base = {theme_.otherbold, theme_.otheritalic, false, theme_.othersize, theme_.otherfont, theme_.othercolor};
      base.height = otherheight_;
      break;
    case 2:
      base = {theme_.youbold, theme_.youitalic, false, theme_.yousize, theme_.youfont, theme_.youcolor};
      base.height = youheight_;
      break;
    default:
      base = {theme_.serverbold, theme_.serveritalic, false, theme_.serversize, theme_.serverfont, theme_.servercolor};
      base.height = serverheight_;
      break;
  }
  Format current = base;
  Format interned;
  int format = -1;

  QStringView rest(line);
  if (!rest.isEmpty() && iscontrol(rest.back())) rest.chop(1);
  const qsizetype n = rest.size();
  qsizetype pos = 0;
  // Where the last scan for a run's end stopped: a piece put back ends there too, so a long word
  // is scanned once, not once per piece.
  qsizetype scanend = -1;
  Longrun longrun;
  bool linestart = true;
  do {
    // The first character, then up to the next control code or up to and including the next blank.
    const qsizetype start = pos;
    if (start + 1 < scanend) {
      pos = scanend;
    } else {
      if (pos < n) ++pos;
      while (pos < n && !iscontrol(rest[pos])) {
        if (rest[pos++] == u' ') break;
      }
      scanend = pos;
    }
    QStringView run = rest.mid(start, pos - start);
    if (!run.isEmpty() && iscontrol(run[0])) applycode(run, current, base);

    const FontSpec spec{current.fontname, current.size, current.bold, current.italic, current.underline};
    int width = 0;
    const qsizetype keep = cutrun(run, pos - run.size(), spec, longrun, width);
    // The rest goes back in front of the line: it is a tail of what was taken, codes removed.
    pos -= run.size() - keep;

    if (format < 0 || !(current == interned)) {
      interned = current;
      format = words_.intern(Runformat{current.fontname, current.size, current.bold, current.italic,
                                      current.underline, current.color, current.backcolor, current.backflag,
                                      current.height});
    }
    words_.append(run.left(keep), width, format, linestart);
    linestart = false;
  } while (pos < n);
}

// How much of text stays in one run, and its width: all of it when it is at most 80 pixels wide,
// else the longest beginning that is (at least one character, a character outside the basic
// plane kept whole). A run holds at most maxrunchars units. at: where text starts in the line.
qsizetype Tchattext::cutrun(QStringView text, qsizetype at, const FontSpec& spec, Longrun& longrun,
                            int& width) {
  const qsizetype size = text.size();
  qsizetype keep = qMin<qsizetype>(size, Chatwords::maxrunchars);
  // A long run (a word without blanks) is measured once; its pieces are then found on the running
  // sum of its advances, so cutting it costs time in proportion to its length.
  const bool islong = size > 64;
  if (islong && !(at >= longrun.begin && at + size == longrun.end && longrun.spec == spec)) {
    longrun.advances = measurer_.advances(text, spec);
    longrun.begin = at;
    longrun.end = at + size;
    longrun.spec = spec;
  }
  const qsizetype offset = at - longrun.begin;
  const auto measured = [&](qsizetype k) {
    return islong && longrun.advances.exact ? longrun.advances.width(offset, offset + k)
                                            : measurer_.width(text.left(k), spec);
  };
  // The longest beginning of lo..hi units that fits (lo when none does), found with widths that
  // grow with the length.
  const auto fitting = [&](qsizetype lo, qsizetype hi, const auto& widthof) {
    while (lo < hi) {
      const qsizetype mid = (lo + hi + 1) / 2;
      if (widthof(mid) <= maxrunwidth)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  };
  // Where shaping joins or reshapes characters (ligatures, joining scripts, a fallback face), a
  // longer beginning can be narrower than a shorter one, so a search on widths can step over the
  // place where the text first stops fitting. There the beginning grows one character at a time
  // until the next one does not fit; pieces are short, so that stays cheap.
  const auto growing = [&](qsizetype most) {
    qsizetype k = 1;
    while (k < most && k < maxgrownunits && measured(k + 1) <= maxrunwidth) ++k;
    // Hundreds of units within 80 pixels are invisible ones: search the rest.
    if (k == maxgrownunits && k < most && measured(k + 1) <= maxrunwidth) k = fitting(k, most, measured);
    return k;
  };
  if (islong && longrun.advances.exact) {
    width = measured(keep);
    if (width > maxrunwidth) keep = fitting(1, keep, measured);
  } else if (!islong) {
    width = measured(keep);
    if (width > maxrunwidth) keep = growing(keep);
  } else {
    // The running sum only estimates a shaped run; it tells whether the whole could fit.
    const auto estimate = [&](qsizetype k) { return longrun.advances.width(offset, offset + k); };
    width = estimate(keep) <= maxrunwidth ? measured(keep) : maxrunwidth + 1;
    if (width > maxrunwidth) keep = growing(keep);
  }
  if (keep < size) {
    if (keep > 0 && text[keep - 1].isHighSurrogate()) keep = keep > 1 ? keep - 1 : 2;
    keep = qBound<qsizetype>(1, keep, size);
  }
  if (keep < size) width = measured(keep);
  return keep;
}

// The control code at the front of run acts on the current format; the code and what it read
// (colour digits and commas) are taken off the run.
void Tchattext::applycode(QStringView& run, Format& current, const Format& base) const {
  const char16_t code = run[0].unicode();
  run = run.mid(1);
  switch (code) {
    case codebold:
      if (!theme_.ignoremircbold) current.bold = !current.bold;
      break;
    case codeunderline:
      if (!theme_.ignoremircunderline) current.underline = !current.underline;
      break;
    case codereverse:
      if (theme_.ignoremircreverse) break;
      if (current.reverse) {
        current.color = base.color;
        current.backcolor = colorvalues::none;
        current.reverse = current.backflag = false;
      } else {
        current.color = theme_.backcolor;
        current.backcolor = base.color;
        current.reverse = current.backflag = true;
      }
      break;
    case codeplain:
      current.bold = base.bold;
      current.italic = base.italic;
      current.underline = base.underline;
      current.size = base.size;
      current.fontname = base.fontname;
      current.color = base.color;
      current.backcolor = colorvalues::none;
      current.backflag = current.reverse = false;
      break;
    case codecolor: {
      current.backflag = false;
      if (!isdigit(run, 0)) {
        current.color = base.color;
        current.backcolor = colorvalues::none;
        break;
      }
      qsizetype i = isdigit(run, 1) ? 2 : 1;
      const QStringView fore = run.left(i);
      QStringView back;
      if (run.mid(i).contains(u',')) {
        if (i == 1 && run.size() > 1 && run[1] == u',') i = 2;
        if (i < run.size() && run[i] == u',') ++i;
        qsizetype j = i;
        if (isdigit(run, j)) ++j;
        if (isdigit(run, j)) ++j;
        back = run.mid(i, j - i);
        i = j;
      }
      // By value: "04" is colour 4; a number past 15 changes nothing.
      if (!theme_.ignoremirctextcolor) mirccolor(QString::number(fore.toInt()), current.color);
      if (!back.isEmpty() && !theme_.ignoremircbackcolor) {
        const int b = back.toInt();
        if (b >= 0 && b <= 15) {
          mirccolor(QString::number(b), current.backcolor);
          current.backflag = true;
        }
      }
      run = run.mid(i);
      break;
    }
  }
}

void Tchattext::dropoldest() {
  // What waits to be drawn names runs by their old indices.
  settle();
  const int lines = words_.linecount();
  if (lines < 2) return;
  // The first line that begins in the newer half of the runs.
  const int half = words_.count() / 2;
  int lo = 1, hi = lines - 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (words_.linefirst(mid) < half)
      lo = mid + 1;
    else
      hi = mid;
  }
  const int dropped = words_.linefirst(lo);
  const int droppedrows = words_.row(dropped);
  words_.dropfront(dropped);
  const auto shift = [&](int& run) { run = qMax(run - dropped, 0); };
  shift(firstvis_);
  shift(lastvis_);
  shift(resizeanchor_);
  // A drag or a highlight named runs that moved; both end here.
  selection_ = Chatselection{};
  link_ = Chatlink{};
  dragged_ = false;
  composedfirst_ = composedend_ = 0;
  layoutwords(0, words_.count() - 1);
  scrollbar_.max = lastrow_;
  scrollbar_.setposition(qMax(scrollbar_.position - droppedrows, 0));
  scrollbarupdated();
}
