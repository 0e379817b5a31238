#pragma once
// The application object. An exception that escapes an event handler ends that handler and is
// discarded, so the message loop goes on; its message goes to standard error.
#include <QApplication>

class VelmarApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// Discards an exception's message (the application-wide handler).
void appexception(const char* message);
