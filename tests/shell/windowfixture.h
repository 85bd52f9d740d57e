#pragma once
// The main window as the window tests use it: its settings files in a temporary folder, its
// messages recorded, shown, and the language back to Hungarian afterwards.
#include <QAction>
#include <QHash>
#include <QKeySequence>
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

  // The window's keys with the action that holds each; `clash` names two actions sharing one.
  QHash<QKeySequence, QString> Shortcuts(QString* clash) const {
    QHash<QKeySequence, QString> keys;
    for (QAction* a : w->findChildren<QAction*>()) {
      if (a->shortcut().isEmpty()) continue;
      if (keys.contains(a->shortcut()) && clash->isEmpty()) *clash = a->objectName() + " and " + keys.value(a->shortcut());
      keys.insert(a->shortcut(), a->objectName());
    }
    return keys;
  }
};

}  // namespace tivra::test
