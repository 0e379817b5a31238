#pragma once
// The chat text view: every line it was given, as runs of one format each; their layout,
// scrolling and drawing. A widget of the UI shows it (chat/ui/); this object holds no widget.
//
// The view's pixels are `screen`, an image the widget copies in its paint event. What the view
// draws "straight onto the view" goes into that image, followed by `changed`, so the widget
// shows it at its next paint. While no widget shows the view (setonscreen false) nothing is
// drawn at all, but the layout and the scroll state are kept as if it were.
//
// With coalescing on (the widget turns it on), a drawing is not made when it is asked for but
// noted; the notes are drawn at the next screen frame (flushframe), the scroll bar's changes
// signalled then too. A burst of lines thus costs one composition a frame, and what the frame
// shows is exactly what drawing each line at once would have left.
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "chat/chatword.h"
#include "chat/mirccolor.h"
#include "chat/themevalues.h"
#include "platform/textmeasurer.h"

class AppDir;
class QPainter;
class Tchattext;
struct Chatbuffer;

// The link state: the token under the pointer at the last move, and the runs drawn in the link
// colour. kind: "web", "channel", "nick", "xdcc" or "wav".
struct Chatlink {
  QString linktext;
  bool islink = false;
  QString linkkind;
  int linkfirst = 0, linklast = 0;
  int highlightfirst = -1, highlightlast = 0;  // highlightfirst -1: none
};

// The selection being dragged: start and end run (-1 none) with the pointer's x; the characters
// (1-based, inside the first and last run) as the drawing counts them; the text of the last one.
struct Chatselection {
  int selstartrun = -1, selstartx = 0, selendrun = -1, selendx = 0;
  bool selecting = false;
  QString seltext;
  int selstartchar = 0, selendchar = 0;
};

// Acts on a press on a link of a view whose links are active. link is the view's link state; the
// handler may change its text. Returns false when the press goes on as any other press (the own
// nick starts a selection).
class Linkhandler {
 public:
  virtual ~Linkhandler() = default;
  virtual bool linkpressed(Tchattext& view, Chatlink& link, Qt::MouseButton button) = 0;
};

// The view's vertical scroll bar, as a model the widget mirrors.
struct Chatscrollbar {
  int min = 0;
  int max = 1;
  int position = 1;
  int pagesize = 0;
  bool visible = false;
  // The scroll bar keeps its position within its range: no further than the last page.
  void setposition(int p);
};

class Tchattext : public QObject {
  Q_OBJECT
 public:
  explicit Tchattext(TextMeasurer& measurer, QObject* parent = nullptr);
  // chatbuffer: the image shared by all views (a new one when null). closing: true once shutdown
  // has begun; the view then draws nothing.
  Tchattext(TextMeasurer& measurer, std::shared_ptr<Chatbuffer> chatbuffer, std::function<bool()> closing,
            QObject* parent = nullptr);
  ~Tchattext() override;

  // kind: 0 server or information text, 1 another user's text, 2 the user's own text.
  void addline(int kind, const QString& text);
  void clear();

  // What the view holds, line by line, without control codes (for copying and for tests).
  int lineCount() const;
  // Every line the view was given since it was made, those that went for the bound too.
  qint64 linesadded() const { return linesadded_; }
  // The most the view keeps, in bytes of its runs: past it the oldest lines go, half of what it
  // holds at a time. The default keeps far more than a day of chat in a busy channel (some 150,000
  // lines of ordinary length); a server that floods a view can no longer fill the memory. 0: no
  // bound.
  static constexpr std::size_t defaultbound = std::size_t(32) << 20;
  void setbound(std::size_t bytes) { bound_ = bytes; }
  std::size_t bound() const { return bound_; }
  QString lineText(int line) const;

  static void mirccolor(const QString& code, ColorValue& color) { ::mirccolor(code, color); }
  void calclineheights();

  // Layout (chatlayout.cpp).
  void rewrap();
  void layoutwords(int first, int last);

