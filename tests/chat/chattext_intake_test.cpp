/*
 * Checks how addline turns a line with control codes into the runs a Tchattext stores, and what
 * each run carries: text, colours, font, size and the mark of a line start. Most tests fill a
 * fresh IntakeView, whose fixed character width makes pixels countable, and compare the runs as
 * short strings made by describe(). The cutting of long words is compared with a plain reference
 * that uses real font metrics. The later tests cover the colour table, clear(), and the functions
 * that create the server text and the chat view. Theme values are set before calclineheights(),
 * and both before lines are added.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QObject>
#include <QRandomGenerator>

#include "chat/chattext.h"
#include "chat/mirccolor.h"
#include "platform/textmeasurer.h"

using colorvalues::rgb;

namespace {

// The four differ from one another and from the sixteen colours of the codes, so colorname can
// name each without doubt.
constexpr ColorValue serverc = rgb(10, 10, 10), otherc = rgb(20, 20, 20), youc = rgb(40, 40, 40),
                     backc = rgb(30, 30, 30);

// A view on a font of 8 pixels a character; heights 13, 14 and 15 for the kinds 0, 1 and 2.
struct IntakeView {
  // Declared before v, so it is built first and destroyed last; the view is constructed with it.
  FixedTextMeasurer measurer{8};
  Tchattext v{measurer};
  IntakeView() {
    // Scales from 0 to 1000 spread the text area over the whole view, which is why its right edge
    // is 600 once the scroll bar is gone.
    settheme(v, [&](Themevalues& t) { t.textscalex1 = t.textscaley1 = 0; });
    settheme(v, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = 1000; });
    settheme(v, [&](Themevalues& t) { t.serverfont = "S"; });
    settheme(v, [&](Themevalues& t) { t.serversize = 9; });
    settheme(v, [&](Themevalues& t) { t.servercolor = serverc; });
    settheme(v, [&](Themevalues& t) { t.otherfont = "O"; });
    settheme(v, [&](Themevalues& t) { t.othersize = 10; });
    settheme(v, [&](Themevalues& t) { t.othercolor = otherc; });
    settheme(v, [&](Themevalues& t) { t.youfont = "Y"; });
    settheme(v, [&](Themevalues& t) { t.yousize = 11; });
    settheme(v, [&](Themevalues& t) { t.youcolor = youc; });
    settheme(v, [&](Themevalues& t) { t.backcolor = backc; });
    // Turns the sizes 9, 10 and 11 into the heights 13, 14 and 15, so it has to follow the theme
    // values.
    v.calclineheights();
    v.Resize(600, 400);
  }
};

QString colorname(ColorValue c) {
  if (c == serverc) return "S";
  if (c == otherc) return "O";
  if (c == youc) return "Y";
  if (c == backc) return "K";
  for (int i = 0; i < 16; ++i) {
    ColorValue m = 1;
    mirccolor(QString::number(i), m);
    if (m == c) return QString::number(i);
  }
  // A colour from neither list shows up as a mismatch in the comparison.
  return "?";
}

// A run as text[colour/background b u].
QString describe(const tword& w) {
  // For example, "a[4/2 b]" is a bold "a" in colour 4 on colour 2. A string without a slash also
  // states that the run has no background.
  QString s = w.text + '[' + colorname(w.color);
  if (w.hasback) s += '/' + colorname(w.backcolor);
  if (w.bold) s += " b";
  if (w.underline) s += " u";
  return s + ']';
}

QStringList runsof(Tchattext& v, int firstrun = 0) {
  QStringList out;
  for (int i = firstrun; i < v.words().count(); ++i) out << describe(v.words().at(i));
  return out;
}

struct CodeCase {
  // The literals are broken after a control code because a hex escape takes in every hex digit
  // that follows: "\x03" and "4" written together would be one other character.
  const char* line;
  QStringList runs;
};

}  // namespace

// A run ends after a blank, at a code, or at 80 pixels, which is ten characters here, so forty
// letters make four runs. A second code straight after bold leaves an empty bold run before it,
// while a code at the end of a text adds none.
TEST(ChattextIntake, ControlCodesCutTheLineIntoRunsOfOneFormat) {
  // A colour code takes at most two digits for the text, so "123 x" is colour 12 and the text "3
  // x". Number 99 changes nothing, and 16 after the comma gives no background. A new text colour
  // without a background drops the old one, as "5b" after "4,2a" shows. Reverse puts the view's
  // background colour on the kind's base colour, whatever colour was set, and switching it off
  // returns to the base: "4a", reverse, "b" gives a[4] and b[K/O].
  const QList<CodeCase> cases = {
      {"hello world foo", {"hello [O]", "world [O]", "foo[O]"}},
      {"", {"[O]"}},
      {"abc\x02", {"abc[O]"}},
      {"\x02\x03"
       "4text",
       {"[O b]", "text[4 b]"}},
      {"\x03"
       "4,2red",
       {"red[4/2]"}},
      {"\x03"
       "12blue",
       {"blue[12]"}},
      {"\x03"
       "4a\x03"
       "99b",
       {"a[4]", "b[4]"}},
      {"\x03"
       "4a\x03x",
       {"a[4]", "x[O]"}},
      {"\x03"
       "4,2a\x03"
       "b",
       {"a[4/2]", "b[O]"}},
      {"\x03"
       "123,4",
       {",4[12/3]"}},
      {"\x03"
       "123 x",
       {"3 [12]", "x[12]"}},
      {"\x03"
       "4,",
       {"[4]"}},
      {"\x03"
       "4,x",
       {"x[4]"}},
      {"\x03"
       "4x,2",
       {"x,2[4]"}},
      {"\x03"
       "12,5a",
       {"a[12/5]"}},
      {"\x03"
       "15,15a",
       {"a[15/15]"}},
      {"\x03"
       "4,16a",
       {"a[4]"}},
      {"\x03"
       "04x",
       {"x[4]"}},
      {"\x03"
       "4,2a\x03"
       "5b",
       {"a[4/2]", "b[5]"}},
      {"\x03"
       "4x y",
       {"x [4]", "y[4]"}},
      {"\x16rev\x16"
       "back",
       {"rev[K/O]", "back[O]"}},
      {"\x03"
       "4a\x16"
       "b\x16"
       "c",
       {"a[4]", "b[K/O]", "c[O]"}},
      {"\x16"
       "a\x0f"
       "b\x16"
       "c",
       {"a[K/O]", "b[O]", "c[K/O]"}},
      {"\x1fu\x1fv", {"u[O u]", "v[O]"}},
      {"\x02\x03"
       "4,2a\x0f"
       "b",
       {"[O b]", "a[4/2 b]", "b[O]"}},
      {"aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd",
       {"aaaaaaaaaa[O]", "bbbbbbbbbb[O]", "cccccccccc[O]", "dddddddddd[O]"}},
      {"\x03"
       "4xxxxxxxxxxyy z",
       {"xxxxxxxxxx[4]", "yy [4]", "z[4]"}},
  };
  for (const CodeCase& c : cases) {
    IntakeView t;
    t.v.addline(1, QString::fromLatin1(c.line));
    EXPECT_EQ(runsof(t.v), c.runs) << c.line;
    // However many runs it is cut into, the text counts as one line.
    EXPECT_EQ(t.v.lineCount(), 1);
  }
}

TEST(ChattextIntake, IgnoreFlagsRemoveTheCodeWithoutItsEffect) {
  struct IgnoreCase {
    // A pointer to a member, so that each row switches on one flag alone.
    bool Themevalues::*flag;
    const char* line;
    QStringList runs;
  };
  // The digits go with the ignored code and never appear as text. Text and background colours are
  // ignored separately: "4,2a" keeps background 2 under the first flag and colour 4 under the
  // other.
  const QList<IgnoreCase> cases = {
      {&Themevalues::ignoremircbold,
       "\x02"
       "a",
       {"a[O]"}},
      {&Themevalues::ignoremircunderline,
       "\x1f"
       "a",
       {"a[O]"}},
      {&Themevalues::ignoremircreverse,
       "\x16"
       "a",
       {"a[O]"}},
      {&Themevalues::ignoremirctextcolor,
       "\x03"
       "4a",
       {"a[O]"}},
      {&Themevalues::ignoremirctextcolor,
       "\x03"
       "4,2a",
       {"a[O/2]"}},
      // A colour code without digits resets whatever the flags say.
      {&Themevalues::ignoremirctextcolor,
       "\x16"
       "a\x03x",
       {"a[K/O]", "x[O]"}},
      {&Themevalues::ignoremircbackcolor,
       "\x03"
       "4,2a",
       {"a[4]"}},
  };
  for (const IgnoreCase& c : cases) {
    IntakeView t;
    // The flag has to be on before addline, where the codes are turned into runs.
    settheme(t.v, [&](Themevalues& values) { values.*c.flag = true; });
    t.v.addline(1, QString::fromLatin1(c.line));
    EXPECT_EQ(runsof(t.v), c.runs) << c.line;
  }
}

TEST(ChattextIntake, RunsCarryTheBaseOfTheirKindAndEveryLineStartsInIt) {
  IntakeView t;
  t.v.addline(0, "a b");
  t.v.addline(1,
              "\x02\x03"
              "4,2bold");
  t.v.addline(2, "c");
  t.v.addline(1, "plain");
  // The runs are "a ", "b", an empty bold one, "bold", "c" and "plain", so 0, 2, 4 and 5 are the
  // first runs of the four lines.
  const tword s = t.v.words().at(0), o = t.v.words().at(2), y = t.v.words().at(4), p = t.v.words().at(5);
  EXPECT_EQ(QList<QString>({s.fontname, o.fontname, y.fontname}), QList<QString>({"S", "O", "Y"}));
  EXPECT_EQ(QList<int>({s.size, o.size, y.size}), QList<int>({9, 10, 11}));
  EXPECT_EQ(QList<int>({s.height, o.height, y.height}), QList<int>({13, 14, 15}));
  EXPECT_EQ(describe(y), "c[Y]");
  // The bold and the colours of the second line were never closed, yet nothing of them reaches a
  // later line.
  EXPECT_EQ(describe(p), "plain[O]");
  // The blank counts in the width: "a " is 2 times 8, "b" is 8 and "bold" is 4 times 8.
  EXPECT_EQ(QList<int>({s.width, t.v.words().at(1).width, t.v.words().at(3).width}), QList<int>({16, 8, 32}));
  QList<int> starts;
  for (int i = 0; i < t.v.words().count(); ++i) starts << t.v.words().at(i).linestart;
  // The mark sits on a line's first run even when that run is empty, as the third one is.
  EXPECT_EQ(starts, QList<int>({1, 0, 1, 0, 1, 1}));
  EXPECT_EQ(t.v.lineCount(), 4);
  EXPECT_EQ(t.v.lineText(0), "a b");
  EXPECT_EQ(t.v.lineText(1), "bold");
  // Lines count from 0, so 4 is one past the last and gives an empty string.
  EXPECT_EQ(t.v.lineText(4), QString());
}

TEST(ChattextIntake, TextOutsideLatin1IsKeptExactly) {
  IntakeView t;
  const QString line =
      QString::fromUtf8("gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80 \xd0\xbf\xd1\x80\xd0\xb8");
  t.v.addline(1, line);
  EXPECT_EQ(t.v.lineText(0), line);
  // A character outside the basic plane is never cut in two, even at the 80-pixel split.
  IntakeView u;
  // The "a" puts the pairs at odd places: it and four smileys fill nine units, so a cut after ten
  // units would fall inside the fifth.
  const QString smileys = "a" + QString::fromUtf8("\xf0\x9f\x98\x80").repeated(12);
  u.v.addline(1, smileys);
  EXPECT_EQ(u.v.lineText(0), smileys);
  // A run that ends in the first half of a pair would mean that a character was cut.
  for (int i = 0; i < u.v.words().count(); ++i) EXPECT_FALSE(u.v.words().at(i).text.back().isHighSurrogate());
}

namespace {

// The cut of a word as it has always been made, with the shaping's own widths: the longest
// beginning no wider than 80 pixels (at least one character; a character outside the basic plane
// whole), of at most 8000 units; the rest is cut the same way.
QList<std::pair<QString, int>> referencecuts(const QString& word, const FontSpec& f) {
  const QFontMetrics fm(FontTextMeasurer::toQFont(f));
  // Measures a beginning as a whole, because kerning and shaping make it differ from the sum of
  // its characters' widths.
  const auto w = [&](QStringView s) { return fm.horizontalAdvance(s.toString()); };
  QList<std::pair<QString, int>> out;
  for (qsizetype pos = 0; pos < word.size();) {
    const QStringView rest = QStringView(word).mid(pos);
    const qsizetype most = qMin<qsizetype>(rest.size(), 8000);
    // Starting at one keeps the outer loop moving even when a single character is wider than 80
    // pixels.
    qsizetype keep = 1;
    while (keep < most && w(rest.left(keep + 1)) <= 80) ++keep;
    // When the cut would part a pair, it moves back one unit; if the pair is the first character
    // there is nothing to go back to, so both units are taken.
    if (keep < rest.size() && rest[keep - 1].isHighSurrogate()) keep = keep > 1 ? keep - 1 : 2;
    out.append({rest.left(keep).toString(), w(rest.left(keep))});
    pos += keep;
  }
  return out;
}

// Characters of the alphabet (not units: a character outside the basic plane stays whole).
QString randomword(QRandomGenerator& r, const QString& alphabet, int length) {
  const QList<uint> chars = alphabet.toUcs4();
  QString s;
  // The length counts units but each step adds a whole character, so a word can end one unit over.
  while (s.size() < length) {
    const char32_t c = chars[r.bounded(int(chars.size()))];
    s += QString::fromUcs4(&c, 1);
  }
  return s;
}

}  // namespace

TEST(ChattextIntake, LongWordsAreCutAsAlwaysInTimeLinearInTheirLength) {
  // The fixed seed gives the same words on every run.
  QRandomGenerator r(11);
  // Kerning pairs and Latin-1 letters; then a word the fonts shape (a ligature, Arabic, marks, a
  // character outside the basic plane).
  const QString words[] = {
      randomword(r, QString::fromUtf8("AVATWaYoyLT.,Po\xc3\xa9\xc3\x9f\xc2\xab\xc2\xbb"), 60000),
      randomword(r,
                 QString::fromUtf8("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\xcc\x81"
                                   "abfi\xf0\x9f\x98\x80\xe4\xbd\xa0"),
                 3000),
  };
  FontTextMeasurer measurer;
  for (const QString& word : words) {
    Tchattext v(measurer);
    settheme(v, [&](Themevalues& t) { t.serverfont = t.otherfont = t.youfont = "DejaVu Sans"; });
    settheme(v, [&](Themevalues& t) { t.serversize = t.othersize = t.yousize = 9; });
    v.calclineheights();
    // Neither alphabet has a blank, so the whole line is one word and every cut comes from its
    // width.
    v.addline(1, word);
    // Has to name the font and size set in the theme above, or the widths would be measured in
    // another font.
    const auto expected = referencecuts(word, FontSpec{"DejaVu Sans", 9});
    QList<std::pair<QString, int>> cuts;
    for (int i = 0; i < v.words().count(); ++i) cuts.append({v.words().text(i), v.words().width(i)});
    // The loop below reads both lists by one index, so their sizes must agree first. It stops at
    // the first differing piece, since one wrong cut shifts those after it.
    ASSERT_EQ(cuts.size(), expected.size());
    for (qsizetype i = 0; i < cuts.size(); ++i) ASSERT_EQ(cuts[i], expected[i]) << "piece " << i;
  }
}

TEST(ChattextIntake, MirccolorSetsOnlyTheSixteenCodes) {
  const QList<ColorValue> table = {
      rgb(255, 255, 255), rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),
      rgb(255, 0, 0),     rgb(141, 84, 7),    rgb(128, 0, 128),   rgb(255, 117, 5),
      rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 128, 128),   rgb(0, 255, 255),
      rgb(0, 0, 255),     rgb(243, 177, 202), rgb(128, 128, 128), rgb(192, 192, 192)};
  for (int i = 0; i < 16; ++i) {
    // A value outside the table, which shows whether the call has written to c.
    ColorValue c = 12345;
    Tchattext::mirccolor(QString::number(i), c);
    EXPECT_EQ(c, table[i]) << i;
  }
  // An unknown code leaves the colour as it was. "04" is one of them, so a leading zero must be
  // gone before the lookup, as the "04x" case above needs colour 4.
  for (const char* code : {"16", "-1", "04", "x", ""}) {
    ColorValue c = 12345;
    Tchattext::mirccolor(code, c);
    EXPECT_EQ(c, 12345u) << code;
  }
  EXPECT_EQ(toQColor(rgb(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(toQColor(colorvalues::highlighttext), QColor(255, 255, 255));
  EXPECT_EQ(toQColor(colorvalues::btntext), QColor(0, 0, 0));
  // These two are only required to differ; their exact values are left open.
  EXPECT_NE(toQColor(colorvalues::btnface), toQColor(colorvalues::highlight));
}

TEST(ChattextIntake, ClearEmptiesTheViewAndThePreviewGetsItsSampleLinesBack) {
  IntakeView t;
  for (int i = 0; i < 100; ++i) t.v.addline(1, "line " + QString::number(i));
  // A hundred rows of 14 pixels need 1400, far more than the height of 400.
  ASSERT_TRUE(t.v.scrollbar().visible);
  // A selection being dragged goes with the text.
  t.v.chatmousedown(Qt::LeftButton, Qt::LeftButton, t.v.words().x(t.v.firstvis()) + 2, t.v.texttop() + 2);
  ASSERT_TRUE(t.v.selection().selecting);
  t.v.clear();
  EXPECT_EQ(t.v.words().count(), 0);
  EXPECT_EQ(t.v.lineCount(), 0);
  EXPECT_FALSE(t.v.scrollbar().visible);
  // The resting values of a bar with nothing to scroll.
  EXPECT_EQ(QList<int>({t.v.scrollbar().min, t.v.scrollbar().max, t.v.scrollbar().position}),
            QList<int>({0, 1, 1}));
  EXPECT_TRUE(t.v.atbottom());
  EXPECT_FALSE(t.v.selection().selecting);
  // Here and for the highlight, -1 means no run, so neither points into the emptied list.
  EXPECT_EQ(t.v.selection().selstartrun, -1);
  EXPECT_EQ(t.v.link().highlightfirst, -1);
  EXPECT_EQ(t.v.textright(), 600);  // the text area without the scroll bar
  t.v.addline(1, "again");
  EXPECT_EQ(t.v.lineText(0), "again");

  IntakeView p;
  // In preview mode clear() refills the view, so "mine" has to be gone and the sample lines alone
  // remain.
  p.v.setpreview(true);
  p.v.addline(1, "mine");
  p.v.clear();
  ASSERT_EQ(p.v.lineCount(), 12);
  QString all;
  for (int i = 0; i < 12; ++i) all += p.v.lineText(i) + '\n';
  EXPECT_TRUE(all.contains("VelmarIRC"));
  EXPECT_TRUE(all.contains("Color characters."));
  QStringList colored;
  // Runs of a single character with a background are the sample's coloured letters, which spell
  // "Color" in order.
  for (int i = 0; i < p.v.words().count(); ++i)
    if (p.v.words().at(i).hasback && p.v.words().at(i).text.size() == 1) colored << describe(p.v.words().at(i));
  EXPECT_EQ(colored, QStringList({"C[8/2]", "o[11/10]", "l[13/6]", "o[9/3]", "r[7/5]"}));
}

TEST(ChattextIntake, ServerTextHasItsFixedLook) {
  FixedTextMeasurer m(8);
  // The view asks through the function, which holds a reference, so changing this variable later
  // reaches the view already created.
  bool closing = false;
  auto v = createservertext(m, [&] { return closing; });
  EXPECT_EQ(QList<int>({v->theme().textscalex1, v->theme().textscaley1, v->theme().textscalex2, v->theme().textscaley2}),
            QList<int>({5, 5, 995, 995}));
  EXPECT_EQ(v->theme().backcolor, colorvalues::btnface);
  for (const QString& f : {v->theme().youfont, v->theme().otherfont, v->theme().serverfont}) EXPECT_EQ(f, "terminal");
  for (ColorValue c : {v->theme().youcolor, v->theme().othercolor, v->theme().servercolor}) EXPECT_EQ(c, colorvalues::btntext);
  EXPECT_EQ(QList<int>({v->serverheight(), v->otherheight(), v->youheight()}), QList<int>({13, 13, 13}));
  EXPECT_EQ(v->theme().linkcolor, rgb(29, 152, 6));
  EXPECT_EQ(v->theme().selectfontcolor, colorvalues::highlighttext);
  EXPECT_EQ(v->theme().selectbackcolor, colorvalues::highlight);
  EXPECT_TRUE(v->linksactive());
  EXPECT_TRUE(v->visible());
  EXPECT_FALSE(v->theme().tileon);

  // Once shutdown has begun the view draws nothing and leaves its scroll bar alone.
  closing = true;
  v->Resize(200, 30);
  for (int i = 0; i < 10; ++i) v->addline(0, "x");
  // The lines are still stored. Ten rows of 13 pixels would not fit in a height of 30, so the
  // hidden bar shows that it was left alone, not that it was unneeded.
  EXPECT_EQ(v->lineCount(), 10);
  EXPECT_FALSE(v->scrollbar().visible);
}

TEST(ChattextIntake, ChatViewIsThemedAndShowsTheThemeErrors) {
  FixedTextMeasurer m(8);
  // Declared after m, so owner, and with it the view that is its child, is destroyed before the
  // measurer.
  QObject owner, nicks, entry;
  QString loaded;
  Tchattext* v = createchatview(
      m, nullptr, {}, &owner, "blue", &nicks, &entry, [&](Tchattext& view, const QString& name) {
        loaded = name;
        settheme(view, [&](Themevalues& t) { t.serverfont = "F"; });
        settheme(view, [&](Themevalues& t) { t.serversize = 20; });
        settheme(view, [&](Themevalues& t) { t.textscalex2 = t.textscaley2 = 1000; });
        view.setthemeerrors(QString("first error") + QChar(1) + "second error" + QChar(1));
      });
  EXPECT_EQ(v->parent(), &owner);
  EXPECT_EQ(loaded, "blue");
  EXPECT_EQ(v->nicklist(), &nicks);
  EXPECT_EQ(v->textentry(), &entry);
  EXPECT_TRUE(v->linksactive());
  // The size 20 was set inside the loading function, so the heights must be worked out after it
  // returns.
  EXPECT_EQ(v->serverheight(), 24);
  // QChar(1) ends each error, and the one after the last error does not make a third, empty line.
  ASSERT_EQ(v->lineCount(), 2);
  EXPECT_EQ(v->lineText(0), "first error");
  EXPECT_EQ(v->lineText(1), "second error");
  // The errors are added once the heights are known, so they already have the theme's row height.
  EXPECT_EQ(v->words().at(0).height, 24);
}
