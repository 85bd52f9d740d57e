// Opening a video file named on the command line or dropped on the window.
#include <QTextStream>

#include "shell/tfelirat.h"

namespace tivra {

void TFelirat::OpenVideoFile(const QString& path) {
  // The player is not part of this build yet; say so instead of pretending.
  QTextStream(stderr) << "tivra: cannot open " << path << ": the video player is not available yet\n";
}

}  // namespace tivra
