// Auto-save, recent files, the closing question about a loaded video and the recovery journal.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "formats/saving.h"
#include "model/messagetemplates.h"
#include "model/texts.h"
#include "player/videopanel.h"
#include "player/videoplayer.h"
#include "shell/autosavefeature.h"
#include "shell/layoutfeature.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

// tfelirat_save.cpp
bool AutoSaveSubtitle(TFelirat& w, Messages* quiet);
bool SecondHasOwnFile(const SubtitleDocument& doc);
bool SaveSecondIntoOwnFile(TFelirat& w, Messages* messages, bool browseWithoutFile);
void AfterBackgroundSave(TFelirat& w, SubtitleSlot slot, const QString& encoding);

namespace {

constexpr int kTxAutoSaveMenu = 34;    // "Automatikus feliratmentés"
constexpr int kTxEvery5 = 35;          // "5 percenként", 36 and 37 the others
constexpr int kTxOff = 38;             // "ki"
constexpr int kTxClearHistory = 39;    // "Előzmények törlése"
constexpr int kTxAutoSavePage = 498;   // "Auto. mentés"
constexpr int kTxAddMinute = 499;      // "1 perc hozzáadása"
constexpr int kTxAutoSaveItem = 228;   // "Auto. mentés" in the activities menu
constexpr int kPairOpenFailed = 4;     // "Hiba a file megnyitásakor!" / "Valami nincs rendben a file-al!"
constexpr int kPairSureToQuit = 21;    // "Biztosan ki szeretne lépni?"
constexpr int kTxRecoveryQuestion = 1200;
constexpr int kTxAutoSaveFailed = 1201;
constexpr int kTxRecentButton = 1240;  // "Legutóbbi feliratok"
const QString kHeld = QStringLiteral("RecoveryHeld");

// What a save started by the timer would say; kept for the page instead of a dialog.
struct QuietMessages : Messages {
  QString last;
  void ShowLines(const QString&, MessageKind kind, const QString& l1, const QString& l2, const QString&) override {
    if (kind == MessageKind::Error) last = l2.isEmpty() ? l1 : l1 + QLatin1Char(' ') + l2;
  }
  void ShowMessage(const QString&, MessageKind kind, int number, const QStringList& args) override {
    if (kind == MessageKind::Error) last = QString::number(number) + QLatin1Char(' ') + args.join(QLatin1Char(' '));
  }
};

QString ExpectedSuffix(TimingMode mode) {
  return mode == TimingMode::Time ? QStringLiteral("srt") : QStringLiteral("sub");
}

}  // namespace

AutoSaveFeature* AutoSaveFeatureOf(TFelirat& w) {
  return w.findChild<AutoSaveFeature*>(QStringLiteral("autoSave"), Qt::FindDirectChildrenOnly);
}

AutoSaveFeature::AutoSaveFeature(TFelirat& window) : QObject(&window), w(window) {
  setObjectName(QStringLiteral("autoSave"));
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(1000);
  connect(Timer3, &QTimer::timeout, this, &AutoSaveFeature::Timer3Timer);
}

AutoSaveFeature::~AutoSaveFeature() {
  // The worker only touches its copy and the file; it is not left running past the window.
  if (pending_.done.valid()) pending_.done.wait();
}

void AutoSaveFeature::ShowCountdown() {
  if (autoido) autoido->setText(QString::number(clock.left()));
}

void AutoSaveFeature::ChooseInterval(int choice) {
  static const char* const kItems[] = {"MIamki", "MIam5", "MIam10", "MIam15"};
  QAction* item = w.findChild<QAction*>(QLatin1String(kItems[qBound(0, choice, 3)]));
  if (choice != 0 && clock.choice() == choice) return;  // already checked: nothing happens
  if (item) item->setChecked(true);
  clock.SetChoice(choice);
  QAction* MIautoment = w.findChild<QAction*>(QStringLiteral("MIautoment"));
  if (MIautoment) {
    MIautoment->setVisible(clock.running());
    MIautoment->setEnabled(clock.running());
  }
  if (clock.running()) {
    Timer3->start();
    w.pages->SetHidden(QStringLiteral("TSautomata"), false);
    w.pages->Page(QStringLiteral("TSautomata"));
  } else {
    Timer3->stop();
    w.pages->SetHidden(QStringLiteral("TSautomata"), true);
    w.pages->Select(QStringLiteral("TSintezo"));
  }
  WatchLayouts();
  FollowLayout();
  ShowCountdown();
}

