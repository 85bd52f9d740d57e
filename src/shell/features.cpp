// Each area of the editor wires its menus, actions and hooks into the main window here, from a
// function in its own file: one line per area keeps this list the only shared place.
#include "shell/tfelirat.h"

namespace tivra {

void InstallSubtitleOpening(TFelirat& window);  // tfelirat_open.cpp

void InstallFeatures(TFelirat& window) {
  InstallSubtitleOpening(window);
}

}  // namespace tivra
