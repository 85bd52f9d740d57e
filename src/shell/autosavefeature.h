#pragma once
// Keeping the user's work: the auto-save timer with its menu and page, the recent files of the
// file menu and of the tool bar's recent-files button, the closing question about a loaded video,
// and the recovery journal that brings unsaved work back after a crash or a kill.
#include <QObject>
#include <QString>
#include <future>
#include <memory>

#include "model/autosaveclock.h"
#include "model/recoveryjournal.h"

class QAction;
class QLabel;
class QTimer;

namespace tivra {

class TFelirat;

// How far the basic layout's tool window grows while auto-save is on (its page is there).
inline constexpr int kAutoSaveWidening = 80;

class AutoSaveFeature : public QObject {
  Q_OBJECT
 public:
  explicit AutoSaveFeature(TFelirat& w);
  ~AutoSaveFeature() override;

  TFelirat& w;
  AutoSaveClock clock;
  QTimer* Timer3 = nullptr;
  QLabel* autoido = nullptr;
  std::unique_ptr<RecoveryJournal> journal;
  bool leftProgram = false;  // the program has left: the close steps ran

  // MIam5Click / MIam10Click / MIam15Click (choice 1..3) and MIamkiClick (0).
  void ChooseInterval(int choice);
  void Timer3Timer();
  // The eight recent-file items from the window's list: MIfile1..4 in the file menu, MIfile11..44
  // under the tool bar's recent-files button.
  void RefreshRecentItems();
  void OpenRecent(int index);  // 0-based
  void ClearRecent();          // MIclearClick, MIclear2Click

  // The auto-save's write runs on a worker thread from a copy of the table, one at a time; the
  // window takes over its outcome when it is over. True while it runs or its outcome waits.
  bool WriteInFlight() const { return pending_.done.valid(); }
  // Waits for a write in flight and takes over its outcome at once (leaving the program).
  void FinishPendingWrite();
  // Waits until the worker is done; its outcome still comes through the event loop.
  void WaitForWorker();
  // Follows the layout switches once the layouts exist (they are installed after this).
  void WatchLayouts();

  // Start-up: the journal is made once the configuration folder is known; unsaved work of an
  // earlier run is set aside until OfferRecovery has asked about it.
  void StartJournal();
  // Asks whether to restore the unsaved work set aside at start-up; true when it was restored.
  bool OfferRecovery();

 private:
  struct WriteOutcome {
    bool mainWritten = false, secondWritten = false;
    QString mainError, secondError;
  };
  // What the worker writes and what the table was when it was copied: the outcome only counts as
  // a save while the table is still that one.
  struct PendingWrite {
    bool main = false, second = false;
    QString mainPath, mainEncoding, secondPath, secondEncoding;
    quint64 mainEdits = 0, secondEdits = 0;
    int mode = 0;
    std::future<WriteOutcome> done;
  };

  void ShowCountdown();
  void SaveChangedSubtitles();
  void TakeOverWrite();
  void ReportFailure(const QString& path, const QString& reason);
  // The tool window is wider in the basic layout while auto-save is on.
  void FollowLayout();

  PendingWrite pending_;
  bool widened_ = false;
  bool watchingLayouts_ = false;
};

AutoSaveFeature* AutoSaveFeatureOf(TFelirat& w);

}  // namespace tivra
