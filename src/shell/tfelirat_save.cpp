// Saving and exporting from the main window: the save commands (MIBmentes2 and the tool button
// Bmentes3), Save As, the second subtitle's save, the export catalogue and the text-only export.
#include <tuple>

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

#include "formats/saving.h"
#include "shell/checks/checksfeature.h"
#include "shell/textbinding.h"
#include "model/texts.h"
#include "shell/tfelirat.h"
#include "shell/windowmessages.h"
#include "model/textnumbers.h"
#include "shell/tkereses.h"
#include "shell/tfelirat_undo.h"
#include "shell/tkiszoveg.h"
#include "shell/tmentesmaskent.h"

namespace tivra {

bool SaveSecondIntoOwnFile(TFelirat& w, Messages* messages, bool browseWithoutFile);

namespace {

// The save requests of the core go to the window's one browser (the one the open command uses),
// after it has been told the file names the document holds now.
class KeresesSaveBrowser : public SaveBrowser {
 public:
  explicit KeresesSaveBrowser(TFelirat& w) : w_(w) {}

  std::optional<SaveBrowserAnswer> AskSaveTarget(const SaveBrowserRequest& r) override {
    BrowserFeature* feature = BrowserFeatureOf(w_);
    if (!feature) return std::nullopt;
    const SubtitleDocument& doc = w_.document;
    FilePaths& paths = feature->paths;
    paths.SubtitleFileName = doc.SubtitleFileName;
    paths.SubtitleTitle = doc.SubtitleTitle;
    paths.SubtitleFolder = doc.SubtitleFolder;
    paths.SecondFileName = doc.SecondFileName;
    paths.SecondTitle = doc.SecondTitle;
    feature->request.exportFormatName = r.formatName;
    return feature->saveBrowser.AskSaveTarget(r);
  }

