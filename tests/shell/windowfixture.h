#pragma once
// The main window as the window tests use it: its settings files in a temporary folder, its
// messages recorded, shown, and the language back to Hungarian afterwards.
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "../cuetable.h"
#include "model/texts.h"
#include "recordingmessages.h"
#include "shell/commandtable.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/tkereses.h"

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

// Runs `step` on the browser once it is shown; a guard closes whatever modal window a failing
// step left open so the test never hangs.
inline void InBrowser(QWidget* owner, std::function<void(TKereses*)> step) {
  QTimer::singleShot(50, owner, [owner, step] {
    TKereses* browser = nullptr;
    for (TKereses* b : owner->findChildren<TKereses*>())
      if (b->isVisible()) browser = b;
    QVERIFY(browser);
    step(browser);
  });
  QTimer::singleShot(5000, owner, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
}

inline bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace tivra::test
