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
  // Every machine measures alike: the project's fonts, a fallback font among them.
  qputenv("FONTCONFIG_FILE", VELMAR_FONTS_CONF);
  TestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