 private:
  TFelirat& w_;
};


// What every save from the window runs with; lives as long as the window.
struct SaveServices : QObject {
  Q_OBJECT
 public:
  explicit SaveServices(TFelirat& w) : QObject(&w), messages(w), browser(w) {
    env.messages = &messages;
    env.browser = &browser;
    env.progress = &w.progress();
    env.addRecentFile = [&w] { w.AddRecentFile(w.document.SubtitleFileName); };
    env.showOverlapPanel = [&w](bool shown) {
      if (ChecksFeature* checks = ChecksFeatureOf(w)) checks->ShowRepairPanel(shown);
    };
  }
  WindowMessages messages;
  KeresesSaveBrowser browser;
  SaveEnv env;
  // The save that a question's Yes started, and whether it reached the disk: the question's
  // caller goes on only then. The answer token cannot tell, because the save browser rewrites it.
  bool questionSaveRan = false;
  bool questionSaveWritten = false;
};

QAction* MakeAction(TFelirat& w, const char* name, int text) {
  auto* a = new QAction(&w);
  a->setObjectName(QLatin1String(name));
  BindText(a, text);
  return a;
}

void AfterMainSave(TFelirat& w, bool written) {
  if (!written) return;
  w.SetCaption(w.document.SubtitleTitle);
}

// Saves the main subtitle and puts the current row back: the writers leave the table on its
// first row.
void SaveKeepingRow(TFelirat& w, SaveServices* services, const QString& ask, bool report) {
  const int row = w.document.currentRow();
  AfterMainSave(w, SaveSubtitle(w.document, services->env, ask, report));
  if (row >= 1 && row <= w.document.rowCount()) w.SetCurrentRow(row);
}

// The questions that can start a save: the message dialog's answers, leaving the program with
// unsaved changes, and replacing a modified subtitle with another one.
void InstallSaveQuestions(TFelirat& w, SaveServices* services) {
  auto saveMain = [&w, services](const QString& ask, int flag) {
    services->questionSaveRan = true;
    // A question may end with the window still open (a save that failed, a question asked
    // mid-work): the grid stays on its row as after the menu's save.
    const int row = w.document.currentRow();
    services->questionSaveWritten = SaveSubtitle(w.document, services->env, ask, flag == 1);
    AfterMainSave(w, services->questionSaveWritten);
    if (row >= 1 && row <= w.document.rowCount()) w.SetCurrentRow(row);
  };
  if (w.Kiszoveg) {
    MessageDialogActions actions;
    actions.save = saveMain;
    actions.saveReplaced = saveMain;  // asked before the other file is read: the name is still the old one's
    actions.fileLoaded = [&w] { return !w.document.SubtitleFileName.isEmpty(); };
    // "utomentes2": the second subtitle into its own file, through the browser when it has none.
    actions.secondAutoSave = [&w, services](int flag) {
      services->questionSaveRan = true;
      services->questionSaveWritten = SaveSecondIntoOwnFile(w, nullptr, true);
      if (services->questionSaveWritten && flag == 1)
        services->messages.ShowLines(MessageCaption(3), MessageKind::Info, MessagePairLine1(txt::kFileSavedPair),
                                     QString(), QString());
    };
    w.Kiszoveg->SetActions(actions);
  }

  // Leaving with unsaved changes. A Yes whose save did not happen (the browser was left with
  // "<<< Vissza" or closed, the file could not be written) keeps the program open, so the
  // changes are not lost.
  w.closingQuestions = [&w, services] {
    SubtitleDocument& doc = w.document;
    if (doc.options.MICbki || !doc.saveEnabled()) return true;
    Messages& m = services->messages;
    services->questionSaveRan = false;
    m.valasz = QStringLiteral("mentes2");
    // A new subtitle has no file yet: its name says which one is meant.
    m.ShowLines(MessageCaption(10), MessageKind::Question, MessagePairLine1(30),
                doc.SubtitleFileName.isEmpty() ? doc.SubtitleTitle : doc.SubtitleFileName);
    const QString answer = m.valasz;
    m.valasz.clear();
    if (services->questionSaveRan) return services->questionSaveWritten && !doc.saveEnabled();
    if (answer == QLatin1String("nemlepki")) return false;
    // No leaves the token as it was; a Yes that started no save leaves the work unsaved.
    return answer == QLatin1String("mentes2");
  };

  // Replacing a modified subtitle: save it into its own file first, or drop the changes. There is
  // no Cancel; a Yes whose save did not happen keeps the old subtitle.
  w.confirmReplaceSubtitle = [&w, services] {
    SubtitleDocument& doc = w.document;
    if (!doc.saveEnabled()) return true;
    Messages& m = services->messages;
    services->questionSaveRan = false;
    m.valasz = QStringLiteral("utomentes");
    m.ShowMessage(MessageCaption(10), MessageKind::Question, 19, {w.Caption()});
    const QString answer = m.valasz;
    m.valasz.clear();
    if (services->questionSaveRan) return services->questionSaveWritten && !doc.saveEnabled();
    return answer == QLatin1String("nem");
  };
}

// A push button that runs an action and is enabled with it.
QPushButton* ButtonFor(QAction* action, const char* name, int text) {
  auto* b = new QPushButton;
  b->setObjectName(QLatin1String(name));
  BindText(b, text);
  QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
  auto follow = [b, action] { b->setEnabled(action->isEnabled()); };
  QObject::connect(action, &QAction::changed, b, follow);
  follow();
  return b;
}

}  // namespace

void InstallFileButtons(TFelirat& w) {
  QAction* save = w.findChild<QAction*>(QStringLiteral("MIBmentes2"));
  QAction* saveAs = w.findChild<QAction*>(QStringLiteral("MIBMMN2"));
  QAction* saveSecond = w.findChild<QAction*>(QStringLiteral("MIMentesMF"));
  QAction* openVideo = w.findChild<QAction*>(QStringLiteral("MIFmegnyit"));

  // Tool bar: the second subtitle's save beside the save of the main one, and the video.
  QToolBar* bar = w.fileToolBar;
  if (bar && saveSecond) {
    auto* SBMentesMF = new QToolButton;
    SBMentesMF->setObjectName(QStringLiteral("SBMentesMF"));
    SBMentesMF->setDefaultAction(saveSecond);
    SBMentesMF->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QAction* after = nullptr;
    if (QWidget* b = w.findChild<QWidget*>(QStringLiteral("Bmentes3"))) {
      const QList<QAction*> items = bar->actions();
      for (int i = 0; i < items.size(); ++i)
        if (bar->widgetForAction(items[i]) == b) after = items.value(i + 1);
    }
    bar->insertWidget(after, SBMentesMF);
  }
  if (bar && openVideo) {
    auto* BBfilm = new QToolButton;
    BBfilm->setObjectName(QStringLiteral("BBfilm"));
    const QIcon fallback = w.style()->standardIcon(QStyle::SP_DialogOpenButton);
    BBfilm->setIcon(QIcon::fromTheme(QStringLiteral("video-x-generic"), fallback));
    BindText(BBfilm, 0, 287);  // hint "Videó betöltése"
    QObject::connect(BBfilm, &QToolButton::clicked, openVideo, &QAction::trigger);
    bar->addSeparator();
    bar->addWidget(BBfilm);
  }

  // The table buttons' row: save as and save after insert and delete; the video's button under
  // it on the table page, until the window layouts give it its place in the right panel.
  QWidget* page = w.findChild<QWidget*>(QStringLiteral("TSsor"));
  QWidget* buttonRow = page ? page->findChild<QWidget*>(QStringLiteral("PtablaGombok")) : nullptr;
  auto* row = buttonRow ? qobject_cast<QBoxLayout*>(buttonRow->layout()) : nullptr;
  if (!row) return;
  // Before the row's closing stretch, each overlapping the one before by a pixel.
  int at = row->count() - 1;
  for (auto [action, name, text] : {std::tuple{saveAs, "BMMN", 282}, std::tuple{save, "Bmentes", 281}}) {
    if (!action) continue;
    row->insertSpacing(at++, -1);
    row->insertWidget(at++, ButtonFor(action, name, text));
  }
  if (openVideo) {
    auto* BBFilmbe = new QPushButton;
    BBFilmbe->setObjectName(QStringLiteral("BBFilmbe"));
    BindText(BBFilmbe, 287);
    QObject::connect(BBFilmbe, &QPushButton::clicked, openVideo, &QAction::trigger);
    if (auto* pageLayout = qobject_cast<QBoxLayout*>(page->layout()))
      pageLayout->insertWidget(pageLayout->indexOf(buttonRow) + 1, BBFilmbe, 0, Qt::AlignLeft);
  }
}

bool AutoSaveSubtitle(TFelirat& w, Messages* quiet) {
  auto* services = w.findChild<SaveServices*>(QString(), Qt::FindDirectChildrenOnly);
  if (!services) return false;
  SaveEnv env = services->env;
  // A timer never opens a dialog: what the save would say goes to the caller's sink.
  env.messages = quiet;
  const int row = w.document.currentRow();
  const bool written = SaveSubtitle(w.document, env, QStringLiteral("nem"), false);
  AfterMainSave(w, written);
  if (row >= 1 && row <= w.document.rowCount()) w.SetCurrentRow(row);
  return written;
}

// The second subtitle has a file it can be written into without asking: one of the timing
// mode's own kind.
bool SecondHasOwnFile(const SubtitleDocument& doc) {
  const QString suffix = QFileInfo(doc.SecondFileName).suffix().toLower();
  return !doc.SecondFileName.isEmpty() &&
         suffix == (doc.timingMode() == TimingMode::Time ? QLatin1String("srt") : QLatin1String("sub"));
}

// The second subtitle into its own file, its messages to `messages` (the window's when null);
// without a file of its own it goes through the browser only when `browseWithoutFile` is set.
bool SaveSecondIntoOwnFile(TFelirat& w, Messages* messages, bool browseWithoutFile) {
  auto* services = w.findChild<SaveServices*>(QString(), Qt::FindDirectChildrenOnly);
  SubtitleDocument& doc = w.document;
  if (!services || !doc.secondLoaded || doc.rowCount() == 0) return false;
  SaveEnv env = services->env;
  if (messages) env.messages = messages;
  const int row = doc.currentRow();
  bool written = false;
  if (SecondHasOwnFile(doc)) {
    FreezeScope freeze(doc.cds);
    const WriteTarget target{doc.SecondFileName, doc.SecondEncoding};
    written = doc.timingMode() == TimingMode::Time ? WriteSrtFile(doc, SubtitleSlot::Second, target, env)
                                                   : WriteMicroDvdFile(doc, SubtitleSlot::Second, target, env);
    if (written) Q_EMIT doc.saved();
  } else if (browseWithoutFile) {
    written = SaveSecondSubtitle(doc, env, false);
  }
  if (row >= 1 && row <= doc.rowCount()) w.SetCurrentRow(row);
  return written;
}

// The auto-save's worker wrote `slot` from a copy that still matches the table: what a save from
// the menu does after its write, with the current row kept.
void AfterBackgroundSave(TFelirat& w, SubtitleSlot slot, const QString& encoding) {
  auto* services = w.findChild<SaveServices*>(QString(), Qt::FindDirectChildrenOnly);
  SubtitleDocument& doc = w.document;
  const int row = doc.currentRow();
  CompleteWrite(doc, slot, encoding);
  if (slot == SubtitleSlot::Main) doc.SetSaveEnabled(false);
  Q_EMIT doc.saved();
  if (slot == SubtitleSlot::Main) {
    if (services && services->env.addRecentFile) services->env.addRecentFile();
    AfterMainSave(w, true);
  }
  if (services && services->env.showOverlapPanel && doc.LBhiba.isEmpty()) services->env.showOverlapPanel(false);
  if (row >= 1 && row <= doc.rowCount()) w.SetCurrentRow(row);
}

void InstallSaving(TFelirat& w) {
  auto* services = new SaveServices(w);
  SubtitleDocument& doc = w.document;

  QAction* MIBmentes2 = MakeAction(w, "MIBmentes2", 25);
  MIBmentes2->setShortcut(QKeySequence::Save);
  MIBmentes2->setIcon(w.style()->standardIcon(QStyle::SP_DialogSaveButton));
  QAction* MIBMMN2 = MakeAction(w, "MIBMMN2", 32);
  // The desktop's Save As key; Ctrl+Shift+S where the platform names none.
  const QKeySequence saveAs(QKeySequence::SaveAs);
  MIBMMN2->setShortcut(saveAs.isEmpty() ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) : saveAs);
  QAction* MIMentesMF = MakeAction(w, "MIMentesMF", 31);
  MIMentesMF->setIcon(w.style()->standardIcon(QStyle::SP_DriveFDIcon));
  QAction* MIFeliratkonv = MakeAction(w, "MIFeliratkonv", 26);
  QAction* MIWenla = MakeAction(w, "MIWenla", 201);
  for (QAction* a : {MIBmentes2, MIBMMN2, MIMentesMF, MIFeliratkonv}) w.AddFileMenuAction(a);
  w.menuHelp->addAction(MIWenla);
  if (QToolBar* bar = w.fileToolBar) {
    bar->addAction(MIBmentes2);
    if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(MIBmentes2))) {
      b->setObjectName(QStringLiteral("Bmentes3"));
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  }
  w.UpdateMenuVisibility();

  auto* mentesMaskent = new TMentesMaskent(doc, &w);
  mentesMaskent->SetSaveEnv(services->env);
  InstallSaveQuestions(w, services);
  w.saveMainSubtitle = [&w, services](const QString& ask, bool report) {
    const bool written = SaveSubtitle(w.document, services->env, ask, report);
    AfterMainSave(w, written);
    return written;
  };

  // BmentesClick: a subtitle with a file is saved into it; a new one asks for a name first.
  QObject::connect(MIBmentes2, &QAction::triggered, &w, [&w, services] {
    const bool hasFile = !w.document.SubtitleFileName.isEmpty();
    SaveKeepingRow(w, services, hasFile ? QStringLiteral("nem") : QStringLiteral("igen"), !hasFile);
    w.SetProblemHeading(txt::kProblemListCaption);
    w.racs->setFocus();
  });
  QObject::connect(MIBMMN2, &QAction::triggered, &w,
                   [&w, services] { SaveKeepingRow(w, services, QStringLiteral("igen"), true); });
  QObject::connect(MIMentesMF, &QAction::triggered, &w, [&w, services] {
    SaveSecondSubtitle(w.document, services->env, true);
    w.racs->setFocus();
  });
  QObject::connect(MIFeliratkonv, &QAction::triggered, &w, [&w, mentesMaskent] {
    mentesMaskent->exec();
  });
  QObject::connect(MIWenla, &QAction::triggered, &w, [&w, services] {
    ExportTextOnly(w.document, services->env);
  });

  auto updateEnabled = [&w, MIBmentes2, MIBMMN2, MIMentesMF, MIFeliratkonv, MIWenla] {
    const bool rows = w.document.rowCount() > 0;
    MIBmentes2->setEnabled(w.document.saveEnabled());
    MIBMMN2->setEnabled(rows);
    MIMentesMF->setEnabled(rows && w.document.secondLoaded);
    MIFeliratkonv->setEnabled(rows);
    MIWenla->setEnabled(rows && !w.document.SubtitleFileName.isEmpty());
  };
  QObject::connect(&doc, &SubtitleDocument::saveStateChanged, &w, updateEnabled);
  QObject::connect(&doc, &SubtitleDocument::countersChanged, &w, updateEnabled);
  QObject::connect(&w, &TFelirat::subtitleOpened, &w, updateEnabled);  // the file name came after the rows
  updateEnabled();
}

}  // namespace tivra

#include "tfelirat_save.moc"
