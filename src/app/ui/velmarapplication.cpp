/*
 * Wraps Qt's event delivery in a try block, so an exception thrown by a handler is reported and
 * goes no further.
 */
#include "app/ui/velmarapplication.h"

#include <cstdio>
#include <exception>

void appexception(const char* message) {
  std::fprintf(stderr, "velmarirc: discarded exception: %s\n", message);
}

bool VelmarApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    appexception(e.what());
  } catch (...) {
    appexception("unknown exception");
  }
  // Reached only after an exception; the event counts as not handled.
  return false;
}
