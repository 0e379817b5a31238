#pragma once
// Shows a dialog through the dialog seam, as the core asks for it, and runs the action once the
// dialog is up (the action presses its buttons); the result is the seam's.
#include <QTimer>
#include <functional>

#include "app/ui/qtdialogs.h"

template <class Fields>
bool rundialog(FieldDialog& d, Fields& fields, const std::function<void()>& action) {
  QtDialogs dialogs;
  dialogs.add(&d);
  QTimer::singleShot(0, &d, action);
  return dialogs.execDialog(fields);
}
