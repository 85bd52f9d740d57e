// The editor: creates the main window, reads the personal settings once every window exists,
// and runs the message loop. A file-type association request ends the program at once.
#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "model/startup.h"
#include "model/texts.h"
#include "shell/tfelirat.h"

namespace {

QString ClassName(const std::exception& e) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  const QString out = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
  std::free(name);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt sets the C library's numeric locale from the environment; the player library needs "C".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Tivra"));
  QApplication::setApplicationVersion(QStringLiteral(TIVRA_VERSION));

  const tivra::CommandLine commandLine = tivra::ParseCommandLine(app.arguments().mid(1));
  std::unique_ptr<tivra::TFelirat> window;
  try {
    window = std::make_unique<tivra::TFelirat>(commandLine);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QApplication::applicationName(),
                          ClassName(e) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()) +
                              QLatin1Char('\n') + tivra::MessagePairLine1(72));
    return 1;
  }
  // The other windows are created here, in their fixed order, as their areas arrive; the
  // settings are read last, when every window exists.
  window->ReadPersonalSettings();
  if (commandLine.association != 0) {
    window->RegisterAssociation(commandLine.association);
    return 0;
  }
  window->show();
  return app.exec();
}
