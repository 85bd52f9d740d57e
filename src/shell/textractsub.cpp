/*
 * Two modal dialogs that run mkvextract through TMkvExtractor. TExtractSub exports a described
 * track of the video to a chosen folder and can load the result. TMkvTrackList lists a Matroska
 * file's subtitle tracks through mkvmerge, extracts the chosen one next to the file and opens it.
 * Both poll the extractor with a 500 ms Timer1 through PollExport. An active timer is what marks
 * an export as running, and reject uses that to ask before closing. InstallMkvExtraction creates
 * both dialogs as children of the main window; ShowExtractSub then finds TExtractSub by its object
 * name.
 */
#include "shell/textractsub.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "model/texts.h"
#include "shell/owncolours.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"
#include "tools/mkvextraction.h"

namespace tivra {

namespace {

constexpr int kTxOpenMkv = 33;           // "Felirat megnyitása MKV file-ból"
constexpr int kTxExportCaption = 683;    // "Felirat exportálása"
constexpr int kTxFolder = 684;           // "Mentési könyvtár"
constexpr int kTxBrowse = 685;           // "..."
constexpr int kTxExport = 686;           // "Exportálás"
constexpr int kTxAbort = 687;            // "Megszakítás"
constexpr int kTxPause = 688;            // "Szünet"
constexpr int kTxResume = 689;           // "Folytatás"
constexpr int kTxClose = 690;            // "Bezárás"
constexpr int kTxLoadWhenDone = 691;     // "Betöltés, ha kész"
constexpr int kTxQueued = 692;           // "A kibontás elindult..."
constexpr int kTxExtracting = 693;       // "Kibontás"
constexpr int kTxAborted = 694;          // "Megszakítva."
constexpr int kTxPipeError = 695;        // "Pipe Error."
constexpr int kTxProcessError = 696;     // "Process Error."
constexpr int kTxExtracted = 697;        // "Kibontás: Kész"
constexpr int kTxError = 698;            // "Error."
constexpr int kTxDone = 699;             // "Done"
constexpr int kTxLoad = 700;             // "Betöltés"
constexpr int kTxExit = 701;             // "Kilépés"
constexpr int kCaptionError = 1;         // "Hiba!"
constexpr int kCaptionResult = 2;        // "Eredmény"
constexpr int kCaptionInformation = 3;   // "Információ"
constexpr int kCaptionWarning = 7;       // "Figyelmeztetés"
constexpr int kPairNoFolder = 76;        // "A mentési könyvtár nem létezik:"
constexpr int kPairNotText = 89;         // "A felirat beolvasása nem lehetséges." / "Nem karakter alapú file."
constexpr int kPairNoSubtitle = 90;      // "Nincs megnyitható felirat!"
constexpr int kPairAbortOnClose = 91;    // "A kibontási folyamat meg lesz szakítva!" / "Tényleg ki szeretne lépni?"
constexpr int kPairAlreadyLoaded = 92;   // "A file betöltése nem lehetséges!" / "Ez a felirat(file) már be van töltve:"
constexpr int kPairFileNotFound = 93;    // "File nem található:"
// Interval of Timer1 in each dialog: how often a running export's progress is read.
constexpr int kPollMs = 500;

// An error box whose first line is the "not found" text and whose second line is the missing name.
void ShowFileNotFound(Messages& m, const QString& what) {
  m.ShowLines(MessageCaption(kCaptionError), MessageKind::Error, MessagePairLine1(kPairFileNotFound), what);
}

QStatusBar* MakeStatusBar(QWidget* parent) {
  auto* bar = new QStatusBar(parent);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  return bar;
}

QTimer* MakeTimer(QObject* parent) {
  auto* t = new QTimer(parent);
  t->setObjectName(QStringLiteral("Timer1"));
  t->setInterval(kPollMs);
  return t;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  BindText(b, text);
  return b;
}

// An empty detail also clears the tool tip that an earlier error left on the bar.
void SetStatus(QStatusBar* bar, const QString& text, const QString& detail = QString()) {
  bar->showMessage(text);
  bar->setToolTip(detail);
}

// "Kibontás: 37% Szünet (movie_track3_eng.srt)" while the extractor runs.
QString RunningStatus(const TMkvExtractor& x, const QString& output) {
  return Tx(kTxExtracting) + QStringLiteral(": ") + QString::number(x.Progress()) + QStringLiteral("% ") +
         (x.Paused() ? Tx(kTxPause) : QString()) + QStringLiteral(" (") + QFileInfo(output).fileName() +
         QLatin1Char(')');
}

// One tick of Timer1: the running status, or, once the extractor has ended, the timer stops and
// the status tells the outcome (`doneText` for a success; a failed run shows "Error." with the
// extractor's last words as the detail). Every end but an abort beeps.
TMkvExtractor::Outcome PollExport(TMkvExtractor& x, QTimer* timer, QStatusBar* bar, const QString& output,
                                  int doneText) {
  using O = TMkvExtractor::Outcome;
  // While the process lives, only the status is refreshed and the timer keeps going.
  if (x.IsProcessActive()) {
    SetStatus(bar, RunningStatus(x, output));
    return O::Running;
  }
  // The timer stops before Finish, so no later tick polls an ended run a second time.
  timer->stop();
  const O outcome = x.Finish();
  if (outcome != O::Aborted) QApplication::beep();
  switch (outcome) {
    case O::Aborted: SetStatus(bar, Tx(kTxAborted)); break;
    case O::PipeError: SetStatus(bar, Tx(kTxPipeError)); break;
    case O::ProcessError: SetStatus(bar, Tx(kTxProcessError)); break;
    case O::Done: SetStatus(bar, Tx(doneText)); break;
    // Any other outcome, such as Failed, shows the extractor's last output line as the tool tip.
    default: SetStatus(bar, Tx(kTxError), x.LastOutputLine()); break;
  }
  return outcome;
}

// Closing while an export runs: Yes aborts it (true: the window may close), No keeps the window
// and the export.
bool AbortOnClose(Messages& m, QTimer* timer, TMkvExtractor* x) {
  // An inactive timer means no export runs, so the window may close without a question.
  if (!timer->isActive()) return true;
  m.valasz = QStringLiteral("extract");
  m.ShowLines(MessageCaption(kCaptionWarning), MessageKind::Question, MessagePairLine1(kPairAbortOnClose),
              MessagePairLine2(kPairAbortOnClose));
  // The reply comes back in m.valasz; any reply other than "igen" keeps the window and the export.
  if (m.valasz != QLatin1String("igen")) return false;
  // The timer is stopped first, so no tick reports the abort on a closing dialog.
  timer->stop();
  if (x) {
    x->Abort();
    x->Finish();
  }
  return true;
}

// Shows why an export did not start (a kept existing file needs no word: the user chose it).
void ReportStartError(Messages& m, QStatusBar* bar, const TMkvExtractor::Start& s, const QString& source,
                      const QString& folder) {
  using E = TMkvExtractor::StartError;
  // None, Busy and Declined show nothing.
  switch (s.error) {
    case E::None:
    case E::Busy:
    case E::Declined:
      break;
    case E::NoExtractor:
      ShowFileNotFound(m, QStringLiteral("mkvextract"));
      break;
    case E::NoSource:
      ShowFileNotFound(m, source);
      break;
    case E::NoFolder:
    case E::OutsideFolder:
      m.ShowLines(MessageCaption(kCaptionError), MessageKind::Error, MessagePairLine1(kPairNoFolder), folder);
      break;
    case E::NoTrackList:
    case E::TrackNotFound:
      // Problems with the track list go to the status bar, with the detail as the tool tip, not to
      // a message box.
      SetStatus(bar, Tx(kTxError), s.detail);
      break;
  }
}

}  // namespace

// Looks for the tools again at each call.
bool MkvExtractionAvailable() { return FindMkvExtractor().status; }

// ---- TExtractSub ------------------------------------------------------------------------------

TExtractSub::TExtractSub(TFelirat& window) : QDialog(&window), w_(window) {
  setObjectName(QStringLiteral("TExtractSub"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Ldirsub = new QLabel(this);
  Ldirsub->setObjectName(QStringLiteral("Ldirsub"));
  Edirsub = new QLineEdit(this);
  Edirsub->setObjectName(QStringLiteral("Edirsub"));
  // Wide enough for about 48 average characters of a path.
  Edirsub->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
  Ldirsub->setBuddy(Edirsub);
  Bdirsub = MakeButton(this, "Bdirsub", kTxBrowse);
  BExtract = MakeButton(this, "BExtract", kTxExport);
  BExtract->setDefault(true);
  BAbort = MakeButton(this, "BAbort", kTxAbort);
  // No fixed text: BindSwitchingText below names it from the pause state.
  BPause = new QPushButton(this);
  BPause->setObjectName(QStringLiteral("BPause"));
  Bclose = MakeButton(this, "Bclose", kTxClose);
  CBopen = new QCheckBox(this);
  CBopen->setObjectName(QStringLiteral("CBopen"));
  Lopen = new QLabel(this);
  Lopen->setObjectName(QStringLiteral("Lopen"));
  Lopen->setBuddy(CBopen);
  StatusBar1 = MakeStatusBar(this);
  Timer1 = MakeTimer(this);

  BindText(this, kTxExportCaption);
  BindText(Ldirsub, kTxFolder);
  BindText(Lopen, kTxLoadWhenDone);
  // Reads "Resume" only while an extractor exists and is paused, and "Pause" otherwise, including
  // before any export.
  BindSwitchingText(BPause, [this] { return extractor_ && extractor_->Paused() ? kTxResume : kTxPause; });

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Edirsub, 1);
  folderRow->addWidget(Bdirsub);
  auto* openRow = new QHBoxLayout;
  openRow->addWidget(CBopen);
  openRow->addWidget(Lopen);
  openRow->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BExtract, BPause, BAbort}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(Bclose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Ldirsub);
  layout->addLayout(folderRow);
  layout->addLayout(openRow);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  // Creation order put the abort button before the pause button; keyboard order follows the row.
  setTabOrder(BExtract, BPause);
  setTabOrder(BPause, BAbort);
  setTabOrder(BAbort, Bclose);
  connect(BExtract, &QPushButton::clicked, this, &TExtractSub::BExtractClick);
  connect(BPause, &QPushButton::clicked, this, &TExtractSub::BPauseClick);
  connect(BAbort, &QPushButton::clicked, this, &TExtractSub::BAbortClick);
  connect(Bdirsub, &QPushButton::clicked, this, &TExtractSub::BdirsubClick);
  // Close goes through reject, like Escape, so a running export is confirmed before the window
  // goes.
  connect(Bclose, &QPushButton::clicked, this, &TExtractSub::reject);
  connect(Timer1, &QTimer::timeout, this, &TExtractSub::Tick);
}

TExtractSub::~TExtractSub() = default;

// Returns false after an error box when mkvextract is not found; ShowExtractSub then does not show
// the dialog.
bool TExtractSub::Prepare(const QString& videoPath, const QString& trackDescription) {
  if (!MkvExtractionAvailable()) {
    ShowFileNotFound(w_.messages(), QStringLiteral("mkvextract"));
    return false;
  }
  // Re-enabled here because a run aborted on close never re-enables it.
  BExtract->setEnabled(true);
  videoPath_ = videoPath;
  description_ = trackDescription;
  Edirsub->setToolTip(trackDescription);
  // By default the export goes into the video's folder.
  Edirsub->setText(QFileInfo(videoPath).absolutePath());
  // "Load when done" starts unchecked at every preparation.
  CBopen->setChecked(false);
  // Loading the export replaces the subtitle: offered only when nothing unsaved would be lost.
  const bool offerOpen = !w_.document.saveEnabled();
  CBopen->setVisible(offerOpen);
  Lopen->setVisible(offerOpen);
  return true;
}

void TExtractSub::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A new extractor is made for each showing, unless an export is still running.
  if (!Timer1->isActive()) {
    extractor_ = std::make_unique<TMkvExtractor>(FindMkvExtractor(), &w_.messages());
    ReapplyText(BPause);
    SetStatus(StatusBar1, Tx(kTxResume));
  }
  // The own colours are taken again at each showing, so changed settings show.
  TakeOwnColours(this, w_.settings);
}

