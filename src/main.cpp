// The program block: the application title, the main window, then the dialogs (which the main
// window creates hidden, in their fixed order), and the message loop.
#include "app/client.h"
#include "app/ui/mainform.h"
#include "app/ui/velmarapplication.h"
#include "base/constants.h"
#include "platform/soundplayer.h"

int main(int argc, char** argv) {
  VelmarApplication app(argc, argv);
  QApplication::setApplicationName(constants::applicationtitle);
  Tmainform mainform(QApplication::applicationDirPath());
  mainform.client().setsoundplayer(mediasoundplayer());
  mainform.show();
  return app.exec();
}
