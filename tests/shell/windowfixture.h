#pragma once
// The main window as the window tests use it: its settings files in a temporary folder, its
// messages recorded, shown, and the language back to Hungarian afterwards.
#include <QTemporaryDir>
#include <memory>

#include "../cuetable.h"
#include "model/texts.h"
#include "recordingmessages.h"
#include "shell/commandtable.h"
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

  // A new subtitle filled with cues in the test notation (see cuetable.h), the commands' enable
  // rules brought up to date.
  void Load(const QStringList& cues, TimingMode mode = TimingMode::Time, bool second = false) {
    w->NewSubtitle(mode);
    Fill(w->document, cues, mode, second);
    if (second) w->ShowSecondText(true);
    CommandRulesOf(*w).RefreshEnabled();
  }
  // A control of the window by its name (a warning names the missing one).
  template <class T>
  T* Find(const char* name) const {
    T* found = w->findChild<T*>(QLatin1String(name));
    if (!found) qWarning("no %s", name);
    return found;
  }
};

}  // namespace tivra::test
