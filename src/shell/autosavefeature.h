#pragma once
// Keeping the user's work: the auto-save timer with its menu and page, the recent files of the
// file menu, the closing question about a loaded video, and the recovery journal that brings
// unsaved work back after a crash or a kill.
#include <QObject>
#include <QString>
#include <memory>

#include "model/autosaveclock.h"
#include "model/recoveryjournal.h"

class QAction;
class QLabel;
class QTimer;

namespace tivra {

class TFelirat;

class AutoSaveFeature : public QObject {
  Q_OBJECT
 public:
  explicit AutoSaveFeature(TFelirat& w);

  TFelirat& w;
  AutoSaveClock clock;
  QTimer* Timer3 = nullptr;
  QLabel* autoido = nullptr;
  std::unique_ptr<RecoveryJournal> journal;

  // MIam5Click / MIam10Click / MIam15Click (choice 1..3) and MIamkiClick (0).
  void ChooseInterval(int choice);
  void Timer3Timer();
  // The eight recent-file items from the window's list.
  void RefreshRecentItems();
  void OpenRecent(int index);  // 0-based
  void ClearRecent();          // MIclearClick

  // Start-up: the journal is made once the configuration folder is known; unsaved work of an
  // earlier run is set aside until OfferRecovery has asked about it.
  void StartJournal();
  // Asks whether to restore the unsaved work set aside at start-up; true when it was restored.
  bool OfferRecovery();

 private:
  void ShowCountdown();
};

AutoSaveFeature* AutoSaveFeatureOf(TFelirat& w);

}  // namespace tivra
