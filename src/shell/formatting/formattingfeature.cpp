// The line-breaking commands of the Műveletek menu and its submenu Formázás: the aggressive line
// breaking, the split of four-line cues, halving and joining, the full formatting (alone, with
// saving, with saving and opening the next subtitle) and the basic-error formatting. The rules are
// the core's (editing/linebreaking, editing/basicerrors, editing/fullformat); this file runs them
// in the window's quiet frame, with the gauge, and shows what they report.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableView>

#include "editing/basicerrors.h"
#include "editing/fullformat.h"
#include "editing/linebreaking.h"
#include "model/languagebinding.h"
#include "shell/batchcommand.h"
#include "shell/commandtable.h"
#include "shell/cuememo.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

constexpr int kAggressive = 100;       // "Agresszív sortörés" (hint names the threshold)
constexpr int kFourLines = 101;        // "4 soros felirattábla megtörése"
constexpr int kHalve = 102;            // "Felirattábla-felezés /38-72 betű/"
constexpr int kJoin = 103;             // "Egy sorba húzás"
constexpr int kFormatMenu = 104;       // "Formázás"
constexpr int kFull = 105;             // "Teljes formázás"
constexpr int kFullSave = 106;         // "Teljes formázás - mentéssel"
constexpr int kFullSaveBrowse = 107;   // "Teljes formázás - mentéssel + tallózás"
constexpr int kBasic = 108;            // "Alaphibák formázása"

// The overlap repair's step as the user left it on the overlap page (1 ms when never chosen).
bool OverlapBigStep(TFelirat& w) {
  const auto* big = w.findChild<QRadioButton*>(QStringLiteral("RB010"));
  return big && big->isChecked();
}

// Ctrl+A selects the whole text of the text box that has the focus; elsewhere it breaks lines.
bool SelectAllInFocusedMemo(TFelirat& w) {
  auto* memo = qobject_cast<CueMemo*>(QApplication::focusWidget());
  if (!memo || (memo != w.szoveg && memo != w.szoveg2)) return false;
  memo->selectAll();
  return true;
}

enum class AfterFormatting { Nothing, Save, SaveAndBrowse };

void RunFullFormatting(TFelirat& w, AfterFormatting after) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  BatchResult r;
  {
    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
    w.SaveGridPosition();
    FullFormatOptions options;
    options.dashColumn = ChosenTextColumn(w);
    options.bigStep = OverlapBigStep(w);
    r = FullFormatting(w.document, options, &w.progress());
    w.RestoreGridPosition();
  }
  w.ShowCurrentCue();
  QApplication::restoreOverrideCursor();
  w.SetProblemHeading(r.heading);
  if (after != AfterFormatting::Nothing) {
    // The save writes its own findings into the list; they follow the formatting log.
    const QStringList formatted = w.document.LBhiba;
    if (auto* save = w.findChild<QAction*>(QStringLiteral("MIBmentes2"))) save->trigger();
    w.document.SetProblems(formatted + w.document.LBhiba);
    w.SetProblemHeading(kFullSave);
  }
  if (!w.document.LBhiba.isEmpty()) w.pages->Show(QStringLiteral("TSlista"));
  w.racs->setFocus();
  if (after == AfterFormatting::SaveAndBrowse && w.MIMegnyit) w.MIMegnyit->trigger();
}

}  // namespace

void InstallLineBreaking(TFelirat& w) {
  QObject* owner = &w;
  Progress* p = &w.progress();
  SubtitleDocument& d = w.document;
  auto run = [&w](std::function<BatchResult()> op) { return [&w, op] { RunBatchCommand(w, op); }; };
  w.MIMuveletek->addSeparator();
  const QList<QAction*> made = AddCommands(
      w, owner, w.MIMuveletek,
      {{"MIagresz", 0, 0, QKeySequence(Qt::CTRL | Qt::Key_A), Need::Rows,
        [&w, run, &d, p] {
          if (!SelectAllInFocusedMemo(w)) run([&d, p] { return AggressiveLineBreak(d, p); })();
        }},
       {"MIN4soros1", kFourLines, 0, {}, Need::Rows, run([&d, p] { return SplitFourLineCues(d, p); })},
       {"MISorfelezs3872bet2", kHalve, kHalve, {}, Need::Rows, run([&d, p] { return HalveLongLines(d, p); })},
       {"MI36kar2", kJoin, kJoin, {}, Need::Rows, run([&d, p] { return JoinShortLines(d, p); })}});
  // The hint names the threshold and follows it.
  BindText(made[0], kAggressive, kAggressive, [&w](const QString& t) { return FillNumber(t, w.SEbetu->value()); });

  auto* MIFormazas = new QMenu(&w);
  MIFormazas->setObjectName(QStringLiteral("MIFormazas"));
  BindText(MIFormazas, kFormatMenu);
  w.MIMuveletek->addMenu(MIFormazas);
  AddCommands(w, owner, MIFormazas,
              {{"MIFeliratTeljes1", kFull, 0, QKeySequence(Qt::CTRL | Qt::Key_3), Need::Rows,
                [&w] { RunFullFormatting(w, AfterFormatting::Nothing); }},
               {"MIFeliratTeljesM1", kFullSave, 0, QKeySequence(Qt::CTRL | Qt::Key_2), Need::Rows,
                [&w] { RunFullFormatting(w, AfterFormatting::Save); }},
               {"MIFelTeljFormMenTal", kFullSaveBrowse, 0, QKeySequence(Qt::CTRL | Qt::Key_1), Need::Rows,
                [&w] { RunFullFormatting(w, AfterFormatting::SaveAndBrowse); }},
               {"MIFelMajdemTelForm", kBasic, 0, QKeySequence(Qt::CTRL | Qt::Key_4), Need::Rows,
                run([&d, p] { return FormatBasicErrors(d, p); })}});
  w.UpdateMenuVisibility();
}

}  // namespace tivra