  // Painting and scrolling (chatpaint.cpp, chatscroll.cpp).
  void paintbackground(int left, int top, int right, int bottom);
  // The picture file into `tilebitmap`; false when it cannot be read.
  bool loadtile(const QString& path);
  // Theme files (themefile.cpp): the named theme from the themes folder of dir (the built-in one
  // without a file) into the view, its text entry and its nick list; what the platform cannot show
  // is reported in themeerrors, byte 1 after each.
  void loadtheme(const QString& name, const AppDir& dir);
  void settheme(const Themevalues& values);
  void drawwords(int first, int last);
  void drawwordsdirect(int first, int last);
  void updatescrollbar();
  void scrollbarscroll(int& position);
  void Paint();
  // The view got a new size (the widget's resize), then the resize handler.
  void Resize(int width, int height);
  void Resize();

  // The widget's side.
  int width() const { return width_; }
  int height() const { return height_; }
  bool onscreen() const { return onscreen_; }
  void setonscreen(bool on);
  const QImage& screen() const { return screen_; }
  // The whole view waits for Paint (after a resize or a show), as after an invalidation.
  bool paintpending() const { return paintpending_; }
  // The user moved the scroll bar to position: the scroll event, then the one that ends a scroll.
  void scrollto(int position);
  Chatbuffer& chatbuffer() { return *chatbuffer_; }
  std::shared_ptr<Chatbuffer> sharedchatbuffer() const { return chatbuffer_; }
  bool isclosing() const { return closing_ && closing_(); }

  // Drawing paced to screen frames (see the top of this file).
  void setcoalescing(bool on);
  bool coalescing() const { return coalescing_; }
  // Draws what waits, now, and signals the scroll bar's changes.
  void flushframe();
  bool framepending() const { return !pending_.empty() || scrollbarpending_; }

  // The theme's values (one object; the margins kept within 0 to 1000). settheme also themes the
  // view's text entry and nick list.
  const Themevalues& theme() const { return theme_; }
  const QString& themename() const { return themename_; }
  void setthemename(const QString& name) { themename_ = name; }
  // The errors of the last theme load, each ended by the byte 1.
  const QString& themeerrors() const { return themeerrors_; }
  void setthemeerrors(const QString& errors) { themeerrors_ = errors; }
  // The controls themed with the view (not owned; null for none).
  void setthemed(QObject* nicklist, QObject* textentry);
  QObject* nicklist() const { return nicklist_; }
  QObject* textentry() const { return textentry_; }

  // The text area and what the last drawing showed.
  int textleft() const { return textleft_; }
  int textright() const { return textright_; }
  int texttop() const { return texttop_; }
  int textbottom() const { return textbottom_; }
  int firstvis() const { return firstvis_; }
  int lastvis() const { return lastvis_; }
  int serverheight() const { return serverheight_; }
  int otherheight() const { return otherheight_; }
  int youheight() const { return youheight_; }
  int pagerows() const { return pagerows_; }
  int lastrow() const { return lastrow_; }
  bool atbottom() const { return atbottom_; }
  const Chatwords& words() const { return words_; }
  const Chatscrollbar& scrollbar() const { return scrollbar_; }
  // The background is prepared again at the next drawing (a new picture, stretch or margin).
  void setbgdirty() { bgdirty_ = true; }
  const QImage& tilebitmap() const { return tilebitmap_; }

  // Links, selection and the mouse (chatmouse.cpp). Buttons and x, y in view pixels as the
  // widget's mouse events give them; buttons: those held after the event.
  const Chatlink& link() const { return link_; }
  const Chatselection& selection() const { return selection_; }
  // A selection as dragging makes one, drawn at the next repaint.
  void setselection(const Chatselection& s) { selection_ = s; }
  bool linksactive() const { return linksactive_; }
  void setlinksactive(bool on) { linksactive_ = on; }
  // Presses on links act through the handler (none: links only highlight).
  void setlinkhandler(Linkhandler* handler) { linkhandler_ = handler; }
  void chatmousedown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
  void chatmousemove(Qt::MouseButtons buttons, int x, int y);
  void chatmouseup(Qt::MouseButton button, int x, int y);
  void cmmouseleave();
  // The token under the point: the link state and the pointer shape.
  void hittestlink(int x, int y);
  // The hand over a link, else the arrow.
  bool pointerhand() const { return pointerhand_; }

