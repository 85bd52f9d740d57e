// Undo controls and the program's own browser in the main window.
#include "shell/tfelirat_undo.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "model/undo.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {
constexpr int kTxUndo = 251;  // "Visszavonás"
}  // namespace

// The feature is a child of the window, so the window owns it, and it builds the browser on its
// own request and paths, so what the browser writes there is what the choose methods read back.
BrowserFeature::BrowserFeature(TFelirat& window)
    : QObject(&window),
      kereses(new TKereses(request, paths, window.messages(), &window)),
      saveBrowser(*kereses, request),
      window_(window) {
  // BrowserFeatureOf finds the feature by this name among the window's direct children, so
  // renaming it breaks that lookup.
  setObjectName(QStringLiteral("browserFeature"));
  kereses->setDocument(&window.document);
  kereses->setMessagesSource([&window]() -> Messages& { return window.messages(); });
  kereses->setTimingMode(window.document.timingMode());
  // In mode "megnyitas2" the chosen file goes to the openSecond callback, if one is set, and the
  // main subtitle is left as it is. In any other mode it is marked opened and opened in the
  // window.
  connect(kereses, &TKereses::openSubtitleRequested, this, [this] {
    request.openPending = false;
    if (request.BrowserMode == QLatin1String("megnyitas2")) {
      if (openSecond) openSecond(paths.SecondFileName);
      return;
    }
    request.subtitleOpened = true;
    window_.OpenSubtitleFile(paths.SubtitleFileName);
  });
  connect(&window, &TFelirat::languageApplied, kereses, &TKereses::ApplyLanguage);
}

// Each open resets the mode and flags left by an earlier browse, and reads the remember switch at
// call time, so a later toggle counts.
void BrowserFeature::OpenSubtitleCommand() {
  request.BrowserMode = QStringLiteral("megnyitas");
  request.BrowserSubtitle = QStringLiteral("1");
  request.secondTypeOnly = false;
  request.rememberFolder = window_.document.options.MIremember;
  kereses->exec();
}

QString BrowserFeature::ChooseVideoFile() {
  request.BrowserMode = QStringLiteral("avimeg");
  request.rememberFolder = window_.document.options.MIremember;
  kereses->exec();
  // The browser turns the mode into "true" only when a video was chosen.
  return request.BrowserMode == QLatin1String("true") ? paths.VideoFileName : QString();
}

QString BrowserFeature::ChooseFpsVideoFile() {
  request.BrowserMode = QStringLiteral("allfps");
  request.rememberFolder = window_.document.options.MIremember;
  kereses->exec();
  // The mode itself becomes the chosen file, or "nem" when none was chosen.
  const QString mode = request.BrowserMode;
  return mode == QLatin1String("nem") || mode == QLatin1String("allfps") ? QString() : mode;
}

// An empty path clears the name and folder and marks no video open; "/v/a.avi" gives the folder
// "/v".
void BrowserFeature::SetVideoFile(const QString& path) {
  request.videoOpen = !path.isEmpty();
  paths.VideoFileName = path;
  paths.VideoFolder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// Returns nullptr until InstallUndoAndBrowser has made the feature.
BrowserFeature* BrowserFeatureOf(TFelirat& window) {
  return window.findChild<BrowserFeature*>(QStringLiteral("browserFeature"), Qt::FindDirectChildrenOnly);
}

// The grid position is saved before Undo and restored after it, so the cursor stays where it was.
// InternalUpdate is put back to its earlier value, not to false, so a call made during another
// internal update keeps it on.
void UndoCommand(TFelirat& w) {
  w.SaveGridPosition();
  const bool quiet = w.InternalUpdate;
  w.InternalUpdate = true;
  Undo(w.document, &w.messages());
  w.InternalUpdate = quiet;
  w.RestoreGridPosition();
  w.ShowCurrentCue();
  // The cue on the video may be one that came back or changed.
  if (w.document.currentRow() >= 1) Q_EMIT w.cueTimesEdited(w.document.currentRow());
}

BrowserFeature* InstallUndoAndBrowser(TFelirat& w) {
  auto* MIundo = new QAction(&w);
  MIundo->setObjectName(QStringLiteral("MIundo"));
  MIundo->setShortcut(QKeySequence::Undo);
  BindText(MIundo, kTxUndo);
  // On an empty menu, value(0) gives nullptr and the item is appended.
  w.MIMuveletek->insertAction(w.MIMuveletek->actions().value(0), MIundo);
  w.UpdateMenuVisibility();

  auto* SBundo = new QToolButton(&w);
  SBundo->setObjectName(QStringLiteral("SBundo"));
  SBundo->setIcon(w.style()->standardIcon(QStyle::SP_ArrowBack));
  SBundo->setAutoRaise(true);
  BindText(SBundo, 0, kTxUndo);
  w.fileToolBar->addWidget(SBundo);

  auto* Bundo = new QPushButton(&w);
  Bundo->setObjectName(QStringLiteral("Bundo"));
  BindText(Bundo, kTxUndo);
  // The button goes in row 1 of a new column on the right, and is left out when the box has no
  // grid layout.
  if (auto* grid = qobject_cast<QGridLayout*>(w.timeBoxes->layout()))
    grid->addWidget(Bundo, 1, grid->columnCount(), Qt::AlignBottom);

  // The grid's pop-up item: shown only while there is something to take back. The grid's own
  // pop-up menus take it as their first item once the editing commands build them.
  auto* BundoMI = new QAction(&w);
  BundoMI->setObjectName(QStringLiteral("BundoMI"));
  BindText(BundoMI, kTxUndo);
  // The policy is changed only from the default, so a policy set elsewhere is kept.
  if (w.racs->contextMenuPolicy() == Qt::DefaultContextMenu) w.racs->setContextMenuPolicy(Qt::ActionsContextMenu);
  w.racs->addAction(BundoMI);

  auto run = [&w] { UndoCommand(w); };
  QObject::connect(MIundo, &QAction::triggered, &w, run);
  QObject::connect(BundoMI, &QAction::triggered, &w, run);
  QObject::connect(SBundo, &QToolButton::clicked, &w, run);
  QObject::connect(Bundo, &QPushButton::clicked, &w, run);
  auto follow = [&w, MIundo, SBundo, Bundo, BundoMI] {
    const bool on = w.document.undoEnabled();
    MIundo->setEnabled(on);
    SBundo->setEnabled(on);
    Bundo->setEnabled(on);
    BundoMI->setVisible(on);
  };
  QObject::connect(&w.document, &SubtitleDocument::saveStateChanged, &w, follow);
  // Run once here so the controls match the document before the first signal.
  follow();

  auto* feature = new BrowserFeature(w);
  // Every earlier connection is dropped, so opening runs only through the browser.
  QObject::disconnect(w.MIMegnyit, nullptr, nullptr, nullptr);
  QObject::connect(w.MIMegnyit, &QAction::triggered, feature, &BrowserFeature::OpenSubtitleCommand);
  w.MIMegnyit->setEnabled(true);
  return feature;
}

}  // namespace tivra
