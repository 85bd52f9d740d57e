#pragma once
// The main window as the window tests use it: its settings files in a temporary folder, its
// messages recorded, shown, and the language back to Hungarian afterwards.
#include <QTemporaryDir>
#include <memory>

#include "model/texts.h"
#include "recordingmessages.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra::test {

struct WindowFixture {
  QTemporaryDir dir;
  RecordingMessages messages;
  std::unique_ptr<TFelirat> w;

  WindowFixture() {
    ApplyLanguage(kHungarian);
    w = std::make_unique<TFelirat>();
    w->SetMessages(&messages);
    w->paths.configFolder = dir.path() + "/";
    w->paths.settingsIni = dir.filePath("Settings.ini");
    w->paths.directoryDat = dir.filePath("Directory.dat");
    w->show();
  }
  ~WindowFixture() { ApplyLanguage(kHungarian); }
};

}  // namespace tivra::test