  // The panel's Visible: the widget follows it when it is made.
  bool visible() const { return visible_; }
  void setvisible(bool on) { visible_ = on; }
  // The theme editor's preview: clear fills it with its sample lines again, the right button
  // samples colours.
  bool preview() const { return preview_; }
  void setpreview(bool on) { preview_ = on; }

 signals:
  // A selection was made: its text, lines ended by LF, for the clipboard.
  void selectioncopied(const QString& text);
  // The preview's right button sampled this colour from the view's own pixels.
  void colorsampled(ColorValue color);
  // A right click on the text that did nothing else, at x, y of the view: the window's menu.
  void contextrequested(const QPoint& at);
  // The pointer's shape changed (pointerhand).
  void pointerchanged();
  // Pixels of screen changed.
  void changed(const QRect& area);
  // Range, page, position or visibility of the scroll bar changed ("repainted").
  void scrollbarchanged();
  // The scroll-bar update moves the keyboard focus now; the UI knows where to.
  void focusrequest();
  // The panel's resize event.
  void resized();
  // A frame was drawn (flushframe).
  void framedone();

 private:
  struct Format;
  // The advances of the long run being cut, kept while its pieces are taken off: [begin, end) of
  // the line, without its control codes.
  struct Longrun {
    qsizetype begin = -1, end = -1;
    FontSpec spec;
    Textadvances advances;
  };
  void cutline(int kind, const QString& line);
  // The oldest lines go, so that the newest half of the runs stays; indices and rows move down.
  void dropoldest();
  qsizetype cutrun(QStringView text, qsizetype at, const FontSpec& spec, Longrun& longrun, int& width);
  void applycode(QStringView& run, Format& current, const Format& base) const;
  int anchortop(int anchor) const;
  int fallbackanchor() const;
  int rowrun(int row) const;
  void newlineatbottom(int last);
  void composebegin();
  void copytextarea();
  void copyall();
  int painttop() const;
  // One past the last run from first (up to last) whose bottom lies within the text area when
  // the run `reference` sits at its top.
  int fitend(int first, int last, int reference) const;
  // Draws the runs [first, end) with reference at the top; returns where. Runs well inside hole
  // (by their height all round, so that no part of a letter leaves it) are left out.
  QRect drawrange(QPainter* p, int first, int end, int reference, bool linkcolored, const QRect& hole = {});
  void drawpiece(QPainter* p, int run, const QString& text, int x, int top, int width, bool selected,
                 bool linkcolored);
  QRect textarea() const;

  // Coalescing (chatframe.cpp). A drawing noted for the next frame: a composition of runs
  // [first, end) on the chatbuffer copied to `area` of the screen, or runs drawn straight onto it.
  struct Drawing {
    bool direct = false;
    int first = 0, end = 0;
    int reference = 0;  // the run at the top of the text area
    bool linkcolored = false;
    QRect area;
  };
  bool deferring() const;
  // Immediate drawing and changes of the geometry first draw what waits, in order.
  void settle();
  void note(const Drawing& d);
  void scrollbarupdated();
  void scheduleframe();
  void replay(const Drawing& d, const QRect& hole, QRect& changed);
  void drawselection(QPainter* p, int run, int top, int& phase);
  // Mouse (chatmouse.cpp). The run under the point by the link test (3 pixels left and 5 right of
  // every run do not count) or the selection test; -1 none.
  int runat(int x, int y, bool linktest) const;
  void sampleat(int x, int y);
  // The selection's characters as the drawing counts them, and its text.
  void countselection();
  QString selectiontext() const;
  // Runs of the link straight onto the view, in the link colour or their own.
  void drawlinkruns(int first, int last, bool linkcolored);
  static FontSpec fontspec(const Runformat& f) {
    return FontSpec{f.fontname, f.size, f.bold, f.italic, f.underline};
  }