void AutoSaveFeature::WatchLayouts() {
  if (watchingLayouts_) return;
  LayoutFeature* layouts = LayoutFeatureOf(w);
  if (!layouts) return;
  watchingLayouts_ = true;
  connect(layouts, &LayoutFeature::layoutSwitched, this, [this] { FollowLayout(); });
}

void AutoSaveFeature::FollowLayout() {
  TOthers* others = w.pages->others();
  const bool wide = clock.running() && w.pages->layout() == WindowLayout::Basic;
  if (!others || wide == widened_) return;
  widened_ = wide;
  const int by = wide ? kAutoSaveWidening : -kAutoSaveWidening;
  if (others->maximumWidth() < QWIDGETSIZE_MAX) others->setMaximumWidth(others->maximumWidth() + by);
  others->resize(others->width() + by, others->height());
}

void AutoSaveFeature::Timer3Timer() {
  const AutoSaveClock::Tick tick = clock.Step();
  ShowCountdown();
  if (tick == AutoSaveClock::Tick::Warn) w.pages->Select(QStringLiteral("TSautomata"));
  if (tick == AutoSaveClock::Tick::Save) SaveChangedSubtitles();
}

// Both subtitles in one go: the main one and a second one with unsaved texts, each into its own
// file. Only a subtitle with unsaved changes and a file of its own kind is written: the timer
// never asks for a name and never rewrites a file that is already up to date.
void AutoSaveFeature::SaveChangedSubtitles() {
  // The last expiry's write is still on its way: this one's changes wait for the next expiry, so
  // the same file is never written twice at once.
  if (WriteInFlight()) return;
  SubtitleDocument& doc = w.document;
  const bool main = !doc.SubtitleTitle.isEmpty() && doc.saveEnabled() && !doc.SubtitleFileName.isEmpty() &&
                    QFileInfo(doc.SubtitleFileName).suffix().toLower() == ExpectedSuffix(doc.timingMode());
  const bool second = doc.secondModified() && SecondHasOwnFile(doc);
  if (!main && !second) return;

  if ((main && !CanWriteFromSnapshot(doc, SubtitleSlot::Main)) ||
      (second && !CanWriteFromSnapshot(doc, SubtitleSlot::Second))) {
    // The save-time checks need the table itself: the whole save runs here, as a menu save would.
    if (main) {
      QuietMessages quiet;
      if (!AutoSaveSubtitle(w, &quiet)) ReportFailure(doc.SubtitleFileName, quiet.last);
    }
    if (second) {
      QuietMessages quiet;
      if (!SaveSecondIntoOwnFile(w, &quiet, false)) ReportFailure(doc.SecondFileName, quiet.last);
    }
    return;
  }

  // The window only copies the table; formatting and writing (the wait for the disk above all)
  // happen on the worker.
  PendingWrite p;
  p.main = main;
  p.second = second;
  p.mainPath = doc.SubtitleFileName;
  p.mainEncoding = doc.SubtitleEncoding;
  p.secondPath = doc.SecondFileName;
  p.secondEncoding = doc.SecondEncoding;
  p.mainEdits = doc.cds.MainEdits();
  p.secondEdits = doc.cds.SecondEdits();
  p.mode = int(doc.timingMode());
  auto snapshot = std::make_shared<const WriteSnapshot>(TakeWriteSnapshot(doc));
  // The files' turns are taken now, so a save from the menu before the worker is over waits for it
  // and its newer table lands last.
  auto turns = std::make_shared<std::vector<std::unique_ptr<FileWriteTurn>>>();
  if (main) turns->push_back(std::make_unique<FileWriteTurn>(p.mainPath));
  if (second && (!main || QFileInfo(p.secondPath).absoluteFilePath() != QFileInfo(p.mainPath).absoluteFilePath()))
    turns->push_back(std::make_unique<FileWriteTurn>(p.secondPath));
  p.done = std::async(std::launch::async, [this, snapshot, turns, main, second, mainTarget = WriteTarget{p.mainPath, p.mainEncoding},
                                           secondTarget = WriteTarget{p.secondPath, p.secondEncoding}]() mutable {
    WriteOutcome out;
    if (main) out.mainWritten = WriteSnapshotFile(*snapshot, SubtitleSlot::Main, mainTarget, &out.mainError);
    if (second) out.secondWritten = WriteSnapshotFile(*snapshot, SubtitleSlot::Second, secondTarget, &out.secondError);
    turns.reset();
    snapshot.reset();  // the copy's strings go here, not on the window's thread
    QMetaObject::invokeMethod(this, [this] { TakeOverWrite(); }, Qt::QueuedConnection);
    return out;
  });
  pending_ = std::move(p);
}

