/*
 * Keeps a modal dialog hidden until it is shown, then rechains its Tab order by position on
 * screen. The show handler hands the dialog to the ordering function, which collects the visible
 * fields, sorts them into rows and links neighbours.
 */
#include "base/ui/fielddialog.h"

#include <QLayout>
#include <QRect>
#include <algorithm>
#include <vector>

FieldDialog::FieldDialog(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent) {
  setObjectName(className);
  setWindowTitle(caption);
  setModal(true);
  hide();
}

void FieldDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  followscreenorder(this);
}

namespace {

// Tests the one bit, so Qt::StrongFocus and Qt::WheelFocus, which contain it, count too.
bool takestabfocus(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

// A field inside another (the line edit of a spin box) goes with it.
bool insidefield(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    if (takestabfocus(p)) return true;
  return false;
}

}  // namespace

void followscreenorder(QWidget* root) {
  // Positions are read below, so a pending layout must be applied first; otherwise the sort would
  // use stale geometry.
  if (root->layout()) root->layout()->activate();
  struct Field {
    QWidget* widget;
    QRect at;
  };
  std::vector<Field> fields;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!takestabfocus(w) || !w->isVisibleTo(root) || insidefield(w, root)) continue;
    fields.push_back({w, QRect(w->mapTo(root, QPoint(0, 0)), w->size())});
  }
  std::stable_sort(fields.begin(), fields.end(),
                   [](const Field& a, const Field& b) { return a.at.top() < b.at.top(); });
  // A row holds the fields that reach down beside its first one; within a row, left to right.
  for (size_t start = 0; start < fields.size();) {
    size_t end = start + 1;
    // Tops 10, 14 and 40 with a first bottom of 30: 14 joins the row, 40 starts the next unless
    // the second field reaches below 40.
    int bottom = fields[start].at.bottom();
    while (end < fields.size() && fields[end].at.top() < bottom)
      bottom = std::max(bottom, fields[end++].at.bottom());
    std::stable_sort(fields.begin() + qsizetype(start), fields.begin() + qsizetype(end),
                     [](const Field& a, const Field& b) { return a.at.left() < b.at.left(); });
    start = end;
  }
  for (size_t i = 1; i < fields.size(); ++i) QWidget::setTabOrder(fields[i - 1].widget, fields[i].widget);
}