  // The view's state, in the groups the rest of the system reads.
  Themevalues theme_;
  QString themename_, themeerrors_;
  QPointer<QObject> nicklist_, textentry_;
  int textright_ = 0, textleft_ = 0, texttop_ = 0, textbottom_ = 0;
  int firstvis_ = 0, lastvis_ = 0;
  int serverheight_ = 0, otherheight_ = 0, youheight_ = 0;
  Chatwords words_;
  QImage tilebitmap_, bgcache_;
  bool bgdirty_ = false;
  Chatscrollbar scrollbar_;
  bool atbottom_ = true;
  int pagerows_ = 0, lastrow_ = 0;
  int resizeanchor_ = 0;
  Chatlink link_;
  bool linksactive_ = false;
  Linkhandler* linkhandler_ = nullptr;
  bool pointerhand_ = false;
  // A link is being redrawn straight on the view; runs are drawn in the link colour.
  bool drawdirect_ = false, drawlinkcolor_ = false;
  Chatselection selection_;
  // Where the press that began the selection was: a release there copies nothing.
  QPoint pressat_;
  bool dragged_ = false;
  // The last press did what it does (a link, the corner, a colour): its release opens no menu.
  bool pressconsumed_ = true;
  bool visible_ = true;
  bool preview_ = false;
  std::size_t bound_ = defaultbound;
  qint64 linesadded_ = 0;

  TextMeasurer& measurer_;
  std::shared_ptr<Chatbuffer> chatbuffer_;
  std::function<bool()> closing_;
  int width_ = 600, height_ = 600;
  bool onscreen_ = false;
  bool paintpending_ = false;
  QImage screen_;
  // The painter's font and pen: set only when a run's differ; the first run of a drawing sets them.
  struct Paintfont {
    QFont font;
    int ascent = 0;
  };
  QHash<FontSpec, Paintfont> paintfonts_;
  FontSpec paintspec_;
  int paintformat_ = -1;
  ColorValue paintpen_ = 0;
  bool paintspecset_ = false;
  int paintascent_ = 0;

  bool coalescing_ = false;
  std::vector<Drawing> pending_;
  // What a noted composition holds so far: the runs [first, end) with first at the top.
  int composedfirst_ = 0, composedend_ = 0;
  bool scrollbarpending_ = false;
  bool pacing_ = false;  // what is noted now comes from a new line
  QTimer frametimer_;
  QElapsedTimer lastframe_;
  qint64 framecost_ = 0;  // nanoseconds the last frame took
};

// The view of a chat window: themed, with its window's nick list (null for none) and text entry.
// loadtheme reads the named theme into the view (and its entry and list) and repaints the entry;
// An empty loader leaves the view's zero values.
using Themeloader = std::function<void(Tchattext& view, const QString& themename)>;
Tchattext* createchatview(TextMeasurer& measurer, std::shared_ptr<Chatbuffer> chatbuffer,
                          std::function<bool()> closing, QObject* owner, const QString& themename,
                          QObject* nicklist, QObject* textentry, const Themeloader& loadtheme);

// The view of the Server Msgs. page, set up with its fixed look. It makes the shared chatbuffer
// when none is given; the other views can take it from there (sharedchatbuffer).
std::unique_ptr<Tchattext> createservertext(TextMeasurer& measurer, std::function<bool()> closing = {},
                                            std::shared_ptr<Chatbuffer> chatbuffer = {});

// Changes some of the view's theme values: change(values), then settheme.
template <class Change>
void settheme(Tchattext& view, Change change) {
  Themevalues values = view.theme();
  change(values);
  view.settheme(values);
}
