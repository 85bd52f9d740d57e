// The file-type association asked for on the command line ("56#&1" .. "56#&4").
#include <QTextStream>

#include "shell/tfelirat.h"

namespace tivra {

void TFelirat::RegisterAssociation(int which) {
  // Registering file types is not part of this build yet; say so instead of pretending.
  QTextStream(stderr) << "tivra: cannot associate " << AssociationExtension(which)
                      << ": file-type association is not available yet\n";
}

}  // namespace tivra
