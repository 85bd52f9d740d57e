// Each area of the editor wires its menus, actions and hooks into the main window here, from a
// function in its own file: one line per area keeps this list the only shared place.
#include "shell/checks/checksfeature.h"
#include "shell/editingcommands.h"
#include "shell/tdownloadsub.h"
#include "shell/search/searchfeature.h"
#include "shell/textractsub.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"

namespace tivra {

void InstallSaving(TFelirat& window);            // tfelirat_save.cpp
void InstallVideoPlayer(TFelirat& window);       // tfelirat_video.cpp
void InstallSubtitleOpening(TFelirat& window);   // tfelirat_open.cpp
void InstallFileButtons(TFelirat& window);       // tfelirat_save.cpp
void InstallSettingsControls(TFelirat& window);  // tfelirat_settings.cpp
void InstallVerzioinfo(TFelirat& window);        // tverzioinfo.cpp
void InstallTiming(TFelirat& window);            // timing/timingpages.cpp
void InstallTextCleanup(TFelirat& window);       // cleanup/cleanupfeature.cpp
void InstallTwoPartPages(TFelirat& window);      // timing/twopartpages.cpp
void InstallLineBreaking(TFelirat& window);      // formatting/formattingfeature.cpp
void InstallAssociation(TFelirat& window);       // tfelirat_association.cpp
void InstallSecondSubtitle(TFelirat& window);    // secondsubtitle.cpp
void InstallAutoSave(TFelirat& window);          // tfelirat_autosave.cpp
void InstallOwnSettings(TFelirat& window);       // tbeallitas.cpp
void InstallLayouts(TFelirat& window);           // tfelirat_layout.cpp
void InstallViewOptions(TFelirat& window);       // tfelirat_view.cpp

void InstallFeatures(TFelirat& window) {
  InstallUndoAndBrowser(window);
  InstallSaving(window);
  InstallVideoPlayer(window);
  InstallEditing(window);
  InstallSubtitleOpening(window);
  InstallChecks(window);
  InstallTiming(window);
  InstallTwoPartPages(window);
  InstallTextCleanup(window);
  InstallLineBreaking(window);
  InstallSearch(window);
  // These join the menus, pages and tool bar of the features above.
  InstallFileButtons(window);
  InstallSettingsControls(window);
  InstallSecondSubtitle(window);  // after the saving questions it adds to
  InstallAutoSave(window);
  InstallOwnSettings(window);
  InstallLayouts(window);
  InstallViewOptions(window);
  InstallVerzioinfo(window);
  InstallMkvExtraction(window);
  InstallOnlineSubtitles(window);
  InstallAssociation(window);
}

}  // namespace tivra
