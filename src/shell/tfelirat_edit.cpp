// The row operations and style tags in the main window: the controls are built by
// EditingCommands; this file hands it the window's parts.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include "shell/cuememo.h"
#include "shell/editingcommands.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"
#include "shell/textbinding.h"
#include "shell/timeedit.h"

namespace tivra {

namespace {
constexpr int kEditMenu = 9;   // "Szerkesztés"
constexpr int kNoteSign = 611; // "♪"
const QString kNoteSignText = QStringLiteral("\u266A");

// MIkotta: the note sign typed at the caret of the main text box, where the pop-up was opened.
void AddNoteSignItem(TFelirat& window, QMenu* SzovegPop) {
  if (!SzovegPop) return;
  auto* MIkotta = new QAction(SzovegPop);
  MIkotta->setObjectName(QStringLiteral("MIkotta"));
  BindText(MIkotta, kNoteSign);
  QObject::connect(MIkotta, &QAction::triggered, &window, [&window] {
    if (!window.szoveg->isEnabled()) return;
    window.szoveg->setFocus();
    window.szoveg->insertPlainText(kNoteSignText);
  });
  SzovegPop->insertAction(SzovegPop->actions().value(0), MIkotta);
  SzovegPop->insertSeparator(SzovegPop->actions().value(1));
}

// The grid's pop-ups begin with the undo item, shown while there is something to take back.
void AddUndoToGridMenus(TFelirat& window, const EditingCommands& commands) {
  auto* BundoMI = window.findChild<QAction*>(QStringLiteral("BundoMI"));
  if (!BundoMI) return;
  window.racs->removeAction(BundoMI);
  for (QMenu* menu : {commands.RacsPM, commands.RacsPM2}) {
    if (!menu) continue;
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, BundoMI);
    menu->insertSeparator(first);
  }
}
}  // namespace

EditingCommands* InstallEditing(TFelirat& window) {
  // The edit menu stands right of the file menu.
  auto* edit = new QMenu(&window);
  edit->setObjectName(QStringLiteral("MIEdit"));
  BindText(edit, kEditMenu);
  window.menuBar()->insertMenu(window.menuLayout ? window.menuLayout->menuAction() : nullptr, edit);

  EditingView view;
  view.window = &window;
  view.document = &window.document;
  view.messages = [&window]() -> Messages& { return window.messages(); };
  view.progress = &window.progress();
  view.grid = window.racs;
  view.secondTextColumn = GridModel::Szoveg2;
  view.text1 = window.szoveg;
  view.text2 = window.szoveg2;
  view.startBox = window.kezdes;
  view.editMenu = edit;
  view.operationsMenu = window.MIMuveletek;
  view.gridSplitter = window.mainSplitter;
  view.textPanel = window.textPanel;
  view.editTabs = window.editTabs;
  view.internalUpdate = &window.InternalUpdate;
  auto* commands = new EditingCommands(view, &window);
  // The slow-shift warning comes again once per save.
  QObject::connect(&window.document, &SubtitleDocument::saved, commands,
                   [commands] { commands->rows().ResetSlowShiftCounter(); });
  AddNoteSignItem(window, commands->SzovegPop);
  AddUndoToGridMenus(window, *commands);
  return commands;
}

}  // namespace tivra
