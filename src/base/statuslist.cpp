/*
 * Finishes each change in the model before newestChanged goes out, so a slot reads the new state.
 */
#include "base/statuslist.h"

void StatusList::addstatusline(const QString& text) {
  const int row = model_.rowCount();
  model_.insertRows(row, 1);
  model_.setData(model_.index(row), text);
  emit newestChanged();
}

void StatusList::clear() {
  model_.setStringList({});
  emit newestChanged();
}