void TExtractSub::BExtractClick() {
  // Ignored without an extractor or while a process runs, so one click cannot start a second
  // export.
  if (!extractor_ || extractor_->IsProcessActive()) return;
  // Disabled during the export; on a start error it is enabled again below.
  BExtract->setEnabled(false);
  SetStatus(StatusBar1, QString());
  const QString folder = Edirsub->text().trimmed();
  const TMkvExtractor::Start s = extractor_->ExtractDescribed(description_, videoPath_, folder);
  if (s.error != TMkvExtractor::StartError::None) {
    ReportStartError(w_.messages(), StatusBar1, s, videoPath_, folder);
    BExtract->setEnabled(true);
    return;
  }
  output_ = s.output;
  // With "load when done" the track is read while it is written: the open afterwards is then
  // nearly free even for a very long subtitle.
  if (CBopen->isChecked()) extractor_->LoadAlong(w_.document);
  // The disabled button would hand the focus on to the abort button, where a second Enter would
  // end the export it just started.
  BPause->setFocus();
  // The direct Tick polls at once; the queued text set next stays until the following tick, 500 ms
  // later.
  Timer1->start();
  Tick();
  SetStatus(StatusBar1, Tx(kTxQueued));
}

void TExtractSub::Tick() {
  if (!extractor_) return;
  using O = TMkvExtractor::Outcome;
  const O outcome = PollExport(*extractor_, Timer1, StatusBar1, output_, kTxExtracted);
  if (outcome == O::Running) return;
  // The pause caption goes back to "Pause" once the run has ended.
  ReapplyText(BPause);
  // An abort has already re-enabled the button in BAbortClick.
  if (outcome == O::Done || outcome == O::Failed) BExtract->setEnabled(true);
  if (outcome != O::Done) return;
  Bclose->setFocus();
  if (!CBopen->isChecked()) return;
  // Absolute paths are compared, so an export written over the open subtitle file is refused
  // instead of reopened.
  if (QFileInfo(output_).absoluteFilePath() == QFileInfo(w_.document.SubtitleFileName).absoluteFilePath()) {
    w_.messages().ShowLines(MessageCaption(kCaptionError), MessageKind::Error, MessagePairLine1(kPairAlreadyLoaded),
                            MessagePairLine2(kPairAlreadyLoaded), output_);
  } else if (QFileInfo::exists(output_)) {
    // TakeLoad hands over what LoadAlong has read so far; it is owned only for the length of the
    // open.
    const std::unique_ptr<GrowingFileLoad> along = extractor_->TakeLoad();
    w_.OpenSubtitleFile(output_, QString(), along.get());
  }
}

