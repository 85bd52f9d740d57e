// Opening a subtitle file named on the command line, dropped on the window or chosen in the
// program's browser: the window's side of the load path (the reading is formats/subtitleload).
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include "formats/codepageguess.h"
#include "formats/subtitleload.h"
#include "model/textnumbers.h"
#include "model/texts.h"
#include "shell/checks/checksfeature.h"
#include "shell/cuememo.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"
#include "shell/timeedit.h"

namespace tivra {

namespace {

constexpr int kFlashTicks = 3;

// The read-only encoding box Echar and its red flash (TimerChar) each time the program writes it.
class EncodingBox : public QLineEdit {
 public:
  explicit EncodingBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("Echar"));
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setText(QStringLiteral("ANSI"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("bigendian")) + 16);
    TimerChar.setObjectName(QStringLiteral("TimerChar"));
    TimerChar.setInterval(150);
    QObject::connect(&TimerChar, &QTimer::timeout, this, [this] {
      if (++ticks_ < kFlashTicks) return;
      TimerChar.stop();
      setStyleSheet(QString());
    });
  }
  void Write(const QString& encoding) {
    setText(encoding);
    ticks_ = 0;
    setStyleSheet(QStringLiteral("QLineEdit { background: #e02020; color: white; }"));
    TimerChar.start();
  }
  bool flashing() const { return TimerChar.isActive(); }

  QTimer TimerChar;

 private:
  int ticks_ = 0;
};

EncodingBox* EcharOf(TFelirat& w) { return w.findChild<EncodingBox*>(QStringLiteral("Echar")); }

// The controls that only make sense while a subtitle is loaded.
void EnableEditing(TFelirat& w, bool on) {
  for (QWidget* c : {static_cast<QWidget*>(w.racs), static_cast<QWidget*>(w.beosztas),
                     static_cast<QWidget*>(w.cbFps), static_cast<QWidget*>(w.timeBoxes),
                     static_cast<QWidget*>(w.szoveg)}) {
    if (c) c->setEnabled(on);
  }
  if (w.menuLists) w.menuLists->setEnabled(on);
}

}  // namespace

// The open command itself is the browser's (it calls OpenSubtitleFile); this adds the encoding
// box, which also follows the encoding a save wrote.
void InstallSubtitleOpening(TFelirat& w) {
  auto* echar = new EncodingBox(&w);
  w.fileToolBar->addSeparator();
  w.fileToolBar->addWidget(echar);
  QObject::connect(&w.document, &SubtitleDocument::saveStateChanged, echar, [&w, echar] {
    const QString& e = w.document.SubtitleEncoding;
    if (!e.isEmpty() && e != echar->text()) echar->Write(e);
  });

  // Reopening the subtitle in another code page, after a guess that went wrong or for an old file
  // from elsewhere: below the open item. The current page is ticked.
  auto* reopen = new QMenu(w.menuFile);
  reopen->setObjectName(QStringLiteral("MIujranyitas"));
  BindText(reopen, txt::kReopenWithCodePage);
  for (const QString& page : GuessableCodePages()) {
    QAction* a = reopen->addAction(page, &w, [&w, page] {
      if (!w.document.SubtitleFileName.isEmpty()) w.OpenSubtitleFile(w.document.SubtitleFileName, page);
    });
    a->setObjectName(QStringLiteral("MIkodlap_") + page);
    a->setCheckable(true);
  }
  QObject::connect(reopen, &QMenu::aboutToShow, reopen, [&w, reopen] {
    const bool ansi = w.document.SubtitleEncoding == kAnsi && !w.document.SubtitleFileName.isEmpty();
    for (QAction* a : reopen->actions()) {
      a->setEnabled(!w.document.SubtitleFileName.isEmpty());
      a->setChecked(ansi && a->text() == w.document.AnsiCodePage());
    }
  });
  const QList<QAction*> items = w.menuFile->actions();
  const qsizetype open = items.indexOf(w.MIMegnyit);
  w.menuFile->insertMenu(open >= 0 && open + 1 < items.size() ? items[open + 1] : nullptr, reopen);
}

void TFelirat::OpenSubtitleFile(const QString& path, const QString& codePage, GrowingFileLoad* along) {
  if (confirmReplaceSubtitle && !confirmReplaceSubtitle()) return;
  Q_EMIT subtitleOpening();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OpenOutcome out;
  {
    const QScopedValueRollback<bool> quiet(InternalUpdate, true);
    LoadSettings settings;
    settings.codePage = codePage;
    out = along ? OpenLoadedSubtitle(document, path, *along, &messages())
                : OpenSubtitle(document, path, settings, &messages(), &progress());
  }
  QApplication::restoreOverrideCursor();
  if (out.load.unreadable) {  // the message is shown; the old subtitle is still there
    Q_EMIT subtitleOpenAbandoned();
    return;
  }

  const QFileInfo info(path);
  document.SubtitleFileName = info.absoluteFilePath();
  document.SubtitleFolder = info.absolutePath();
  document.SubtitleTitle = info.fileName();
  SetCaption(info.fileName());
  // The folder the next start's browser opens in, when the user keeps it.
  if (document.options.MIremember && directory.lastFolder != document.SubtitleFolder) {
    directory.lastFolder = document.SubtitleFolder;
    directoryChanged = true;
  }
  if (!out.load.fatal && out.load.formatCode != QLatin1String("4")) AddRecentFile(document.SubtitleFileName);

  if (!out.load.encoding.isEmpty()) {
    document.SubtitleEncoding = out.load.encoding;
    EncodingBox* echar = EcharOf(*this);
    // An "ANSI" load leaves the box alone when it already says so.
    if (echar && !(out.load.encoding == kAnsi && echar->text() == kAnsi)) echar->Write(out.load.encoding);
    if (BrowserFeature* browser = BrowserFeatureOf(*this)) browser->kereses->setLoadedEncoding(out.load.encoding);
  }

  if (out.load.problems) SetProblemHeading(txt::kProblemListCaption);
  ShowSecondText(false);
  SetupTimeEdits(document.timingMode());
  EnableEditing(*this, out.editingEnabled);
  if (out.editingEnabled) {
    SetCurrentRow(1);
    ShowCurrentCue();
  } else {
    const QScopedValueRollback<bool> quiet(InternalUpdate, true);
    ShowCurrentCue();
    szoveg->clear();
    const QString zero = document.timingMode() == TimingMode::Time ? kZeroTime : QStringLiteral("0");
    kezdes->SetBoxText(zero);
    kulonbseg->SetBoxText(zero);
    befejezes->SetBoxText(zero);
  }

  ChecksFeature* checks = ChecksFeatureOf(*this);
  if (out.showProblemList) {
    if (checks && out.showOverlapPanel) checks->ShowRepairPanel(true);
    pages->Show(QStringLiteral("TSlista"));
    LBhiba->setFocus();
  } else if (!out.load.problems) {
    if (checks) checks->ShowRepairPanel(false);
    pages->Select(QStringLiteral("TSintezo"));
  }
  if (!out.showProblemList && out.editingEnabled) {
    racs->setFocus();
  }
  Q_EMIT subtitleOpened();
}

}  // namespace tivra
