/*
 * Creates views and brings them to a known state. Both constructors end in the one that makes a
 * chatbuffer when none is shared and ties the frame timer to flushframe. The two create functions
 * then put a theme in place before calclineheights measures its fonts, and createchatview adds its
 * first lines after that. clear empties the text and resets scrolling, links and selection, then
 * repaints.
 */
#include "chat/chattext.h"

#include "chat/chatbuffer.h"
#include "platform/textmeasurer.h"

namespace {

// The theme preview's sample text: every line kind and every control code.
void addsamplelines(Tchattext& v) {
  v.addline(0, "*** Ann (ann@example.org) has joined #VelmarIRC");
  v.addline(1, "<Ann> Hello everybody!");
  v.addline(0, "*** Ben (ben@example.net) has joined #VelmarIRC");
  v.addline(2, "<Ben> Hi Ann, welcome!");
  v.addline(0, "*** Cid sets mode: +o Ben");
  v.addline(2, "<Ben> Let me show you the text codes.");
  v.addline(1, "<Ann> VelmarIRC shows all of them:");
  // The literal is split after the code because a hex escape takes in every hex digit that
  // follows: \x02 joined to Bold would swallow the B.
  v.addline(1,
            "<Ann> \x02"
            "Bold\x02 text,");
  v.addline(1,
            "<Ann> \x16"
            "Reverse\x16 text,");
  v.addline(1,
            "<Ann> \x1f"
            "underlined\x1f text,");
  v.addline(1,
            "<Ann> \x03"
            "8,2C\x03"
            "11,10o\x03"
            "13,6l\x03"
            "9,3o\x03"
            "7,5r\x0f characters.");
  v.addline(1, "<Ann> A theme may disable some or all of these codes.");
}

}  // namespace

void Chatscrollbar::setposition(int p) {
  // The furthest position shows the last page: max 100 with pagesize 21 gives 80. The outer qMax
  // keeps the range valid when the page is larger than the text.
  const int last = qMax(min, max - qMax(pagesize - 1, 0));
  position = qBound(min, p, last);
}

Tchattext::Tchattext(TextMeasurer& measurer, QObject* parent) : Tchattext(measurer, nullptr, {}, parent) {}

Tchattext::Tchattext(TextMeasurer& measurer, std::shared_ptr<Chatbuffer> chatbuffer,
                     std::function<bool()> closing, QObject* parent)
    : QObject(parent), measurer_(measurer), chatbuffer_(std::move(chatbuffer)), closing_(std::move(closing)) {
  if (!chatbuffer_) chatbuffer_ = std::make_shared<Chatbuffer>();
  frametimer_.setSingleShot(true);
  frametimer_.setTimerType(Qt::PreciseTimer);
  connect(&frametimer_, &QTimer::timeout, this, &Tchattext::flushframe);
}

Tchattext::~Tchattext() = default;

void Tchattext::clear() {
  // Noted drawings refer to runs by index, so they are settled while those runs still exist.
  settle();
  words_.clear();
  paintfonts_.clear();
  scrollbar_.visible = false;
  scrollbar_.min = 0;
  scrollbar_.max = 1;
  scrollbar_.pagesize = 0;
  scrollbar_.position = 1;
  scrollbarupdated();
  rewrap();
  firstvis_ = lastvis_ = 0;
  atbottom_ = true;
  pagerows_ = lastrow_ = 0;
  link_ = Chatlink{};
  drawdirect_ = drawlinkcolor_ = false;
  selection_ = Chatselection{};
  dragged_ = false;
  if (preview_) addsamplelines(*this);
  // With no words Resize returns before drawing, so Paint is what wipes the old text from the
  // screen.
  Resize();
  Paint();
}

int Tchattext::lineCount() const { return words_.linecount(); }

QString Tchattext::lineText(int line) const {
  if (line < 0 || line >= words_.linecount()) return {};
  QString text;
  // Runs are joined without separators, so a wrapped line comes back as one.
  for (int i = words_.linefirst(line), end = words_.lineend(line); i < end; ++i) text += words_.text(i);
  return text;
}

void Tchattext::calclineheights() {
  // Bold and italic do not count: a line's height is that of its kind's face.
  serverheight_ = measurer_.height("Hello", FontSpec{theme_.serverfont, theme_.serversize});
  otherheight_ = measurer_.height("Hello", FontSpec{theme_.otherfont, theme_.othersize});
  youheight_ = measurer_.height("Hello", FontSpec{theme_.youfont, theme_.yousize});
}

void Tchattext::setthemed(QObject* nicklist, QObject* textentry) {
  nicklist_ = nicklist;
  textentry_ = textentry;
}

Tchattext* createchatview(TextMeasurer& measurer, std::shared_ptr<Chatbuffer> chatbuffer,
                          std::function<bool()> closing, QObject* owner, const QString& themename,
                          QObject* nicklist, QObject* textentry, const Themeloader& loadtheme) {
  // The owner is the QObject parent and deletes the view; with a null owner the caller must.
  auto* v = new Tchattext(measurer, std::move(chatbuffer), std::move(closing), owner);
  v->setvisible(true);
  // Set before the theme loads, since that also colours these controls.
  v->setthemed(nicklist, textentry);
  // The theme files' loader also repaints the text entry in the theme's colours.
  if (loadtheme) loadtheme(*v, themename);
  v->calclineheights();
  v->setlinksactive(true);
  // Byte 1 ends each error, so split leaves an empty last part, which is skipped.
  for (const QString& error : v->themeerrors().split(QChar(1), Qt::SkipEmptyParts)) v->addline(0, error);
  return v;
}

// The view has no parent; the unique_ptr alone owns it.
std::unique_ptr<Tchattext> createservertext(TextMeasurer& measurer, std::function<bool()> closing,
                                            std::shared_ptr<Chatbuffer> chatbuffer) {
  auto v = std::make_unique<Tchattext>(measurer, std::move(chatbuffer), std::move(closing));
  v->setvisible(false);
  Themevalues t;
  t.textscalex1 = t.textscaley1 = 5;
  t.textscalex2 = t.textscaley2 = 995;
  t.backcolor = colorvalues::btnface;
  t.youfont = t.otherfont = t.serverfont = QStringLiteral("terminal");
  t.yousize = t.othersize = t.serversize = 9;
  t.youcolor = t.othercolor = t.servercolor = colorvalues::btntext;
  t.linkcolor = colorvalues::rgb(29, 152, 6);
  t.selectfontcolor = colorvalues::highlighttext;
  t.selectbackcolor = colorvalues::highlight;
  t.tilename.clear();
  v->settheme(t);
  v->calclineheights();
  v->setlinksactive(true);
  v->setvisible(true);
  return v;
}
