// Tab order in the program's dialogs follows the fields' order on screen.
#include "base/ui/fielddialog.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "app/ui/dialogforms.h"

namespace {

// The widgets Tab visits from the first one, in the order it visits them.
std::vector<QWidget*> tabchain(QWidget* dialog) {
  std::vector<QWidget*> out;
  for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) && !w->focusProxy()) out.push_back(w);
  return out;
}

QRect placed(QWidget* w, QWidget* dialog) { return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()); }

}  // namespace

TEST(FieldDialog, TabFollowsTheFieldsOrderOnScreenInEveryDialog) {
  QWidget parent;
  for (FieldDialog* d : createdialogs(&parent)) {
    d->show();
    const std::vector<QWidget*> chain = tabchain(d);
    for (size_t i = 1; i < chain.size(); ++i) {
      const QRect a = placed(chain[i - 1], d), b = placed(chain[i], d);
      // The next field stands lower, or in the same row further right.
      const bool samerow = b.top() <= a.bottom() && a.top() <= b.bottom();
      EXPECT_TRUE(samerow ? b.left() > a.left() : b.top() > a.top())
          << d->objectName().toStdString() << ": " << chain[i - 1]->objectName().toStdString() << " before "
          << chain[i]->objectName().toStdString();
    }
    d->hide();
  }
}

TEST(FieldDialog, TheServerEditorTabsThroughItsFieldsTopDown) {
  QWidget parent;
  for (FieldDialog* d : createdialogs(&parent)) {
    if (d->objectName() != "Tsrvinfo") continue;
    d->show();
    QStringList names;
    for (QWidget* w : tabchain(d)) names << w->objectName();
    EXPECT_EQ(names, QStringList({"Edit27", "Edit25", "Edit26", "Edit28", "Edit1", "Edit2", "Edit29", "Memo1",
                                  "Button1", "Button2"}));
  }
}
