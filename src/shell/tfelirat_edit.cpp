// The row operations and style tags in the main window: the controls are built by
// EditingCommands; this file hands it the window's parts.
#include <QMenu>
#include <QMenuBar>

#include "shell/cuememo.h"
#include "shell/editingcommands.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"
#include "shell/textbinding.h"
#include "shell/timeedit.h"

namespace tivra {

namespace {
constexpr int kEditMenu = 9;  // "Szerkesztés"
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
  return commands;
}

}  // namespace tivra
