#pragma once
// The undo controls of the main window and its own open/save browser TKereses.
#include <QObject>
#include <functional>

#include "formats/browser.h"
#include "shell/tkereses.h"

class QAction;
class QPushButton;
class QToolButton;

namespace tivra {

class TFelirat;

// The browser and the words it shares with its callers; lives as long as the main window.
class BrowserFeature : public QObject {
  Q_OBJECT
 public:
  explicit BrowserFeature(TFelirat& window);

  BrowserRequest request;
  FilePaths paths;
  TKereses* kereses;
  TKeresesSaveBrowser saveBrowser;  // what the save flow asks for a target
  // Opens the file chosen in mode "megnyitas2" as the second subtitle (set by that feature).
  std::function<void(const QString&)> openSecond;

  // The open command: the browser in mode "megnyitas"; a chosen file is opened when it closes.
  void OpenSubtitleCommand();
  // The open-video command: the browser in mode "avimeg"; the chosen file's full path, or empty
  // when the user went back or closed the window.
  QString ChooseVideoFile();
  // The frame-rate query: the browser in mode "allfps"; the chosen file's full path, or empty.
  QString ChooseFpsVideoFile();
  // What the browser remembers of the video the player holds (its folder is where the next
  // video browse starts); an empty path forgets it.
  void SetVideoFile(const QString& path);

 private:
  TFelirat& window_;
};

// Adds the undo command (MIundo, SBundo, Bundo, BundoMI) and routes the open command through the
// browser. Returns the browser feature, owned by the window.
BrowserFeature* InstallUndoAndBrowser(TFelirat& window);
// The window's browser feature, once installed.
BrowserFeature* BrowserFeatureOf(TFelirat& window);
// The undo command as the controls run it: quiet boxes, grid position kept, cue boxes refreshed.
void UndoCommand(TFelirat& window);

}  // namespace tivra