// Pausing and resuming mean nothing without a running process.
void TExtractSub::BPauseClick() {
  if (!extractor_ || !extractor_->IsProcessActive()) return;
  if (extractor_->Paused()) extractor_->Resume();
  else extractor_->Pause();
  ReapplyText(BPause);
  // The status is refreshed at once to show or drop the pause word.
  Tick();
}

// Only a request: the timer keeps polling, and its next tick finds the end and reports it as
// aborted.
void TExtractSub::BAbortClick() {
  if (extractor_) extractor_->Abort();
  ReapplyText(BPause);
  BExtract->setEnabled(true);
}

void TExtractSub::BdirsubClick() {
  // A cancelled folder dialog returns an empty string, and the field is then kept.
  const QString folder = QFileDialog::getExistingDirectory(this, Tx(kTxFolder), Edirsub->text());
  if (!folder.isEmpty()) Edirsub->setText(folder);
}

void TExtractSub::reject() {
  // False means the user answered No, and the dialog stays open.
  if (!AbortOnClose(w_.messages(), Timer1, extractor_.get())) return;
  QDialog::reject();
}

// ---- TMkvTrackList ----------------------------------------------------------------------------

TMkvTrackList::TMkvTrackList(TFelirat& window) : QDialog(&window), w_(window) {
  setObjectName(QStringLiteral("TMkvTrackList"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  LB = new QListWidget(this);
  LB->setObjectName(QStringLiteral("LB"));
  // About 60 average characters wide and 8 lines tall.
  LB->setMinimumSize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 8);
  Bopen = MakeButton(this, "Bopen", kTxLoad);
  Bopen->setDefault(true);
  Bclose = MakeButton(this, "Bclose", kTxExit);
  StatusBar1 = MakeStatusBar(this);
  Timer1 = MakeTimer(this);
  BindText(this, kTxOpenMkv);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Bopen);
  buttons->addWidget(Bclose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LB, 1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(Bopen, &QPushButton::clicked, this, &TMkvTrackList::BopenClick);
  // A double click opens only while Open is enabled, so it cannot start a second extraction.
  connect(LB, &QListWidget::itemDoubleClicked, this, [this] {
    if (Bopen->isEnabled()) BopenClick();
  });
  connect(Bclose, &QPushButton::clicked, this, &TMkvTrackList::reject);
  connect(Timer1, &QTimer::timeout, this, &TMkvTrackList::Tick);
}

TMkvTrackList::~TMkvTrackList() = default;

// Returns false after a message when mkvmerge is missing or no subtitle track is found; the
// command then does not show the list.
bool TMkvTrackList::Fill(const QString& mkvPath) {
  LB->clear();
  // LBhidden runs parallel to LB's rows: LB shows the caption, and LBhidden holds the description
  // that is handed to the extractor.
  LBhidden.clear();
  mkvFile_ = mkvPath;
  const TMKVext tools = FindMkvExtractor();
  const TrackListResult r = ReadMatroskaTracks(tools.mkvmerge, mkvPath);
  if (r.error == TrackListError::ToolMissing) {
    ShowFileNotFound(w_.messages(), QStringLiteral("mkvmerge"));
    return false;
  }
  // A file that cannot be listed has, for the user, no subtitle to open either.
  const QList<MatroskaTrack> tracks = r.error == TrackListError::None ? r.info.SubtitleTracks() : QList<MatroskaTrack>();
  if (tracks.isEmpty()) {
    w_.messages().ShowLines(MessageCaption(kCaptionInformation), MessageKind::Info, MessagePairLine1(kPairNoSubtitle));
    return false;
  }
  for (const MatroskaTrack& t : tracks) {
    LB->addItem(TrackCaption(t));
    LBhidden << TrackDescriptionText(t);
  }
  // The first track is preselected, so Open works without a click.
  LB->setCurrentRow(0);
  Bopen->setEnabled(true);
  SetStatus(StatusBar1, QString());
  output_.clear();
  return true;
}

void TMkvTrackList::BopenClick() {
  const int row = LB->currentRow();
  // A missing selection, or a row with no matching description, does nothing.
  if (row < 0 || row >= LBhidden.size()) return;
  if (extractor_ && extractor_->IsProcessActive()) return;
  // Unlike TExtractSub, each extraction here gets its own extractor.
  extractor_ = std::make_unique<TMkvExtractor>(FindMkvExtractor(), &w_.messages());
  Bopen->setEnabled(false);
  // The track is written next to the Matroska file.
  const QString folder = QFileInfo(mkvFile_).absolutePath();
  const TMkvExtractor::Start s = extractor_->ExtractDescribed(LBhidden[row], mkvFile_, folder);
  if (s.error != TMkvExtractor::StartError::None) {
    ReportStartError(w_.messages(), StatusBar1, s, mkvFile_, folder);
    Bopen->setEnabled(true);
    return;
  }
  output_ = s.output;
  // The track is opened when it is done (unless it is pictures): read it while it is written.
  if (QFileInfo(output_).suffix().compare(QLatin1String("sup"), Qt::CaseInsensitive) != 0)
    extractor_->LoadAlong(w_.document);
  Timer1->start();
  Tick();
}

void TMkvTrackList::Tick() {
  if (!extractor_) return;
  using O = TMkvExtractor::Outcome;
  const O outcome = PollExport(*extractor_, Timer1, StatusBar1, output_, kTxDone);
  // An aborted run returns silently and leaves Open as it is.
  if (outcome == O::Running || outcome == O::Aborted) return;
  Bopen->setEnabled(true);
  if (outcome != O::Done) return;
  if (QFileInfo::exists(output_)) {
    if (QFileInfo(output_).suffix().compare(QLatin1String("sup"), Qt::CaseInsensitive) == 0) {
      // A picture-based track: written, but the editor cannot read it.
      w_.messages().ShowLines(MessageCaption(kCaptionResult), MessageKind::Info, MessagePairLine1(kPairNotText),
                              MessagePairLine2(kPairNotText));
    } else {
      const std::unique_ptr<GrowingFileLoad> along = extractor_->TakeLoad();
      w_.OpenSubtitleFile(output_, QString(), along.get());
    }
  }
  // After any successful run the list closes, whether the output was opened, refused or missing.
  accept();
}

void TMkvTrackList::reject() {
  if (!AbortOnClose(w_.messages(), Timer1, extractor_.get())) return;
  QDialog::reject();
}

// ---- Commands ---------------------------------------------------------------------------------

void ShowExtractSub(TFelirat& w, const QString& videoPath, const QString& trackDescription) {
  // Absent unless InstallMkvExtraction has created it; Prepare can also refuse, and then nothing
  // is shown.
  auto* dialog = w.findChild<TExtractSub*>(QStringLiteral("TExtractSub"));
  if (!dialog || !dialog->Prepare(videoPath, trackDescription)) return;
  dialog->exec();
}

namespace {

// MIopenMKVsub: a Matroska file from the program's browser, then its track list.
void OpenMkvSubtitleCommand(TFelirat& w, TMkvTrackList* list) {
  BrowserFeature* browser = BrowserFeatureOf(w);
  if (!browser) return;
  browser->request.BrowserMode = QStringLiteral("openmkv2");
  // The answer starts as "megnyitas"; after the browser closes, only "igen" together with an
  // existing file counts as a choice.
  w.messages().valasz = QStringLiteral("megnyitas");
  browser->kereses->exec();
  const QString chosen = browser->paths.MkvFileName;
  if (w.messages().valasz == QLatin1String("igen") && !chosen.isEmpty() && QFileInfo(chosen).isFile() &&
      list->Fill(chosen))
    list->exec();
  // Cleared after every run of the command, so the next one starts with no file or folder chosen.
  browser->paths.MkvFileName.clear();
  browser->paths.MkvFolder.clear();
}

}  // namespace

void InstallMkvExtraction(TFelirat& w) {
  // Owned by the main window and found later by its object name.
  new TExtractSub(w);
  auto* list = new TMkvTrackList(w);
  auto* MIopenMKVsub = new QAction(&w);
  MIopenMKVsub->setObjectName(QStringLiteral("MIopenMKVsub"));
  BindText(MIopenMKVsub, kTxOpenMkv);
  // Whether the tools exist is checked once at install; the menu item stays hidden without them.
  MIopenMKVsub->setVisible(MkvExtractionAvailable());
  w.AddFileMenuAction(MIopenMKVsub);
  QObject::connect(MIopenMKVsub, &QAction::triggered, &w, [&w, list] { OpenMkvSubtitleCommand(w, list); });
}

}  // namespace tivra
