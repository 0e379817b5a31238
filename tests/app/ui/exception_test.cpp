/*
 * Checks that an exception thrown in an event handler does not escape from Qt's event delivery,
 * for both sent and posted events.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

namespace {

class Throwing : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      ++handled;
      throw std::runtime_error("handler failed");
    }
    return QObject::event(e);
  }
};

}  // namespace

TEST(AppException, AnExceptionEndsItsHandlerAndTheLoopGoesOn) {
  Throwing o;
  QEvent e(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&o, &e));
  QCoreApplication::postEvent(&o, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&o, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  // One sent and two posted events make three; the last is reached only if the exception before it
  // did not end processEvents().
  EXPECT_EQ(o.handled, 3);
}
