// Opening a subtitle file named on the command line, dropped on the window or chosen from a menu.
#include <QTextStream>

#include "shell/tfelirat.h"

namespace tivra {

void TFelirat::OpenSubtitleFile(const QString& path) {
  // Reading subtitle files is not part of this build yet; say so instead of pretending.
  QTextStream(stderr) << "tivra: cannot open " << path << ": subtitle reading is not available yet\n";
}

}  // namespace tivra
