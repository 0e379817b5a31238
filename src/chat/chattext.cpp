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
  settle();
  words.clear();
  paintfonts_.clear();
  scrollbar.visible = false;
  scrollbar.min = 0;
  scrollbar.max = 1;
  scrollbar.pagesize = 0;
  scrollbar.position = 1;
  scrollbarupdated();
  rewrap();
  firstvis = lastvis = 0;
  atbottom = true;
  pagerows = lastrow = 0;
  linktext.clear();
  linkkind.clear();
  islink = drawdirect = drawlinkcolor = selecting = false;
  highlightfirst = -1;
  selstartrun = selendrun = -1;
  selstartx = selendx = 0;
  if (preview) addsamplelines(*this);
  Resize();
  Paint();
}

int Tchattext::lineCount() const { return words.linecount(); }

QString Tchattext::lineText(int line) const {
  if (line < 0 || line >= words.linecount()) return {};
  QString text;
  for (int i = words.linefirst(line), end = words.lineend(line); i < end; ++i) text += words.text(i);
  return text;
}

void Tchattext::calclineheights() {
  // Bold and italic do not count: a line's height is that of its kind's face.
  serverheight = measurer_.height("Hello", FontSpec{serverfont, serversize});
  otherheight = measurer_.height("Hello", FontSpec{otherfont, othersize});
  youheight = measurer_.height("Hello", FontSpec{youfont, yousize});
}

Tchattext* createchatview(TextMeasurer& measurer, std::shared_ptr<Chatbuffer> chatbuffer,
                          std::function<bool()> closing, QObject* owner, const QString& themename,
                          QObject* nicklist, QObject* textentry, const Themeloader& loadtheme) {
  auto* v = new Tchattext(measurer, std::move(chatbuffer), std::move(closing), owner);
  v->visible = true;
  v->nicklist = nicklist;
  v->textentry = textentry;
  // The theme files' loader also repaints the text entry in the theme's colours.
  if (loadtheme) loadtheme(*v, themename);
  v->calclineheights();
  v->linksactive = true;
  for (const QString& error : v->themeerrors.split(QChar(1), Qt::SkipEmptyParts)) v->addline(0, error);
  return v;
}

std::unique_ptr<Tchattext> createservertext(TextMeasurer& measurer, std::function<bool()> closing,
                                            std::shared_ptr<Chatbuffer> chatbuffer) {
  auto v = std::make_unique<Tchattext>(measurer, std::move(chatbuffer), std::move(closing));
  v->visible = false;
  v->textscalex1 = 5;
  v->textscaley1 = 5;
  v->textscalex2 = 995;
  v->textscaley2 = 995;
  v->backcolor = colorvalues::btnface;
  for (QString* font : {&v->youfont, &v->otherfont, &v->serverfont}) *font = "terminal";
  for (int* size : {&v->yousize, &v->othersize, &v->serversize}) *size = 9;
  for (ColorValue* color : {&v->youcolor, &v->othercolor, &v->servercolor}) *color = colorvalues::btntext;
  v->linkcolor = colorvalues::rgb(29, 152, 6);
  v->selectfontcolor = colorvalues::highlighttext;
  v->selectbackcolor = colorvalues::highlight;
  v->calclineheights();
  v->linksactive = true;
  v->visible = true;
  return v;
}
