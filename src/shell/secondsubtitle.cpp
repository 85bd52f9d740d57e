// The second subtitle in the main window: reading a translation into the Fordítás column, starting
// an empty one, closing it, and the transcript import. The reading itself is the load path's
// (formats/subtitleload); this side asks before unsaved second texts would be lost and shows or
// hides the column, the memo and the commands that only make sense with a second subtitle.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "formats/subtitleload.h"
#include "model/textnumbers.h"
#include "model/texts.h"
#include "shell/commandtable.h"
#include "shell/pageregistry.h"
#include "shell/progressgauge.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"

namespace tivra {

namespace {

constexpr int kTxTranscript = 27;      // "TRANSCRIPT --> SRT, SUB"
constexpr int kTxOpenSecond = 28;      // "Második felirat beolvasása"
constexpr int kTxEmptySecond = 29;     // "Üres második felirat"
constexpr int kTxCloseSecond = 30;     // "Második felirat bezárása"
constexpr int kCaptionSaveSubtitle = 10;  // "Felirat mentése"
constexpr int kPairModifiedSave = 30;     // "A felirat módosítva lett! Elmenti?"

// The commands that exist only for a second subtitle: deleting and inserting rows while keeping
// the second texts on their row numbers.
constexpr const char* kSecondOnlyItems[] = {"MISorTorlese", "MISorTorlese3", "MIfelirattbe2ne", "MIfelirattbe2ne2"};

class SecondSubtitleFeature : public QObject {
 public:
  explicit SecondSubtitleFeature(TFelirat& w) : QObject(&w), w_(w) { setObjectName(QStringLiteral("secondSubtitle")); }

  // Unsaved second texts are about to go (closing it, another second file, a new main subtitle):
  // Yes saves them through the browser, No lets them go, Cancel keeps everything. True when the
  // caller may go on.
  bool ConfirmDropSecond() {
    if (!w_.document.secondModified()) return true;
    // Yes and No answer "igen" and "nem"; Cancel leaves the context word.
    const QString answer = AskAboutSecond(QStringLiteral("felbontas"));
    if (answer == QLatin1String("nem")) return true;
    if (answer != QLatin1String("igen")) return false;
    if (QAction* save = w_.findChild<QAction*>(QStringLiteral("MIMentesMF"))) save->trigger();
    return !w_.document.secondModified();
  }

  // Leaving with unsaved second texts: Yes writes them into the second subtitle's own file (the
  // browser comes when it has none), No lets them go; there is no Cancel. A Yes whose save did
  // not happen keeps the program open, so the texts are not lost.
  bool ConfirmLeaveSecond() {
    if (!w_.document.secondModified()) return true;
    return AskAboutSecond(QStringLiteral("utomentes2")) == QLatin1String("nem") || !w_.document.secondModified();
  }

  // "A felirat módosítva lett! Elmenti?" about the second subtitle, in the given context; the
  // answer token it left.
  QString AskAboutSecond(const QString& context) {
    const SubtitleDocument& doc = w_.document;
    Messages& m = w_.messages();
    m.valasz = context;
    m.ShowLines(MessageCaption(kCaptionSaveSubtitle), MessageKind::Question, MessagePairLine1(kPairModifiedSave),
                doc.SecondFileName.isEmpty() ? Tx(kTxEmptySecond) : doc.SecondFileName);
    const QString answer = m.valasz;
    m.valasz.clear();
    return answer;
  }

  void OpenSecondCommand() {
    BrowserFeature* browser = BrowserFeatureOf(w_);
    if (!browser || w_.document.rowCount() == 0) return;
    if (!ConfirmDropSecond()) return;
    browser->request.BrowserMode = QStringLiteral("megnyitas2");
    browser->request.BrowserSubtitle = QStringLiteral("2");
    browser->request.secondTypeOnly = true;
    browser->request.rememberFolder = w_.document.options.MIremember;
    // The main save waits while the dialog is open: the browser's own save mode is not for it.
    QAction* save = w_.findChild<QAction*>(QStringLiteral("MIBmentes2"));
    const bool saveWasOn = save && save->isEnabled();
    if (save) save->setEnabled(false);
    browser->kereses->exec();
    browser->request.secondTypeOnly = false;
    if (save && saveWasOn && w_.document.saveEnabled()) save->setEnabled(true);
  }

