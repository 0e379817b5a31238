/*
 * Draws a channel's nicks as rows of a list view and reports presses and selections on them. The
 * delegate reads the look, the own nick and the row height from the list as it paints, so a new
 * theme needs a fresh layout and repaint but no new delegate. selectedentries and fitwidth take
 * the entries straight from the model.
 */
#include "chat/ui/nicklistbox.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "chat/nicklistmodel.h"
#include "platform/textmeasurer.h"

namespace {

class Nickdelegate : public QStyledItemDelegate {
 public:
  explicit Nickdelegate(Tnicklistbox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QStyle::State state = option.state;
    Nickdrawstate s;
    s.selected = state.testFlag(QStyle::State_Selected);
    // Enabled, active window and focus are the usual companions of a selection; any other flag
    // (a disabled list) counts as a further state.
    s.other = !state.testFlag(QStyle::State_Enabled);
    p->save();
    nicklistdrawitem(*p, option.rect, index.data().toString(), s, list_->mynick(), list_->look);
    p->restore();
  }

  // With uniform item sizes the view may use one row's hint for all rows, so the height must not
  // depend on the index.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {list_->viewport()->width(), list_->itemheight()};
  }

 private:
  Tnicklistbox* list_;
};

}  // namespace

Tnicklistbox::Tnicklistbox(NickListModel* model, std::function<QString()> mynick, QWidget* parent)
    : QListView(parent), mynick_(std::move(mynick)) {
  setObjectName("nicklist");
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new Nickdelegate(this));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, toQColor(look.backcolor));
  setPalette(pal);
  // fitwidth and selectedentries cast model() statically to NickListModel, so no other model type
  // may be set.
  setModel(model);
}

void Tnicklistbox::setnicklistlook(const Nicklistlook& newlook, int height) {
  look = newlook;
  // A height of 0 or less makes itemheight fall back to the font's height plus 4. The look and the
  // height must be stored before the layout below, which asks for the row height.
  itemheight_ = height;
  setFont(FontTextMeasurer::toQFont(FontSpec{look.font, look.fontsize}));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, toQColor(look.backcolor));
  setPalette(pal);
  // The rows take the new height.
  doItemsLayout();
  viewport()->update();
}

int Tnicklistbox::itemheight() const {
  if (itemheight_ > 0) return itemheight_;
  const QFontMetrics metrics(FontTextMeasurer::toQFont(FontSpec{look.font, look.fontsize}));
  return metrics.height() + 4;
}

int Tnicklistbox::fitwidth() const {
  const auto* nicks = static_cast<const NickListModel*>(model());
  if (!nicks || nicks->size() == 0) return -1;
  const QFontMetrics metrics(font());
  int widest = 0;
  for (int i = 0; i < nicks->size(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(nicks->entry(i)));
  int width = widest + 15;
  // With the widest entry at 100 the width is 115; 20 entries of 14 pixels need 280, so a list 200
  // high gets 127.
  if (metrics.height() * nicks->size() > height()) width += 12;
  return width;
}

QStringList Tnicklistbox::selectedentries() const {
  const auto* nicks = static_cast<const NickListModel*>(model());
  QStringList out;
  if (!nicks || !selectionModel()) return out;
  QModelIndexList rows = selectionModel()->selectedRows();
  // selectedRows promises no order, so the rows are sorted into list order.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (const QModelIndex& row : rows)
    if (row.row() < nicks->size()) out << nicks->entry(row.row());
  return out;
}

void Tnicklistbox::mousePressEvent(QMouseEvent* e) {
  const Qt::MouseButton button = e->button();
  // The base class updates the selection first, so a receiver of mousedown sees the selection this
  // press made.
  QListView::mousePressEvent(e);
  emit mousedown(button);
}