void AutoSaveFeature::WaitForWorker() {
  if (pending_.done.valid()) pending_.done.wait();
}

void AutoSaveFeature::FinishPendingWrite() { TakeOverWrite(); }

void AutoSaveFeature::TakeOverWrite() {
  if (!pending_.done.valid()) return;
  const WriteOutcome out = pending_.done.get();
  const PendingWrite p = std::move(pending_);
  pending_ = PendingWrite{};
  SubtitleDocument& doc = w.document;
  const bool sameMode = int(doc.timingMode()) == p.mode;
  // A table edited while the worker wrote stays modified: the file holds the copy, and the next
  // expiry writes the edits.
  if (p.main) {
    if (!out.mainWritten) ReportFailure(p.mainPath, out.mainError);
    else if (sameMode && doc.SubtitleFileName == p.mainPath && doc.cds.MainEdits() == p.mainEdits)
      AfterBackgroundSave(w, SubtitleSlot::Main, p.mainEncoding);
  }
  if (p.second) {
    if (!out.secondWritten) ReportFailure(p.secondPath, out.secondError);
    else if (sameMode && doc.secondLoaded && doc.SecondFileName == p.secondPath && doc.cds.SecondEdits() == p.secondEdits)
      AfterBackgroundSave(w, SubtitleSlot::Second, p.secondEncoding);
  }
}

