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
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "chat/chatword.h"
#include "chat/mirccolor.h"
#include "platform/textmeasurer.h"

class AppDir;
class QPainter;
struct Chatbuffer;
struct Themevalues;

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

  // Fields. Colours are ColorValues; flags the bytes 0/1 of the view.
  int textright = 0, textleft = 0, texttop = 0, textbottom = 0;
  int firstvis = 0, lastvis = 0;
  int serverheight = 0, otherheight = 0, youheight = 0;
  Chatwords words;
  ColorValue backcolor = 0;
  QString youfont;
  ColorValue youcolor = 0;
  int yousize = 0;
  bool youbold = false, youitalic = false;
  QString otherfont;
  ColorValue othercolor = 0;
  int othersize = 0;
  bool otherbold = false, otheritalic = false;
  QString serverfont;
  ColorValue servercolor = 0;
  int serversize = 0;
  bool serverbold = false, serveritalic = false;
  ColorValue linkcolor = 0;
  ColorValue selectfontcolor = 0, selectbackcolor = 0;
  bool ignoremircbold = false, ignoremircunderline = false, ignoremircreverse = false,
       ignoremirctextcolor = false, ignoremircbackcolor = false;
  QImage tilebitmap, bgcache;
  bool tilestretch = false, tileon = false;
  QString tilename;
  int textscalex1 = 0, textscaley1 = 0, textscalex2 = 0, textscaley2 = 0;
  bool bgdirty = false;
  Chatscrollbar scrollbar;
  bool atbottom = true;
  int pagerows = 0, lastrow = 0;
  int resizeanchor = 0;
  QString linktext;
  bool islink = false, linksactive = false;
  QString linkkind;
  int linkfirst = 0, linklast = 0;
  bool drawdirect = false, drawlinkcolor = false;
  int highlightfirst = -1, highlightlast = 0;
  int selstartrun = -1, selstartx = 0, selendrun = -1, selendx = 0;
  bool selecting = false;
  QString seltext;
  int selstartchar = 0, selendchar = 0;
  QString themeerrors;
  QPointer<QObject> nicklist, textentry;  // not owned
  QString themename, themeauthor, themedescription;
  // The panel's Visible: the widget follows it when it is made.
  bool visible = true;
  // The theme editor's preview: clear fills it with its sample lines again.
  bool preview = false;

 signals:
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
  static FontSpec fontspec(const Runformat& f) {
    return FontSpec{f.fontname, f.size, f.bold, f.italic, f.underline};
  }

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