  void OpenSecondFile(const QString& path) {
    SubtitleDocument& doc = w_.document;
    if (doc.rowCount() == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenOutcome out;
    {
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      LoadSettings settings;
      settings.target = LoadTarget::Second;
      out = OpenSubtitle(doc, path, settings, &w_.messages(), &w_.progress());
    }
    QApplication::restoreOverrideCursor();
    if (out.load.formatCode.isEmpty()) return;  // refused or unreadable: told, nothing changed
    Opened();
    if (out.showProblemList) {
      w_.SetProblemHeading(txt::kProblemListCaption);
      w_.pages->Show(QStringLiteral("TSlista"));
    }
  }

  // MIuresmasodikClick: every row's second text emptied, to be written from scratch.
  void EmptySecondCommand() {
    SubtitleDocument& doc = w_.document;
    if (doc.rowCount() == 0 || !ConfirmDropSecond()) return;
    {
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      FreezeScope freeze(doc.cds);
      ProgressStepper gauge(&w_.progress(), doc.rowCount());
      for (int row = 1; row <= doc.rowCount(); ++row) {
        doc.cds.Set(row, Field::Szoveg2, QString());
        gauge.Advance(row);
      }
      // The emptied texts are the new subtitle's start, not edits that undo could take back one
      // row at a time into a subtitle that no longer exists.
      doc.ClearUndo();
      doc.SecondFileName.clear();
      doc.SecondTitle.clear();
      BrowserFeature* browser = BrowserFeatureOf(w_);
      doc.SecondEncoding = browser ? browser->kereses->chosenEncoding() : QStringLiteral("UTF");
      if (doc.secondLoaded) doc.MarkSecondSaved();
      else doc.SetSecondLoaded(true);
      doc.SetSaveEnabled(true);
    }
    Opened();
  }

  // MIMasikfeliratbezarClick. The texts stay in the rows; only the second subtitle's view and
  // file go.
  void CloseSecondCommand() {
    if (!w_.document.secondLoaded || !ConfirmDropSecond()) return;
    Closed();
  }

  void TranscriptCommand() {
    BrowserFeature* browser = BrowserFeatureOf(w_);
    if (!browser) return;
    browser->request.BrowserMode = QStringLiteral("transcript");
    browser->request.BrowserSubtitle = QStringLiteral("1");
    browser->request.secondTypeOnly = false;
    browser->request.rememberFolder = w_.document.options.MIremember;
    browser->kereses->exec();
  }

  // What the window shows with and without a second subtitle.
  void Opened() {
    w_.SetCurrentRow(1);
    w_.ShowSecondText(true);
    w_.ShowCurrentCue();
    w_.racs->setFocus();
  }

  void Closed() {
    w_.ShowSecondText(false);
    w_.pages->Select(QStringLiteral("TSintezo"));
  }

  void ShowSecondOnlyItems(bool shown) {
    for (const char* name : kSecondOnlyItems)
      if (QAction* a = w_.findChild<QAction*>(QLatin1String(name))) a->setVisible(shown);
  }

 private:
  TFelirat& w_;
};

}  // namespace

void InstallSecondSubtitle(TFelirat& w) {
  auto* f = new SecondSubtitleFeature(w);
  const QList<QAction*> made =
      AddCommands(w, f, nullptr,
                  {{"MItrans", kTxTranscript, 0, {}, Need::Nothing, [f] { f->TranscriptCommand(); }},
                   {"MIMasikfelirat", kTxOpenSecond, 0, {}, Need::Rows, [f] { f->OpenSecondCommand(); }},
                   {"MIuresmasodik", kTxEmptySecond, 0, {}, Need::Rows, [f] { f->EmptySecondCommand(); }},
                   {"MIMasikfeliratbezar", kTxCloseSecond, 0, {}, Need::Rows | Need::SecondText,
                    [f] { f->CloseSecondCommand(); }}});
  for (QAction* a : made) w.AddFileMenuAction(a);
  w.AddFileMenuAction(new QAction(&w))->setSeparator(true);
  if (QToolBar* bar = w.fileToolBar) {
    auto* SP2felirat = new QToolButton;
    SP2felirat->setObjectName(QStringLiteral("SP2felirat"));
    SP2felirat->setDefaultAction(made[1]);
    SP2felirat->setText(QStringLiteral("2"));
    SP2felirat->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(SP2felirat);
  }
  f->ShowSecondOnlyItems(false);

  if (BrowserFeature* browser = BrowserFeatureOf(w)) browser->openSecond = [f](const QString& path) { f->OpenSecondFile(path); };

  // A new main subtitle closes the second one, so its unsaved texts are asked about first; so is
  // leaving the program. The main subtitle's own questions come first.
  std::function<bool()> replaceMain = w.confirmReplaceSubtitle;
  w.confirmReplaceSubtitle = [replaceMain, f] { return (!replaceMain || replaceMain()) && f->ConfirmDropSecond(); };
  std::function<bool()> leaving = w.closingQuestions;
  w.closingQuestions = [leaving, f, &w] {
    if (leaving && !leaving()) return false;
    return w.document.options.MICbki || f->ConfirmLeaveSecond();
  };
  // Whoever opens or closes the second subtitle (a main load or a new subtitle closes it too),
  // its commands follow.
  QObject::connect(&w.document, &SubtitleDocument::secondStateChanged, f,
                   [f, &w] { f->ShowSecondOnlyItems(w.document.secondLoaded); });
}

}  // namespace tivra