void AutoSaveFeature::ReportFailure(const QString& path, const QString& reason) {
  w.statusBar()->showMessage(Tx(kTxAutoSaveFailed) + QLatin1Char(' ') + path +
                             (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')));
}

void AutoSaveFeature::RefreshRecentItems() {
  const QList<RecentFile>& recent = w.directory.recent;
  // The name is shown as it is: "&" would otherwise turn into a shortcut mark.
  auto shown = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
  for (int i = 0; i < kRecentFileCount; ++i) {
    const bool used = i < recent.size();
    const QString path = used ? recent[i].path() : QString();
    if (QAction* a = w.findChild<QAction*>(QStringLiteral("MIfile%1").arg(i + 1))) {
      a->setText(used ? shown(recent[i].title) : QString());
      a->setToolTip(path);
      a->setStatusTip(path);
      a->setVisible(used);
    }
    if (QAction* a = w.findChild<QAction*>(QStringLiteral("MIfile%1%1").arg(i + 1))) {
      a->setText(used ? shown(QDir::toNativeSeparators(path)) : QString());
      a->setStatusTip(path);
      a->setVisible(used);
    }
  }
  for (const char* name : {"MIclear", "MIclear2"})
    if (QAction* clear = w.findChild<QAction*>(QLatin1String(name))) clear->setEnabled(!recent.isEmpty());
}

void AutoSaveFeature::OpenRecent(int index) {
  if (index < 0 || index >= w.directory.recent.size()) return;
  const QString path = w.directory.recent[index].path();
  if (!QFileInfo(path).isFile()) {
    w.messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(kPairOpenFailed),
                           MessagePairLine2(kPairOpenFailed), path);
    return;
  }
  w.OpenSubtitleFile(path);
}

void AutoSaveFeature::ClearRecent() {
  w.directory.recent.clear();
  w.directoryChanged = true;
  RefreshRecentItems();
}

void AutoSaveFeature::StartJournal() {
  if (journal) return;
  const QString folder = w.paths.configFolder;
  // Work an earlier run left unsaved moves aside, so that this run's journal cannot replace it
  // before the user has answered.
  RecoveredWork found;
  if (ReadRecovery(folder, &found)) MoveRecovery(folder, QStringLiteral("Recovery"), kHeld);
  else RemoveRecovery(folder);
  journal = std::make_unique<RecoveryJournal>(w.document, folder);
  journal->CleanPoint();
  SubtitleDocument& doc = w.document;
  // Reading a file into the table is not an edit; the table it leaves is the new clean state.
  connect(&w, &TFelirat::subtitleOpening, this, [this] { journal->Pause(); });
  connect(&w, &TFelirat::subtitleOpened, this, [this] {
    journal->Resume();
    journal->CleanPoint();
  });
  connect(&w, &TFelirat::subtitleOpenAbandoned, this, [this] { journal->Resume(); });
  connect(&doc, &SubtitleDocument::timingModeChanged, this, [this] { journal->RecordMeta(); });
  // A save, or an operation that leaves nothing unsaved (a new subtitle, undo back to the file):
  // once the operation is over, the table is the clean state.
  connect(&doc, &SubtitleDocument::saveStateChanged, this, [this, &doc] {
    if (doc.saveEnabled() || journal->Paused()) return;
    QTimer::singleShot(0, this, [this, &doc] {
      // A save among the closing questions is over once the program has left: the journal is
      // gone by then and must not come back.
      if (!leftProgram && !doc.saveEnabled() && !journal->Paused()) journal->CleanPoint();
    });
  });
}

bool AutoSaveFeature::OfferRecovery() {
  const QString folder = w.paths.configFolder;
  RecoveredWork work;
  if (!ReadRecovery(folder, &work, kHeld)) {
    RemoveRecovery(folder, kHeld);
    return false;
  }
  // A work already open here with unsaved changes is asked about first, like any replacement.
  if (w.confirmReplaceSubtitle && !w.confirmReplaceSubtitle()) return false;
  Messages& m = w.messages();
  m.valasz = QStringLiteral("semmit");
  const QString name = work.meta.fileName.isEmpty() ? work.meta.title : work.meta.fileName;
  m.ShowLines(MessageCaption(10), MessageKind::Question, Tx(kTxRecoveryQuestion), name, TxHint(kTxRecoveryQuestion));
  const bool yes = m.valasz == answer::kYes;
  m.valasz.clear();
  if (!yes) {
    RemoveRecovery(folder, kHeld);
    return false;
  }
  journal->Pause();
  {
    const bool quiet = w.InternalUpdate;
    w.InternalUpdate = true;
    Q_EMIT w.timingModeSwitching();
    RestoreRecoveredWork(w.document, work);
    w.SetCaption(work.meta.title);
    w.ShowSecondText(work.meta.secondLoaded);
    w.SetupTimeEdits(w.document.timingMode());
    {
      const QSignalBlocker block(w.cbFps);
      w.cbFps->setCurrentText(w.document.rates.text());
    }
    w.InternalUpdate = quiet;
  }
  // The restored work goes on in the journal it came from.
  journal->Discard();
  MoveRecovery(folder, kHeld, QStringLiteral("Recovery"));
  journal->Adopt(work);
  journal->Resume();
  w.SetCurrentRow(1);
  w.ShowCurrentCue();
  return true;
}

void InstallAutoSave(TFelirat& w) {
  auto* f = new AutoSaveFeature(w);

  // Auto-save menu: four radio-like items, "ki" checked at first.
  auto* MIautomatamentes = new QMenu(w.menuFile);
  MIautomatamentes->setObjectName(QStringLiteral("MIautomatamentes"));
  BindText(MIautomatamentes, kTxAutoSaveMenu);
  auto* group = new QActionGroup(MIautomatamentes);
  const char* const names[] = {"MIam5", "MIam10", "MIam15", "MIamki"};
  for (int i = 0; i < 4; ++i) {
    QAction* a = MIautomatamentes->addAction(QString());
    a->setObjectName(QLatin1String(names[i]));
    a->setCheckable(true);
    group->addAction(a);
    BindText(a, i < 3 ? kTxEvery5 + i : kTxOff);
    const int choice = i < 3 ? i + 1 : 0;
    QObject::connect(a, &QAction::triggered, f, [f, choice] { f->ChooseInterval(choice); });
  }
  MIautomatamentes->actions().last()->setChecked(true);
  w.menuFile->insertMenu(w.fileMenuQuitSeparator, MIautomatamentes);

  // Recent files: four items above Quit, then the clearing of the history.
  w.menuFile->insertSeparator(w.fileMenuQuitSeparator);
  for (int i = 0; i < kRecentFileCount; ++i) {
    auto* a = new QAction(&w);
    a->setObjectName(QStringLiteral("MIfile%1").arg(i + 1));
    a->setShortcut(QKeySequence(QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key(Qt::Key_1 + i))));
    a->setShortcutContext(Qt::WindowShortcut);
    a->setVisible(false);
    QObject::connect(a, &QAction::triggered, f, [f, i] { f->OpenRecent(i); });
    w.AddFileMenuAction(a);
    w.addAction(a);  // the shortcut works while the menu is closed
  }
  auto makeClear = [&w, f](const char* name) {
    auto* a = new QAction(&w);
    a->setObjectName(QLatin1String(name));
    BindText(a, kTxClearHistory);
    QObject::connect(a, &QAction::triggered, f, &AutoSaveFeature::ClearRecent);
    return a;
  };
  w.AddFileMenuAction(makeClear("MIclear"));
  QObject::connect(w.menuFile, &QMenu::aboutToShow, f, &AutoSaveFeature::RefreshRecentItems);

  // The same four files by their whole path, under a button of the file tool bar.
  auto* PMfile = new QMenu(&w);
  PMfile->setObjectName(QStringLiteral("PMfile"));
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* a = PMfile->addAction(QString());
    a->setObjectName(QStringLiteral("MIfile%1%1").arg(i + 1));
    a->setVisible(false);
    QObject::connect(a, &QAction::triggered, f, [f, i] { f->OpenRecent(i); });
  }
  PMfile->addSeparator();
  PMfile->addAction(makeClear("MIclear2"));
  QObject::connect(PMfile, &QMenu::aboutToShow, f, &AutoSaveFeature::RefreshRecentItems);
  if (w.fileToolBar) {
    auto* SBfile = new QToolButton;
    SBfile->setObjectName(QStringLiteral("SBfile"));
    SBfile->setIcon(QIcon::fromTheme(QStringLiteral("document-open-recent"),
                                     w.style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    SBfile->setMenu(PMfile);
    SBfile->setPopupMode(QToolButton::InstantPopup);
    SBfile->setAutoRaise(true);
    BindText(SBfile, 0, kTxRecentButton);
    w.fileToolBar->addWidget(SBfile);
  }
  QObject::connect(&w, &TFelirat::subtitleOpened, f, &AutoSaveFeature::RefreshRecentItems);
  QObject::connect(&w.document, &SubtitleDocument::saved, f, &AutoSaveFeature::RefreshRecentItems);

  // The auto-save page: the countdown and one more minute.
  w.pages->Register({QStringLiteral("TSautomata"), kTxAutoSavePage, 0, PageGroup::Side,
                     [f] {
                       auto* page = new QWidget;
                       auto* layout = new QVBoxLayout(page);
                       f->autoido = new QLabel;
                       f->autoido->setObjectName(QStringLiteral("autoido"));
                       QFont big = f->autoido->font();
                       big.setPointSizeF(big.pointSizeF() * 2);
                       f->autoido->setFont(big);
                       f->autoido->setAlignment(Qt::AlignCenter);
                       auto* add = new QPushButton;
                       add->setObjectName(QStringLiteral("Bhozzaad1perc"));
                       BindText(add, kTxAddMinute);
                       QObject::connect(add, &QPushButton::clicked, f, [f] {
                         f->clock.AddMinute();
                         f->autoido->setText(QString::number(f->clock.left()));
                       });
                       layout->addWidget(f->autoido);
                       layout->addWidget(add);
                       layout->addStretch();
                       f->autoido->setText(QString::number(f->clock.left()));
                       return page;
                     },
                     80});
  w.pages->SetHidden(QStringLiteral("TSautomata"), true);
  auto* MIautoment = w.MITevekenysegek->addAction(QString());
  MIautoment->setObjectName(QStringLiteral("MIautoment"));
  BindText(MIautoment, kTxAutoSaveItem);
  MIautoment->setVisible(false);
  MIautoment->setEnabled(false);
  QObject::connect(MIautoment, &QAction::triggered, f, [&w] { w.pages->Show(QStringLiteral("TSautomata")); });

  // The start-up settings switch the timer on by the same operation as the menu.
  QObject::connect(&w, &TFelirat::personalSettingsApplied, f, [f](const PersonalSettings& s) {
    f->StartJournal();
    if (s.autoSave != 0) f->ChooseInterval(s.autoSave);
    f->WatchLayouts();
  });
  QObject::connect(&w, &TFelirat::firstActivation, f, [f] {
    if (f->journal) f->OfferRecovery();
  });

  // Leaving: after the questions about unsaved work, a loaded video asks once more.
  std::function<bool()> unsaved = w.closingQuestions;
  w.closingQuestions = [&w, f, unsaved] {
    // A write in flight ends first, so the questions see what is already in the files.
    f->FinishPendingWrite();
    const bool wasModified = w.document.saveEnabled();
    if (unsaved && !unsaved()) return false;
    if (w.document.options.MICbki || wasModified) return true;
    auto* panel = VideoPanelOf(w);
    if (!panel || !panel->isVisible() || !panel->player()->flags.Loaded) return true;
    Messages& m = w.messages();
    m.valasz = QStringLiteral("kilepes");
    m.ShowLines(MessageCaption(6), MessageKind::Question, MessagePairLine1(kPairSureToQuit));
    const bool stay = m.valasz == QLatin1String("nemlepki");
    m.valasz.clear();
    return !stay;
  };
  w.closeSteps.push_back([f] {
    f->Timer3->stop();
    f->FinishPendingWrite();
    f->leftProgram = true;
    if (f->journal) f->journal->Discard();
  });
  f->RefreshRecentItems();
}

}  // namespace tivra
