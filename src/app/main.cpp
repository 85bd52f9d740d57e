// The editor: creates the main window, reads the personal settings once every window exists,
// and runs the message loop. A file-type association request ends the program at once.
#include <QApplication>
#include <clocale>

#include "model/startup.h"
#include "shell/tfelirat.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt sets the C library's numeric locale from the environment; the player library needs "C".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Tivra"));
  QApplication::setApplicationVersion(QStringLiteral(TIVRA_VERSION));

  const tivra::CommandLine commandLine = tivra::ParseCommandLine(app.arguments().mid(1));
  tivra::TFelirat window(commandLine);
  // The other windows are created here, in their fixed order, as their areas arrive.
  window.ReadPersonalSettings();
  if (commandLine.association != 0) {
    window.RegisterAssociation(commandLine.association);
    return 0;
  }
  window.show();
  return app.exec();
}
