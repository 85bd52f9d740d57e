// The clean-up commands of the Műveletek menu (with its submenu Karakterek cseréje), the sound-word
// removal, and the upper-case command of the edit menu and the second text's pop-up. The rules are
// the core's (editing/textcleanup, editing/soundwords); this file runs them in the window's quiet
// frame and shows what they report.
#include <QMenu>
#include <QScopedValueRollback>
#include <QTableView>

#include "editing/soundwords.h"
#include "editing/textcleanup.h"
#include "model/texts.h"
#include "shell/batchcommand.h"
#include "shell/commandtable.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

constexpr int kCharacterMenu = 86;  // "Karakterek cseréje"

void UpperCase(TFelirat& w, TextColumn column) {
  const int row = w.document.currentRow();
  w.SaveGridPosition();
  {
    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
    UpperCaseCue(w.document, row, column);
  }
  // Restoring the position (no longer quiet) fills the text boxes from the table again.
  w.RestoreGridPosition();
}

}  // namespace

void InstallTextCleanup(TFelirat& w) {
  QObject* owner = &w;
  auto* MIKarcsere = new QMenu(&w);
  MIKarcsere->setObjectName(QStringLiteral("MIKarcsere"));
  BindText(MIKarcsere, kCharacterMenu);
  w.MIMuveletek->addSeparator();
  w.MIMuveletek->addMenu(MIKarcsere);
  Progress* p = &w.progress();
  SubtitleDocument& d = w.document;
  auto run = [&w](std::function<BatchResult()> op) { return [&w, op] { RunBatchCommand(w, op); }; };
  AddCommands(w, owner, MIKarcsere,
              {{"MIlgomb2", 87, 87, {}, Need::Rows, run([&d, p] { return LtoI(d, p); })},
               {"MIkezgomb2", 88, 88, {}, Need::Rows, run([&d, p] { return RemoveAccents(d, p); })},
               {"MIosszbetukis", 89, 89, {}, Need::Rows, run([&d, p] { return LowerCase(d, p); })},
               {"MIkarelottispa", 90, 90, {}, Need::Rows, run([&d, p] { return NoSpaceBeforeMarks(d, p); })},
               {"MIkarutanispa", 91, 91, {}, Need::Rows, run([&d, p] { return SpaceAfterMarks(d, p); })},
               {"MIgondolat", 92, 92, {}, Need::Rows, run([&d, p] { return SpaceAfterDash(d, p); })},
               {"MIKottahelyett", 94, 94, {}, Need::Rows, run([&d, p] { return MusicNoteToStar(d, p); })}});
  AddCommands(w, owner, w.MIMuveletek,
              {{"MIha1db", 93, 93, QKeySequence(Qt::CTRL | Qt::Key_W), Need::Rows,
                run([&w, p] { return DashProblems(w.document, ChosenTextColumn(w), p); })},
               {"MIkettouaz", 95, 95, {}, Need::Rows, run([&d, p] { return DeleteDuplicates(d, p); })},
               {"Mi0kar", 96, 96, {}, Need::Rows, run([&d, p] { return DeleteStrayBreaks(d, p); })},
               {"MIuressor", 97, 97, {}, Need::Rows, run([&d, p] { return DeleteEmptyCues(d, p); })},
               {"MISzovegClear", 98, 98, {}, Need::Rows, run([&d, p] { return ClearAllTexts(d, p); })},
               {nullptr},
               {"MIhanguta", 109, 109, {}, Need::Rows, run([&d, p] { return RemoveSoundWords(d, false, true, p); })},
               {"MIhangutane", 110, 110, {}, Need::Rows, run([&d, p] { return RemoveSoundWords(d, true, true, p); })}});
  if (auto* edit = w.findChild<QMenu*>(QStringLiteral("MIEdit")))
    AddCommands(w, owner, edit, {{"MINagybetu2", 17, 17, {}, Need::Rows, [&w] { UpperCase(w, TextColumn::Main); }}});
  if (auto* pop = w.findChild<QMenu*>(QStringLiteral("PMSz2")))
    AddCommands(w, owner, pop,
                {{"MINagybetus2", 17, 17, {}, Need::Rows | Need::SecondText, [&w] { UpperCase(w, TextColumn::Second); }}});
}

}  // namespace tivra
