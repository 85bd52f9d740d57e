// Each area of the editor wires its menus, actions and hooks into the main window here, from a
// function in its own file: one line per area keeps this list the only shared place.
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"

namespace tivra {

void InstallFeatures(TFelirat& window) {
  InstallUndoAndBrowser(window);
}

}  // namespace tivra
