// The test programs' entry: a Qt application for the fonts and the event loop, then the tests.
#include <gtest/gtest.h>

#ifdef VELMAR_WIDGET_TESTS
#include "app/ui/velmarapplication.h"
using TestApplication = VelmarApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
