// The video player in the main window: the video panel above the grid, the video and timing
// menus, the command-line and drop hook for video files, and the player's share of closing.
#include <QComboBox>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <limits>

#include "player/videopanel.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"
#include "shell/windowmessages.h"
#include "shell/textractsub.h"
#include "shell/tfelirat_undo.h"

namespace tivra {

namespace {

// TimerFPS: after a video load the frame-rate box turns red for three ticks of a one-second
// timer, so the user sees that the rate was taken from the video.
class FpsFlash : public QObject {
 public:
  explicit FpsFlash(QComboBox* box) : QObject(box), box_(box), TimerFPS(new QTimer(this)) {
    TimerFPS->setObjectName(QStringLiteral("TimerFPS"));
    TimerFPS->setInterval(1000);
    QObject::connect(TimerFPS, &QTimer::timeout, this, [this] {
      if (--ticks_ > 0) return;
      TimerFPS->stop();
      ticks_ = kTicks;
      box_->setStyleSheet(QString());
    });
  }
  void Start() {
    ticks_ = kTicks;
    box_->setStyleSheet(QStringLiteral("QComboBox { background: #dd0000; color: white; }"));
    TimerFPS->start();
  }

 private:
  static constexpr int kTicks = 3;
  QComboBox* box_;
  QTimer* TimerFPS;
  int ticks_ = kTicks;
};

}  // namespace

VideoPanel* VideoPanelOf(TFelirat& w) { return w.findChild<VideoPanel*>(QStringLiteral("Pfilm")); }

void InstallVideoPlayer(TFelirat& w) {
  auto* messages = new WindowMessages(w);
  auto* panel = new VideoPanel(&w.document, messages, &w);
  panel->setObjectName(QStringLiteral("Pfilm"));
  QObject::connect(panel, &QObject::destroyed, [messages] { delete messages; });
  w.mainSplitter->insertWidget(0, panel);
  w.mainSplitter->setStretchFactor(0, 2);
  // Room for a picture that can be seen: the grid keeps the rest of the splitter.
  panel->setMinimumHeight(300);
  auto* fpsFlash = new FpsFlash(w.cbFps);
  panel->applyFpsValue = [&w, fpsFlash](const QString& measured) {
    const bool failed = w.ApplyFpsValue(measured);
    fpsFlash->Start();
    return failed;
  };
  panel->askVideoFile = [&w] {
    BrowserFeature* browser = BrowserFeatureOf(w);
    return browser ? browser->ChooseVideoFile() : QString();
  };
  panel->streams()->askFpsVideoFile = [&w] {
    BrowserFeature* browser = BrowserFeatureOf(w);
    return browser ? browser->ChooseFpsVideoFile() : QString();
  };
  // The subtitle streams' export items open the export window; without mkvextract they stay off.
  if (MkvExtractionAvailable()) {
    panel->streams()->SetSubtitleExtractor([&w](const QString& video, const QString& description) {
      ShowExtractSub(w, video, description);
    });
  }
  // The browser starts the next video browse in the folder of the video that plays; a video that
  // failed to open is forgotten (also one named on the command line).
  QObject::connect(panel, &VideoPanel::videoLoaded, &w, [&w](const QString& path) {
    if (BrowserFeature* browser = BrowserFeatureOf(w)) browser->SetVideoFile(path);
  });
  QObject::connect(panel, &VideoPanel::videoLoadFailed, &w, [&w] {
    if (BrowserFeature* browser = BrowserFeatureOf(w)) browser->SetVideoFile(QString());
  });

  // Menus: the video menu takes the panel's items; the timing items and the "+ 0.010 mp" option.
  for (QAction* a : panel->videoMenu()->actions()) w.menuVideo->addAction(a);
  w.menuVideo->addSeparator();
  w.menuVideo->addMenu(panel->subtitleMenu());
  if (w.MIBeallitasok) w.MIBeallitasok->addAction(panel->endAndNextGapAction());
  w.UpdateMenuVisibility();

  QObject::connect(w.racs, &QTableView::doubleClicked, panel, [panel] { panel->racsDblClick(); });
  QObject::connect(panel, &VideoPanel::gridFocusWanted, &w, [&w] { w.racs->setFocus(); });
  auto pausePlaying = [panel] {
    if (panel->player()->flags.Running) panel->PauseVideo(true);
  };
  QObject::connect(&w, &TFelirat::timingModeSwitching, panel, pausePlaying);
  QObject::connect(&w, &TFelirat::subtitleOpening, panel, pausePlaying);
  auto refresh = [panel](int row) {
    if (row == panel->tracker().current) panel->RefreshCueIfPaused();
  };
  QObject::connect(&w, &TFelirat::cueTimesEdited, panel, refresh);
  QObject::connect(&w, &TFelirat::cueTextEdited, panel, refresh);
  // Every change of a cue passes the grid's model (typing, commands, undo, batch passes, which
  // end with one reset): the cue on the picture is drawn again when it is among the rows.
  QObject::connect(w.gridModel, &QAbstractItemModel::dataChanged, panel,
                   [panel](const QModelIndex& from, const QModelIndex& to) {
                     panel->CueRowsEdited(from.row() + 1, to.row() + 1);
                   });
  QObject::connect(w.gridModel, &QAbstractItemModel::modelReset, panel,
                   [panel] { panel->CueRowsEdited(1, std::numeric_limits<int>::max()); });
  QObject::connect(panel, &VideoPanel::cueTimesWritten, &w, [&w] { w.ShowCurrentTimes(); });
  QObject::connect(&w, &TFelirat::languageApplied, panel, [panel] { panel->RetranslateTexts(); });
  QObject::connect(&w, &TFelirat::personalSettingsApplied, panel,
                   [panel](const PersonalSettings& s) { panel->SetStoredSubtitlePosition(s.subtitlePosition); });
  w.closeSteps.push_back([panel] { panel->ReleaseGraph(); });
}

void TFelirat::OpenVideoFile(const QString& path) {
  if (VideoPanel* panel = VideoPanelOf(*this)) panel->LoadVideo(path);
}

}  // namespace tivra
